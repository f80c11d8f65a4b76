#include "core/picture/bmp_pixels.h"

#include <algorithm>

namespace cp {
namespace {

unsigned char widenFiveBits(std::uint32_t value) {
    return static_cast<unsigned char>(value << 3 | value >> 2);
}

}  // namespace

BmpPixels::BmpPixels(const BmpView& view) : view_(view) {
    const std::size_t entries = std::min(view.colourCount, bmp::kMostColourEntries);
    std::copy_n(view.colours.data(), bmp::kColourEntrySize * entries, colours_.begin());
}

std::optional<BmpPixels> BmpPixels::of(const ByteBlock& file) {
    const std::optional<BmpView> view = viewBmp(ByteReader(file));
    if (!view) return std::nullopt;
    return BmpPixels(*view);
}

void BmpPixels::rowAsBgr(std::uint32_t y, unsigned char* out) const {
    const std::optional<ByteReader> shown = view_.shownRow(y);
    if (!shown) return;
    // The view holds every row whole, its stride wide enough for width() pixels.
    const unsigned char* row = shown->data();
    const std::uint32_t bits = view_.bitsPerPixel;
    for (std::uint32_t x = 0; x < view_.width; ++x, out += 3) {
        switch (bits) {
            case 32:
            case 24: {
                const unsigned char* pixel = row + std::size_t{x} * (bits / 8);
                out[0] = pixel[0];
                out[1] = pixel[1];
                out[2] = pixel[2];
                break;
            }
            case 16: {
                const std::uint32_t pixel = row[2 * x] | std::uint32_t{row[2 * x + 1]} << 8;
                out[0] = widenFiveBits(pixel & 31);
                out[1] = widenFiveBits(pixel >> 5 & 31);
                out[2] = widenFiveBits(pixel >> 10 & 31);
                break;
            }
            default: {
                // An index of `bits` bits, the leftmost pixel in the highest bits of its byte.
                const std::uint32_t perByte = 8 / bits;
                const std::uint32_t shift = 8 - bits * (x % perByte + 1);
                const std::uint32_t index = row[x / perByte] >> shift & ((1u << bits) - 1);
                const unsigned char* colour = &colours_[bmp::kColourEntrySize * index];
                out[0] = colour[0];
                out[1] = colour[1];
                out[2] = colour[2];
                break;
            }
        }
    }
}

}  // namespace cp
