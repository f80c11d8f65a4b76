/*
 * Shrinks a large picture into a 24-bit BMP by averaging boxes of pixels. previewOf picks the
 * preview's sides from the picture's longest side and hands them to scaleDown. scaleDown maps each
 * source column to a preview column once, then for each preview row sums the band of source rows
 * it covers into per-column totals and divides by the number of source pixels behind each preview
 * pixel. Running short of memory anywhere ends in an empty block.
 */
#include "core/picture/picture_preview.h"

#include <algorithm>
#include <new>
#include <vector>

namespace cp {
namespace {

// The preview's side for a picture's side: shortened as the picture's longest side is, never
// below one pixel.
std::uint32_t scaledSide(std::uint32_t side, std::uint32_t longest, std::uint32_t longestSide) {
    // Example: 8000 by 6000 with longestSide 1024 gives 8000*1024/8000 = 1024 and 6000*1024/8000 =
    // 768; the 64-bit product cannot overflow, and the max keeps a 10000 by 3 strip's short side
    // at 1, not 0.
    return std::max<std::uint32_t>(
        1, static_cast<std::uint32_t>(std::uint64_t{side} * longestSide / longest));
}

ByteBlock scaleDown(const BmpPixels& picture, std::uint32_t width, std::uint32_t height,
                    WorkWatch& watch) {
    ByteBlock file = bmp::emptyFileAt24Bits(width, height);
    if (file.empty()) return {};
    const std::uint32_t sourceWidth = picture.width();
    const std::uint32_t sourceHeight = picture.height();
    // The preview's column that each of the picture's columns falls in, and how many fall there.
    std::vector<std::uint32_t> columnOf(sourceWidth);
    std::vector<std::uint32_t> columnsIn(width);
    for (std::uint32_t x = 0; x < sourceWidth; ++x) {
        // width is never above sourceWidth, so every preview column receives at least one source
        // column and columnsIn is never zero; 3000 columns into 1024 puts two or three in each.
        columnOf[x] = static_cast<std::uint32_t>(std::uint64_t{x} * width / sourceWidth);
        ++columnsIn[columnOf[x]];
    }
    std::vector<unsigned char> row(3 * std::size_t{sourceWidth});
    std::vector<std::uint32_t> sums(3 * std::size_t{width});
    const std::uint32_t bandRows = rowsPerBand(row.size(), sourceHeight);
    const std::uint64_t stride = bmp::rowStride(24, width);
    std::uint32_t sourceY = 0;
    for (std::uint32_t y = 0; y < height; ++y) {
        // Likewise height is never above sourceHeight, so each preview row takes at least one
        // source row and count below is never zero.
        const auto end = static_cast<std::uint32_t>(std::uint64_t{y + 1} * sourceHeight / height);
        const std::uint32_t rows = end - sourceY;
        std::fill(sums.begin(), sums.end(), 0);
        for (; sourceY < end; ++sourceY) {
            if (sourceY % bandRows == 0 && !watch.goOn(sourceY, sourceHeight)) return {};
            picture.rowAsBgr(sourceY, row.data());
            for (std::uint32_t x = 0; x < sourceWidth; ++x) {
                std::uint32_t* sum = &sums[3 * std::size_t{columnOf[x]}];
                sum[0] += row[3 * std::size_t{x}];
                sum[1] += row[3 * std::size_t{x} + 1];
                sum[2] += row[3 * std::size_t{x} + 2];
            }
        }
        // The file's rows go up from the bottom.
        unsigned char* out = file.data() + bmp::kHeadersSize + (height - 1 - y) * stride;
        for (std::size_t i = 0; i < sums.size(); ++i) {
            const std::uint32_t count = columnsIn[i / 3] * rows;
            // Adding half the count rounds to nearest: a sum of 10 over 4 pixels gives 3, not 2.
            out[i] = static_cast<unsigned char>((sums[i] + count / 2) / count);
        }
    }
    return file;
}

}  // namespace

ByteBlock previewOf(const BmpPixels& picture, std::uint32_t longestSide, WorkWatch& watch) {
    const std::uint32_t longest = std::max(picture.width(), picture.height());
    // A picture that already fits gives nothing: 1024 by 800 with longestSide 1024 stays empty.
    if (longestSide == 0 || longest <= longestSide) return {};
    try {
        return scaleDown(picture, scaledSide(picture.width(), longest, longestSide),
                         scaledSide(picture.height(), longest, longestSide), watch);
    } catch (const std::bad_alloc&) {
        return {};  // the box paints from the picture itself
    }
}

}  // namespace cp
