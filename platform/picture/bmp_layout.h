// The BMP layout (core/picture/bmp_file.h) in the Windows types GDI takes. The writers (bmp_bytes.cpp,
// picture_file.cpp) and the picture box share it.
#pragma once

#include <windows.h>

#include "core/picture/bmp_file.h"

namespace cp::bmp {

static_assert(sizeof(BITMAPINFOHEADER) == kInfoHeaderSize);
static_assert(sizeof(RGBQUAD) == kColourEntrySize);

// The info header and the colour table, contiguous and aligned, as GDI reads a BITMAPINFO.
struct InfoWithColours {
    BITMAPINFOHEADER header;
    RGBQUAD colours[kMostColourEntries];
};

}  // namespace cp::bmp
