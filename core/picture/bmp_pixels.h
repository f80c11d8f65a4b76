// The pixels of a BMP file in the layouts the tool stages (core/picture/bmp_file.h: BI_RGB, 1, 4 and 8
// bits with a colour table, 16 bits in 5-5-5, 24 and 32 bits; rows bottom first, or top first
// for a negative height), read as 24-bit rows of blue, green and red, top row first, as the
// screen shows them: a 5-bit channel is widened as (v << 3) | (v >> 2), the fourth byte of a
// 32-bit pixel is not colour, and an index past the colour table's entries is black.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "core/picture/bmp_file.h"
#include "core/text/bytes.h"

namespace cp {

class BmpPixels {
  public:
    // Nothing for a file of another layout, or cut off before its last row. The file must
    // outlive what is read.
    static std::optional<BmpPixels> of(const ByteBlock& file);

    std::uint32_t width() const { return view_.width; }
    std::uint32_t height() const { return view_.height; }
    // Row y (0 the top, below height()) as 3 * width() bytes into out.
    void rowAsBgr(std::uint32_t y, unsigned char* out) const;

  private:
    explicit BmpPixels(const BmpView& view);

    BmpView view_;
    // Every index the depth can hold: the file's entries, then black.
    std::array<unsigned char, bmp::kColourEntrySize * bmp::kMostColourEntries> colours_{};
};

}  // namespace cp
