// The pixel size a picture file claims in its header, read from its bytes before any decoder
// sees them: a file of a few kilobytes can claim a picture that no memory holds, and some
// decoders make room for all of it as they open the file.
#pragma once

#include <cstddef>
#include <optional>

#include "core/picture/jpeg_facts.h"
#include "core/picture/picture_turn.h"

namespace cp {

// What a picture file's header claims, read once from its bytes, no further than size.
struct PictureClaims {
    // The largest width and the largest height that the header claims, over all the pictures
    // the file holds: PNG (IHDR), JPEG (its first frame header), GIF (the logical screen and
    // every frame), BMP (the info header), TIFF (the first directory), JPEG XR (its first
    // directory), WebP (VP8, VP8L, VP8X), DDS (its header), ICO and CUR (every picture of the
    // directory: its entry, where 0 means 256, and the picture's own PNG or DIB header).
    // Nothing for another format, or a header cut off before the size.
    std::optional<PixelSize> size;
    // For a JPEG, its facts; isJpeg is false for any other file.
    JpegFacts jpeg;
};

PictureClaims readPictureClaims(const unsigned char* file, std::size_t size);

// How much of a picture's first bytes is read to choose it before the rest is: past a JPEG's
// EXIF, XMP and colour profile segments (up to 64 KiB each) to its frame header.
inline constexpr std::size_t kPictureHeaderBytes = std::size_t{256} << 10;

}  // namespace cp
