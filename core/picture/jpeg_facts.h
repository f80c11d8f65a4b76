// What the bytes of a JPEG file say before any pixel is decoded: whether its data runs to the
// end-of-image marker, and how its stored pixels are turned to show the picture as the camera
// held it (the EXIF orientation that photo viewers follow).
#pragma once

#include <cstddef>
#include <cstdint>

namespace cp {

struct JpegFacts {
    // The file begins with a JPEG's start-of-image marker.
    bool isJpeg = false;
    // Its segments and its compressed data run whole to the end-of-image marker; a file cut
    // off on the way (a download that stopped) does not.
    bool whole = false;
    // EXIF tag 274 of the first image file directory, 1 to 8: 1 as stored, 2 mirrored
    // left to right, 3 turned half round, 4 mirrored top to bottom, 5 mirrored along the
    // falling diagonal, 6 turned a quarter clockwise, 7 mirrored along the rising diagonal,
    // 8 turned a quarter anticlockwise. 1 where the file gives none or a value out of range.
    int orientation = 1;
    // The stored picture's width and height as its first frame header gives them; 0 before
    // one is read.
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};

// Reads no further than size bytes, whatever the file claims.
JpegFacts readJpegFacts(const unsigned char* file, std::size_t size);

}  // namespace cp
