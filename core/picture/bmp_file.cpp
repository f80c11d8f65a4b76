/*
 * Writes uncompressed BMP headers and reads them back into a checked view of the pixel rows.
 * viewBmp takes a "BM" file with an uncompressed info header of this size; viewPicture then tests
 * depth, planes, size, colour table and row area against the bytes, so every row a BmpView hands
 * out lies inside them. emptyFileAt24Bits gives a 24-bit file of full length, headers written.
 */
#include "core/picture/bmp_file.h"

#include <cstdint>

namespace cp {
namespace {

// A positive width and a height other than 0, each a signed 32-bit number whose magnitude
// fits in one (so not -2^31).
bool isPictureSize(const bmp::InfoHeader& info) {
    constexpr std::uint32_t kSignBit = std::uint32_t{1} << 31;
    return info.width != 0 && info.width < kSignBit && info.height != 0 && info.height != kSignBit;
}

// Lowest byte first: 0x00001234 over 4 bytes gives 34 12 00 00; over 2 bytes only 34 12.
void appendLittleEndian(ByteBlock& out, std::uint32_t value, int byteCount) {
    for (int i = 0; i < byteCount; ++i) out.push_back(static_cast<unsigned char>(value >> 8 * i));
}

}  // namespace

// viewPicture refuses a picture of any other depth, such as 2 or 64 bits.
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

std::optional<std::uint64_t> bmp::fileLengthAt24Bits(std::uint32_t width, std::uint32_t height) {
    const std::uint64_t length = kHeadersSize + rowStride(24, width) * height;
    // A BMP says its length in 32 bits, and a 32-bit build's vector holds less still.
    if (length > 0xFFFFFFFFu || length > ByteBlock().max_size()) return std::nullopt;
    return length;
}

ByteBlock bmp::emptyFileAt24Bits(std::uint32_t width, std::uint32_t height) {
    const std::optional<std::uint64_t> length = fileLengthAt24Bits(width, height);
    // BMP heights are signed, negative meaning top row first, so a size above 0x7FFFFFFF would
    // read back as another picture; it, or an overlong file, gives an empty block.
    if (!length || width > 0x7FFFFFFFu || height > 0x7FFFFFFFu) return {};
    ByteBlock file;
    file.reserve(static_cast<std::size_t>(*length));
    // The rows follow the headers directly; a 24-bit picture has no colour table.
    appendFileHeader(file, static_cast<std::size_t>(*length), kHeadersSize);
    appendInfoHeader(file, width, height, 24);
    file.resize(static_cast<std::size_t>(*length));
    return file;
}

void bmp::appendFileHeader(ByteBlock& out, std::size_t fileLength, std::size_t pixelOffset) {
    out.push_back('B');
    out.push_back('M');
    appendLittleEndian(out, static_cast<std::uint32_t>(fileLength), 4);
    appendLittleEndian(out, 0, 4);
    appendLittleEndian(out, static_cast<std::uint32_t>(pixelOffset), 4);
}

void bmp::appendInfoHeader(ByteBlock& out, std::uint32_t width, std::uint32_t height,
                           std::uint32_t bitsPerPixel) {
    appendLittleEndian(out, kInfoHeaderSize, 4);
    appendLittleEndian(out, width, 4);
    appendLittleEndian(out, height, 4);
    appendLittleEndian(out, 1, 2);  // planes
    appendLittleEndian(out, bitsPerPixel, 2);
    appendLittleEndian(out, kUncompressed, 4);
    // The image's size (0 for an uncompressed one), the resolutions and the colour counts.
    for (int field = 0; field < 5; ++field) appendLittleEndian(out, 0, 4);
}

std::optional<bmp::InfoHeader> bmp::readInfoHeader(const ByteReader& dib) {
    // Offsets as in the 40-byte header appendInfoHeader writes; image size and the two
    // resolutions, at 20 to 28, are not read.
    if (!dib.holds(0, kInfoHeaderSize)) return std::nullopt;
    return InfoHeader{*dib.little32(0),  *dib.little32(4),  *dib.little32(8), *dib.little16(12),
                      *dib.little16(14), *dib.little32(16), *dib.little32(32)};
}

std::uint64_t bmp::colourEntries(const InfoHeader& info) {
    // A count of 0 means the full table for the depth.
    return info.coloursUsed != 0 ? info.coloursUsed : fullColourTable(info.bitsPerPixel);
}

std::optional<ByteReader> BmpView::shownRow(std::uint32_t y) const {
    if (y >= height) return std::nullopt;
    // Stored rows run bottom-up unless topRowFirst: with height 4, shown row 0 is stored row 3.
    const std::uint32_t stored = topRowFirst ? y : height - 1 - y;
    return rows.range(std::size_t{stored} * stride, stride);
}

std::optional<BmpView> viewBmp(const ByteReader& file) {
    // Offset 10 of the file header holds where the rows start.
    const std::optional<std::uint32_t> rowsAt = file.little32(10);
    const std::optional<ByteReader> dib = file.from(bmp::kFileHeaderSize);
    if (!file.matches(0, "BM") || !rowsAt || !dib) return std::nullopt;
    const std::optional<bmp::InfoHeader> info = bmp::readInfoHeader(*dib);
    // A header of any other size, or any compression, is refused; the colour table then sits right
    // after the headers.
    if (!info || info->size != bmp::kInfoHeaderSize || info->compression != bmp::kUncompressed) {
        return std::nullopt;
    }
    return viewPicture(file, *info, bmp::kHeadersSize, *rowsAt);
}

std::optional<BmpView> viewPicture(const ByteReader& bytes, const bmp::InfoHeader& info,
                                   std::uint64_t tableAt, std::uint64_t rowsAt) {
    const std::uint64_t entries = bmp::colourEntries(info);
    if (info.planes != 1 || !isStagedDepth(info.bitsPerPixel) || !isPictureSize(info) ||
        entries > bmp::kMostColourEntries) {
        return std::nullopt;
    }
    BmpView view;
    view.width = info.width;
    // A negative height marks a top-row-first picture; 0u - height negates it, so 0xFFFFFFFC (-4)
    // gives 4 rows.
    view.topRowFirst = info.height >> 31 != 0;
    view.height = view.topRowFirst ? 0u - info.height : info.height;
    view.bitsPerPixel = info.bitsPerPixel;
    view.colourCount = static_cast<std::uint32_t>(entries);
    const std::uint64_t tableBytes = bmp::kColourEntrySize * entries;
    // tableAt is tested against the size before the cast, so a 64-bit offset is not cut short
    // where size_t is 32 bits.
    const std::optional<ByteReader> colours =
        tableAt <= bytes.size() ? bytes.range(static_cast<std::size_t>(tableAt), tableBytes)
                                : std::nullopt;
    // The table must end at or before the rows, and the rows must start inside the bytes.
    if (!colours || tableAt + tableBytes > rowsAt || rowsAt > bytes.size()) return std::nullopt;
    view.colours = *colours;

    // The stride is never 0 (the width is not), and a height past what the bytes hold is
    // refused before any product that could overflow is taken.
    const std::uint64_t stride = bmp::rowStride(view.bitsPerPixel, view.width);
    const ByteReader fromRows = *bytes.from(static_cast<std::size_t>(rowsAt));
    if (view.height > fromRows.size() / stride) return std::nullopt;
    view.stride = static_cast<std::size_t>(stride);
    view.rows = *fromRows.range(0, stride * view.height);
    return view;
}

}  // namespace cp
