/*
 * Reads a staged BMP's pixels in place. BmpPixels::of checks the headers and keeps pointers into
 * the file for the colour table and the rows; rowAsBgr converts one shown row per call, so the
 * file must stay alive and unchanged between the two.
 */
#include "core/bmp_pixels.h"

namespace cp {
namespace {

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::uint32_t kUncompressed = 0;  // BI_RGB

std::uint32_t little16(const ByteBlock& file, std::size_t at) {
    return file[at] | std::uint32_t{file[at + 1]} << 8;
}

std::uint32_t little32(const ByteBlock& file, std::size_t at) {
    return little16(file, at) | little16(file, at + 2) << 16;
}

// Spreads 0-31 over 0-255 by repeating the top bits: 31 gives 248 | 7 = 255, 16 gives 128 | 4 =
// 132.
unsigned char widenFiveBits(std::uint32_t value) {
    return static_cast<unsigned char>(value << 3 | value >> 2);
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

std::optional<BmpPixels> BmpPixels::of(const ByteBlock& file) {
    // The size test comes first, so every unchecked header read below lies within the first 54
    // bytes; INT32_MIN is refused later because negating it would overflow.
    if (file.size() < kFileHeaderSize + kInfoHeaderSize || file[0] != 'B' || file[1] != 'M' ||
        little32(file, 14) != kInfoHeaderSize || little32(file, 30) != kUncompressed) {
        return std::nullopt;
    }
    BmpPixels pixels;
    const auto width = static_cast<std::int32_t>(little32(file, 18));
    const auto height = static_cast<std::int32_t>(little32(file, 22));
    pixels.bits_ = little16(file, 28);
    if (width <= 0 || height == 0 || height == INT32_MIN || !isStagedDepth(pixels.bits_)) {
        return std::nullopt;
    }
    pixels.width_ = static_cast<std::uint32_t>(width);
    pixels.topFirst_ = height < 0;
    pixels.height_ = static_cast<std::uint32_t>(height < 0 ? -height : height);
    // Bits in a row rounded up to whole 32-bit words: 24 bits at width 3 is (72 + 31) / 32 * 4 =
    // 12 bytes.
    pixels.stride_ = (std::uint64_t{pixels.bits_} * pixels.width_ + 31) / 32 * 4;
    // An indexed depth is given a full table of 2^bits entries and the colours-used field is not
    // read, so any index a pixel holds lies inside the checked table.
    const std::uint64_t colours = pixels.bits_ <= 8 ? 1u << pixels.bits_ : 0;
    const std::uint64_t coloursAt = kFileHeaderSize + kInfoHeaderSize;
    const std::uint64_t rowsAt = little32(file, 10);
    if (rowsAt < coloursAt + 4 * colours ||
        rowsAt + pixels.stride_ * pixels.height_ > file.size()) {
        return std::nullopt;
    }
    pixels.colours_ = file.data() + coloursAt;
    pixels.rows_ = file.data() + rowsAt;
    return pixels;
}

void BmpPixels::rowAsBgr(std::uint32_t y, unsigned char* out) const {
    // y must be below height(); it is not checked here.
    const std::uint32_t stored = topFirst_ ? y : height_ - 1 - y;
    const unsigned char* row = rows_ + stored * stride_;
    for (std::uint32_t x = 0; x < width_; ++x, out += 3) {
        switch (bits_) {
            case 32:
            case 24: {
                const unsigned char* pixel = row + x * (bits_ / 8);
                out[0] = pixel[0];
                out[1] = pixel[1];
                out[2] = pixel[2];
                break;
            }
            case 16: {
                // A little-endian 5-5-5 word: blue in bits 0-4, green in 5-9, red in 10-14, the
                // top bit ignored.
                const std::uint32_t pixel = row[2 * x] | std::uint32_t{row[2 * x + 1]} << 8;
                out[0] = widenFiveBits(pixel & 31);
                out[1] = widenFiveBits(pixel >> 5 & 31);
                out[2] = widenFiveBits(pixel >> 10 & 31);
                break;
            }
            default: {
                // An index of bits_ bits, the leftmost pixel in the highest bits of its byte.
                const std::uint32_t perByte = 8 / bits_;
                // For 4 bits at x = 3: two pixels a byte, shift 8 - 4 * 2 = 0, so the low half of
                // row[1].
                const std::uint32_t shift = 8 - bits_ * (x % perByte + 1);
                const std::uint32_t index = row[x / perByte] >> shift & ((1u << bits_) - 1);
                const unsigned char* colour = colours_ + 4 * index;
                out[0] = colour[0];
                out[1] = colour[1];
                out[2] = colour[2];
                break;
            }
        }
    }
}

}  // namespace cp
