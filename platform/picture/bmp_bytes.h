// A bitmap, such as the clipboard's, turned into the bytes of a complete BMP file.
#pragma once

#include <windows.h>

#include "core/text/bytes.h"

namespace cp {

// An uncompressed, bottom-up BMP of the bitmap's own depth (1, 4, 8, 16, 24 or 32 bits) with
// the fixed colour table for 1, 4 and 8 bits; empty on any failure, including a bitmap too
// large for the memory at hand. Never throws.
ByteBlock bitmapToBmpBytes(HBITMAP bitmap);

// A DIB as a program offers one (its header, masks and colours, then its rows) made a bitmap as
// Windows makes the clipboard's CF_BITMAP of it, of the screen's depth, and turned into BMP bytes
// as that bitmap's are: the same bytes a paste of it gives. Empty for a DIB that is not whole,
// or on any failure. Never throws.
ByteBlock dibToBmpBytes(const ByteBlock& dib);

}  // namespace cp
