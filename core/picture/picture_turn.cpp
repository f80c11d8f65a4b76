/*
 * Maps a stored pixel to where it shows under orientations 1 to 8, swapping width and height for 5
 * to 8.
 */
#include "core/picture/picture_turn.h"

namespace cp {

PixelSize shownSize(int orientation, PixelSize stored) {
    return orientation >= 5 && orientation <= 8 ? PixelSize{stored.height, stored.width} : stored;
}

PixelPlace shownPlace(int orientation, PixelSize stored, std::uint32_t x, std::uint32_t y) {
    const std::uint32_t right = stored.width - 1 - x;    // counted from the right edge
    const std::uint32_t bottom = stored.height - 1 - y;  // counted from the bottom edge
    switch (orientation) {
        case 2:
            return {right, y};
        case 3:
            return {right, bottom};
        case 4:
            return {x, bottom};
        case 5:
            return {y, x};
        case 6:
            // Example for orientation 6: in a 4 by 3 stored picture, (0, 0) shows at (2, 0), the
            // top right of the 3-wide shown picture.
            return {bottom, x};
        case 7:
            return {bottom, right};
        case 8:
            return {y, right};
        default:
            return {x, y};
    }
}

}  // namespace cp
