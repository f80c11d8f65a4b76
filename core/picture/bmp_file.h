// How a BMP file lays out its bytes, as the tool writes and reads them: the file header, the
// info header (BITMAPINFOHEADER), the colour table, then the pixel rows, each padded to whole
// 32-bit words; every number little-endian. The staged picture is such a file; its writers
// (the clipboard's bitmap, a picture file), its reading as the screen shows it (the PNG) and
// the picture box all go by this one layout and this one check.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "core/text/byte_reader.h"
#include "core/text/bytes.h"

namespace cp {

// 1, 4, 8, 16, 24 or 32: the depths the tool stages.
bool isStagedDepth(std::uint32_t bitsPerPixel);

namespace bmp {

inline constexpr std::size_t kFileHeaderSize = 14;
inline constexpr std::size_t kInfoHeaderSize = 40;
inline constexpr std::size_t kHeadersSize = kFileHeaderSize + kInfoHeaderSize;
inline constexpr std::size_t kColourEntrySize = 4;  // blue, green, red and a zero byte
inline constexpr std::uint32_t kMostColourEntries = 256;

// The entries of a full colour table at that depth: 2, 16 or 256 up to 8 bits, none above.
constexpr std::uint32_t fullColourTable(std::uint32_t bitsPerPixel) {
    return bitsPerPixel <= 8 ? std::uint32_t{1} << bitsPerPixel : 0;
}

// The bytes of one pixel row.
constexpr std::uint64_t rowStride(std::uint32_t bitsPerPixel, std::uint64_t width) {
    return (bitsPerPixel * width + 31) / 32 * 4;
}

// The file header: "BM", the file's length, two reserved words, then where the pixel rows
// start.
void appendFileHeader(ByteBlock& out, std::size_t fileLength, std::size_t pixelOffset);

// A 40-byte info header of an uncompressed picture without a colour table, its rows bottom
// first (a positive height).
void appendInfoHeader(ByteBlock& out, std::uint32_t width, std::uint32_t height,
                      std::uint32_t bitsPerPixel);

// The fields of a BITMAPINFOHEADER, which every later info header begins with, that say how
// its picture is stored, as they stand there (width and height are signed numbers).
struct InfoHeader {
    std::uint32_t size;
    std::uint32_t width;
    std::uint32_t height;
    std::uint32_t planes;
    std::uint32_t bitsPerPixel;
    std::uint32_t compression;
    std::uint32_t coloursUsed;
};

inline constexpr std::uint32_t kUncompressed = 0;  // BI_RGB
inline constexpr std::uint32_t kColourMasks = 3;   // BI_BITFIELDS

// Nothing where the bytes end before the first 40 of the header.
std::optional<InfoHeader> readInfoHeader(const ByteReader& dib);

// The entries of the colour table before the rows: biClrUsed, or the depth's full table where
// that is 0.
std::uint64_t colourEntries(const InfoHeader& info);

// A 24-bit file of that size, as picture files and pictures laid over white are staged: the
// bottom row first, no colour table. Its length, and its two headers with room for every row
// behind them, each row's padding zero; nothing when 32 bits (bfSize) or memory could not hold
// it.
std::optional<std::uint64_t> fileLengthAt24Bits(std::uint32_t width, std::uint32_t height);
ByteBlock emptyFileAt24Bits(std::uint32_t width, std::uint32_t height);

}  // namespace bmp

// A BMP file's bytes checked against the layout the tool stages and read into their parts:
// an info header of 40 bytes, uncompressed (BI_RGB), one plane, a staged depth, a positive
// width and a height other than 0 (negative: the top row first); the colour table of biClrUsed
// entries, or of the depth's full table where that is 0, at most 256, whole before the rows;
// and every row whole within the bytes, where the file header says the rows begin. The ranges
// point into the file's bytes, which must outlive the view.
struct BmpView {
    std::uint32_t width = 0;
    std::uint32_t height = 0;  // rows
    bool topRowFirst = false;
    std::uint32_t bitsPerPixel = 0;
    std::uint32_t colourCount = 0;
    ByteReader colours;  // colourCount entries of kColourEntrySize bytes
    std::size_t stride = 0;
    ByteReader rows;  // height rows of stride bytes, in the order they are stored

    // The stride bytes of the row that shows at y, 0 the top; nothing below the last row.
    std::optional<ByteReader> shownRow(std::uint32_t y) const;
};

// Nothing for bytes of another layout, or cut off before the last row.
std::optional<BmpView> viewBmp(const ByteReader& file);

// The picture that an info header describes, its colour table at tableAt of the bytes and its
// rows at rowsAt: one plane, a staged depth, a positive width and a height other than 0, each
// a signed 32-bit number whose magnitude fits in one; at most 256 entries, the table whole
// before rowsAt, and every row whole within the bytes. How the pixels are coded (the header's
// size and compression) is the caller's to check. Nothing where any of that fails.
std::optional<BmpView> viewPicture(const ByteReader& bytes, const bmp::InfoHeader& info,
                                   std::uint64_t tableAt, std::uint64_t rowsAt);

}  // namespace cp
