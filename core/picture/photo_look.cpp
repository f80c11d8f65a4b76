/*
 * Decides from sampled pixel rows whether a decoded picture looks like a photo, and from two byte
 * counts whether its JPEG is worth taking over its PNG. looksLikePhoto reads whole rows through
 * rowAsBgr, counting pairs of differing left neighbours and hashed colour buckets.
 * pngIsFarLargerThanJpeg compares sizes the caller already has and reads no pixels.
 */
#include "core/picture/photo_look.h"

#include <algorithm>
#include <bitset>
#include <cstdint>
#include <vector>

namespace cp {
namespace {

constexpr std::uint64_t kFewestPhotoPixels = 256 * 256;
// 1 << 18 = 262144 pixels, the sample aimed at; divided by the width it gives the count of rows to
// read.
constexpr std::uint64_t kSamplePixels = 1 << 18;
// The least count of rows, for a picture so wide that kSamplePixels / width falls below it.
constexpr std::uint64_t kFewestSampleRows = 8;
// Colours are counted in buckets, by a hash of the colour: enough of them that the count of
// buckets seen is the count of colours for a few hundred.
constexpr int kBucketBits = 15;
constexpr std::size_t kFewestPhotoColours = 128;

std::uint32_t bucketOf(std::uint32_t colour) {
    // A multiplicative hash: the product wraps modulo 2^32 and its top 15 bits pick one of 32768
    // buckets.
    return colour * 2654435761u >> (32 - kBucketBits);
}

}  // namespace

bool looksLikePhoto(const BmpPixels& picture) {
    const std::uint32_t width = picture.width();
    const std::uint32_t height = picture.height();
    if (std::uint64_t{width} * height < kFewestPhotoPixels) return false;
    // The width is never 0 here, since width * height reached 65536. E.g. 1000 x 3000: 262144 /
    // 1000 = 262 rows; a width of 100000 gives 2, raised to 8; a height under the result caps it.
    const std::uint64_t rows =
        std::min<std::uint64_t>(height, std::max(kFewestSampleRows, kSamplePixels / width));

    std::vector<unsigned char> row(3 * std::size_t{width});
    std::bitset<std::size_t{1} << kBucketBits> seen;
    std::uint64_t neighbours = 0;
    std::uint64_t changes = 0;
    for (std::uint64_t sample = 0; sample < rows; ++sample) {
        // The middle row of each of `rows` equal bands. E.g. height 3000, rows 262: sample 0 reads
        // row 5 and sample 261 reads row 2994; where rows equals height, sample s reads row s.
        const auto y = static_cast<std::uint32_t>((2 * sample + 1) * height / (2 * rows));
        picture.rowAsBgr(y, row.data());
        std::uint32_t left = 0;
        for (std::uint32_t x = 0; x < width; ++x) {
            const unsigned char* pixel = &row[3 * std::size_t{x}];
            // Packs the three bytes into 24 bits, blue lowest.
            const std::uint32_t colour = pixel[0] | pixel[1] << 8 | pixel[2] << 16;
            seen.set(bucketOf(colour));
            // A row's first pixel has no left neighbour, so pairs never cross from one sampled row
            // to the next.
            if (x > 0) {
                ++neighbours;
                changes += colour != left;
            }
            left = colour;
        }
    }
    // Colours whose hashes collide share a bucket, so the colour count can only come out low,
    // never high.
    return changes * 2 >= neighbours && seen.count() >= kFewestPhotoColours;
}

bool pngIsFarLargerThanJpeg(std::size_t pngBytes, std::size_t jpegBytes) {
    // pngBytes - jpegBytes > jpegBytes is pngBytes > 2 * jpegBytes without a doubling that could
    // overflow; the test before it keeps the subtraction from wrapping. E.g. 300 and 100 give
    // true; 200 and 100 give false.
    return jpegBytes != 0 && pngBytes > jpegBytes && pngBytes - jpegBytes > jpegBytes;
}

}  // namespace cp
