// Where a stored pixel of a photo shows once the photo is turned as its orientation says
// (core/picture/jpeg_facts.h gives the orientation, 1 to 8).
#pragma once

#include <cstdint>

namespace cp {

struct PixelSize {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};

struct PixelPlace {
    std::uint32_t x = 0;
    std::uint32_t y = 0;
};

// The size the photo shows at: its own, or width and height swapped for the orientations that
// turn it a quarter (5 to 8).
PixelSize shownSize(int orientation, PixelSize stored);

// Where the stored pixel at (x, y), counted from the top left, shows, counted the same way. An
// orientation out of range is taken as 1, as stored.
PixelPlace shownPlace(int orientation, PixelSize stored, std::uint32_t x, std::uint32_t y);

}  // namespace cp
