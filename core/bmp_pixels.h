// The pixels of a BMP file in the layouts the tool stages (BI_RGB: 1, 4 and 8 bits with a
// colour table, 16 bits in 5-5-5, 24 and 32 bits; rows bottom first, or top first for a
// negative height), read as 24-bit rows of blue, green and red, top row first, as the screen
// shows them: a 5-bit channel is widened as (v << 3) | (v >> 2), the fourth byte of a 32-bit
// pixel is not colour.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "core/bytes.h"

namespace cp {

// 1, 4, 8, 16, 24 or 32: the depths the tool stages.
bool isStagedDepth(std::uint32_t bitsPerPixel);

class BmpPixels {
  public:
    // Nothing for a file of another layout, or cut off before its last row. The file must
    // outlive what is read.
    static std::optional<BmpPixels> of(const ByteBlock& file);

    std::uint32_t width() const { return width_; }
    std::uint32_t height() const { return height_; }
    // Row y (0 the top) as 3 * width() bytes into out.
    void rowAsBgr(std::uint32_t y, unsigned char* out) const;

  private:
    const unsigned char* rows_ = nullptr;
    const unsigned char* colours_ = nullptr;  // blue, green, red, 0
    std::uint32_t width_ = 0;
    std::uint32_t height_ = 0;
    std::uint32_t bits_ = 0;
    std::uint64_t stride_ = 0;
    bool topFirst_ = false;
};

}  // namespace cp
