// Whether a staged picture looks like a photo: the HTML then carries it as a JPEG, far smaller
// than its PNG, while a screenshot, text or flat colour stays a PNG, exact to the pixel.
#pragma once

#include <cstddef>

#include "core/picture/bmp_pixels.h"

namespace cp {

// Judged from a sample of evenly spaced whole rows, about a quarter of a million pixels
// whatever the picture's size: in a photo at least half the pixels differ from their left
// neighbour and at least 128 colours are seen. A picture of fewer than 256 x 256 pixels is none.
bool looksLikePhoto(const BmpPixels& picture);

// A sample's PNG, of pngBytes, is far larger than its JPEG, of jpegBytes: more than twice. Only
// then is the sample a photo whose JPEG is worth its loss; none is when either is missing.
bool pngIsFarLargerThanJpeg(std::size_t pngBytes, std::size_t jpegBytes);

}  // namespace cp
