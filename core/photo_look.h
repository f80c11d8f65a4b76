// Whether a staged picture looks like a photo: the HTML then carries it as a JPEG, far smaller
// than its PNG, while a screenshot, text or flat colour stays a PNG, exact to the pixel.
#pragma once

#include "core/bmp_pixels.h"

namespace cp {

// Judged from a sample of evenly spaced whole rows, about a quarter of a million pixels
// whatever the picture's size: in a photo at least half the pixels differ from their left
// neighbour and at least 128 colours are seen. A picture of fewer than 256 x 256 pixels is none.
bool looksLikePhoto(const BmpPixels& picture);

}  // namespace cp
