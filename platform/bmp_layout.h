// How the tool's BMP files lay out their bytes: the file header, the info header followed by
// the colour table, then the pixel rows, each padded to whole 32-bit words. The writers
// (bmp_bytes.cpp, picture_file.cpp) and the picture box, which checks the bytes it is given, share
// it.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>

#include "core/bytes.h"

namespace cp::bmp {

inline constexpr std::size_t kFileHeaderSize = 14;
inline constexpr std::size_t kInfoHeaderSize = sizeof(BITMAPINFOHEADER);
inline constexpr std::size_t kHeadersSize = kFileHeaderSize + kInfoHeaderSize;

// The bytes of one pixel row.
constexpr std::uint64_t rowStride(std::uint32_t bitsPerPixel, std::uint64_t width) {
    return (bitsPerPixel * width + 31) / 32 * 4;
}

// The info header and the colour table, contiguous and aligned, as GDI reads a BITMAPINFO.
struct InfoWithColours {
    BITMAPINFOHEADER header;
    RGBQUAD colours[256];
};

// The file header: "BM", the file's length, two reserved words, then where the pixel rows
// start; little-endian.
inline void appendFileHeader(ByteBlock& out, std::size_t fileLength, std::size_t pixelOffset) {
    const auto appendLittleEndian = [&out](std::uint32_t value, int byteCount) {
        for (int i = 0; i < byteCount; ++i)
            out.push_back(static_cast<unsigned char>(value >> 8 * i));
    };
    out.push_back('B');
    out.push_back('M');
    appendLittleEndian(static_cast<std::uint32_t>(fileLength), 4);
    appendLittleEndian(0, 4);
    appendLittleEndian(static_cast<std::uint32_t>(pixelOffset), 4);
}

}  // namespace cp::bmp
