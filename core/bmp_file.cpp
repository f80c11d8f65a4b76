/*
 * Checks and views BMP files in the layouts the tool stages, and builds blank 24-bit ones. viewBmp
 * tests the BM mark, the info header (through readInfoHeader and isStagedLayout), the colour table
 * and the rows, and returns a BmpView whose ranges point into the given reader; shownRow maps a
 * top-down row number to the stored one. emptyFileAt24Bits sizes a file with fileLengthAt24Bits,
 * writes both headers and pads the rest with zero bytes.
 */
#include "core/bmp_file.h"

#include <cstdint>

namespace cp {
namespace {

constexpr std::uint32_t kUncompressed = 0;  // BI_RGB

// The fields of a BITMAPINFOHEADER that say how its picture is stored, as they stand there
// (width and height are signed numbers).
struct InfoHeader {
    std::uint32_t size;
    std::uint32_t width;
    std::uint32_t height;
    std::uint32_t planes;
    std::uint32_t bitsPerPixel;
    std::uint32_t compression;
    std::uint32_t coloursUsed;
};

std::optional<InfoHeader> readInfoHeader(const ByteReader& dib) {
    if (!dib.holds(0, bmp::kInfoHeaderSize)) return std::nullopt;
    return InfoHeader{*dib.little32(0),  *dib.little32(4),  *dib.little32(8), *dib.little16(12),
                      *dib.little16(14), *dib.little32(16), *dib.little32(32)};
}

// A positive width and a height other than 0, each a signed 32-bit number whose magnitude
// fits in one (so not -2^31).
bool isStagedLayout(const InfoHeader& info) {
    // The fields are unsigned bit patterns: a width below 2^31 is positive as signed, and height
    // 0x80000000 is refused because its magnitude, taken later as 0u - height, would not fit a
    // signed 32-bit number.
    constexpr std::uint32_t kSignBit = std::uint32_t{1} << 31;
    return info.size == bmp::kInfoHeaderSize && info.compression == kUncompressed &&
           info.planes == 1 && isStagedDepth(info.bitsPerPixel) && info.width != 0 &&
           info.width < kSignBit && info.height != 0 && info.height != kSignBit;
}

}  // namespace

bool isStagedDepth(std::uint32_t bitsPerPixel) {
    switch (bitsPerPixel) {
        case 1:
        case 4:
        case 8:
        case 16:
        case 24:
        case 32:
            return true;
        default:
            return false;
    }
}

// Headers plus padded 24-bit rows, summed in 64 bits; refused past 0xFFFFFFFF, since the file
// header stores the length in 32 bits, and past half of SIZE_MAX.
std::optional<std::uint64_t> bmp::fileLengthAt24Bits(std::uint32_t width, std::uint32_t height) {
    const std::uint64_t length = kHeadersSize + rowStride(24, width) * height;
    if (length > 0xFFFFFFFFu || length > SIZE_MAX / 2) return std::nullopt;
    return length;
}

ByteBlock bmp::emptyFileAt24Bits(std::uint32_t width, std::uint32_t height) {
    const std::optional<std::uint64_t> length = fileLengthAt24Bits(width, height);
    // Empty also for a side above 0x7FFFFFFF, which the info header's signed fields could not hold
    // as positive.
    if (!length || width > 0x7FFFFFFFu || height > 0x7FFFFFFFu) return {};
    ByteBlock file;
    file.reserve(static_cast<std::size_t>(*length));
    // The rows start at kHeadersSize: the info header follows the file header directly, with no
    // colour table.
    appendFileHeader(file, static_cast<std::size_t>(*length), kHeadersSize);
    const auto append32 = [&file](std::uint32_t value) {
        for (int i = 0; i < 4; ++i) file.push_back(static_cast<unsigned char>(value >> 8 * i));
    };
    append32(kInfoHeaderSize);
    append32(width);
    append32(height);   // positive: the bottom row first
    file.push_back(1);  // one plane
    file.push_back(0);
    file.push_back(24);  // bits a pixel
    file.push_back(0);
    for (int field = 0; field < 6; ++field) append32(0);  // BI_RGB, sizes and colour counts
    // The resize sets every pixel and padding byte to zero, so the picture is black.
    file.resize(static_cast<std::size_t>(*length));
    return file;
}

// The BM mark, the length cut to 32 bits, four reserved zero bytes, then the offset of the rows.
void bmp::appendFileHeader(ByteBlock& out, std::size_t fileLength, std::size_t pixelOffset) {
    const auto appendLittleEndian = [&out](std::uint32_t value, int byteCount) {
        for (int i = 0; i < byteCount; ++i) {
            out.push_back(static_cast<unsigned char>(value >> 8 * i));
        }
    };
    out.push_back('B');
    out.push_back('M');
    appendLittleEndian(static_cast<std::uint32_t>(fileLength), 4);
    appendLittleEndian(0, 4);
    appendLittleEndian(static_cast<std::uint32_t>(pixelOffset), 4);
}

// Row y counted from the top: in a bottom-first file of height 4, y = 0 is stored row 3. Nothing
// past the last row.
std::optional<ByteReader> BmpView::shownRow(std::uint32_t y) const {
    if (y >= height) return std::nullopt;
    const std::uint32_t stored = topRowFirst ? y : height - 1 - y;
    return rows.range(std::size_t{stored} * stride, stride);
}

std::optional<BmpView> viewBmp(const ByteReader& file) {
    // Offset 10 holds where the rows begin; a short file gives empty optionals here.
    const std::optional<std::uint32_t> rowsAt = file.little32(10);
    const std::optional<ByteReader> dib = file.from(bmp::kFileHeaderSize);
    if (!file.matches(0, "BM") || !rowsAt || !dib) return std::nullopt;
    const std::optional<InfoHeader> info = readInfoHeader(*dib);
    if (!info || !isStagedLayout(*info)) return std::nullopt;

    BmpView view;
    view.width = info->width;
    // The raw height's sign bit marks a top-first file; 0u - height gives its magnitude, so
    // 0xFFFFFFFC (-4) becomes 4.
    view.topRowFirst = info->height >> 31 != 0;
    view.height = view.topRowFirst ? 0u - info->height : info->height;
    view.bitsPerPixel = info->bitsPerPixel;
    view.colourCount =
        info->coloursUsed != 0 ? info->coloursUsed : bmp::fullColourTable(info->bitsPerPixel);
    const std::uint64_t tableBytes = std::uint64_t{bmp::kColourEntrySize} * view.colourCount;
    const std::optional<ByteReader> colours = file.range(bmp::kHeadersSize, tableBytes);
    // Refused when the table exceeds bmp::kMostColourEntries, runs past the file, or reaches into
    // where the rows begin.
    if (view.colourCount > bmp::kMostColourEntries || !colours ||
        bmp::kHeadersSize + tableBytes > *rowsAt) {
        return std::nullopt;
    }
    view.colours = *colours;

    // The stride is never 0 (the width is not), and a height past what the bytes hold is
    // refused before any product that could overflow is taken.
    const std::uint64_t stride = bmp::rowStride(view.bitsPerPixel, view.width);
    const std::optional<ByteReader> fromRows = file.from(*rowsAt);
    if (!fromRows || view.height > fromRows->size() / stride) return std::nullopt;
    view.stride = static_cast<std::size_t>(stride);
    // Dereferenced unchecked: the test above keeps stride * height within the bytes after rowsAt.
    view.rows = *fromRows->range(0, stride * view.height);
    return view;
}

}  // namespace cp
