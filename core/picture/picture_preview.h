// A large picture as the picture box paints it. Painting reads every pixel of the picture it
// is given, which for a 64-megapixel picture takes a fifth of a second each time the box is
// painted; the box paints a large picture from a smaller copy of it instead.
#pragma once

#include <cstdint>

#include "core/picture/banded_work.h"
#include "core/picture/bmp_pixels.h"
#include "core/text/bytes.h"

namespace cp {

// No side of a preview is longer: enough for the box at any display scale up to 350 %.
inline constexpr std::uint32_t kPreviewSide = 1024;

// A picture of more pixels than this is painted from a preview; one of fewer is painted whole
// in a few milliseconds.
inline constexpr std::uint64_t kMostPixelsPaintedWhole = 4'194'304;

inline bool isPaintedFromAPreview(std::uint32_t width, std::uint32_t height) {
    return std::uint64_t{width} * height > kMostPixelsPaintedWhole;
}

// The picture scaled down, its proportions kept, until neither side is longer than
// longestSide, each pixel the average of the pixels it stands for, as a 24-bit BMP file
// (core/picture/bmp_file.h). Empty when the picture is no larger than that already, when memory is
// short, or when watch stops it. Never throws.
ByteBlock previewOf(const BmpPixels& picture, std::uint32_t longestSide, WorkWatch& watch);

}  // namespace cp
