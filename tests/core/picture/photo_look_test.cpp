// Which staged pictures go into the HTML as a photo: pictures drawn here the way a camera, a
// screenshot and a mix of the two fill their pixels.
#include "core/picture/photo_look.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>

#include "core/picture/bmp_file.h"
#include "core/picture/bmp_pixels.h"
#include "core/text/bytes.h"

namespace {

using namespace cp;

// Colours as 0xRRGGBB.
using Painter = std::function<std::uint32_t(std::uint32_t x, std::uint32_t y)>;

// A staged BMP (24 bits, the bottom row first) of the colours the painter gives.
ByteBlock painted(std::uint32_t width, std::uint32_t height, const Painter& paint) {
    const std::size_t stride = bmp::rowStride(24, width);
    ByteBlock file;
    bmp::appendFileHeader(file, bmp::kHeadersSize + stride * height, bmp::kHeadersSize);
    bmp::appendInfoHeader(file, width, height, 24);
    file.resize(bmp::kHeadersSize + stride * height, 0);
    for (std::uint32_t y = 0; y < height; ++y) {
        unsigned char* row = &file[bmp::kHeadersSize + stride * (height - 1 - y)];
        for (std::uint32_t x = 0; x < width; ++x) {
            const std::uint32_t colour = paint(x, y);
            row[3 * x] = static_cast<unsigned char>(colour);
            row[3 * x + 1] = static_cast<unsigned char>(colour >> 8);
            row[3 * x + 2] = static_cast<unsigned char>(colour >> 16);
        }
    }
    return file;
}

// The same numbers on every run: a hash of the place, 0 to 255.
std::uint32_t noise(std::uint32_t x, std::uint32_t y, std::uint32_t channel) {
    std::uint32_t h = x * 73856093u ^ y * 19349663u ^ channel * 83492791u;
    h ^= h >> 13;
    h *= 0x5BD1E995u;
    return (h ^ h >> 15) & 0xFF;
}

std::uint32_t clamped(int value) {
    return static_cast<std::uint32_t>(value < 0 ? 0 : value > 255 ? 255 : value);
}

// A sky to grass gradient with a camera's fine noise of -3 to +3 in every channel.
std::uint32_t cameraLike(std::uint32_t x, std::uint32_t y) {
    const auto channel = [&](int smooth, std::uint32_t which) {
        return clamped(smooth + static_cast<int>(noise(x, y, which) % 7) - 3);
    };
    return channel(80 + static_cast<int>(x % 512) / 4, 0) << 16 |
           channel(120 + static_cast<int>(y % 512) / 5, 1) << 8 |
           channel(200 - static_cast<int>((x + y) % 512) / 4, 2);
}

std::uint32_t pureNoise(std::uint32_t x, std::uint32_t y) {
    return noise(x, y, 0) << 16 | noise(x, y, 1) << 8 | noise(x, y, 2);
}

// A window: a title bar, a white page with lines of dark strokes whose edges are grey as
// smoothed text is, and a coloured button.
std::uint32_t screenshotLike(std::uint32_t x, std::uint32_t y) {
    if (y < 24) return 0x2B579A;
    if (y >= 200 && y < 224 && x >= 220 && x < 300) return 0xE81123;
    const std::uint32_t line = (y - 24) % 20;
    const std::uint32_t letter = x % 9;
    if (line >= 4 && line < 14 && x >= 16 && x < 300 && letter < 5) {
        const bool edge = letter == 0 || letter == 4 || line == 4 || line == 13;
        const bool stem = letter == 2 || line == 8;
        if (stem) return 0x1F1F1F;
        if (edge) return (x / 9 + line) % 3 == 0 ? 0xA0A0A0 : 0xFFFFFF;
    }
    return 0xFFFFFF;
}

// A flat grey page with a small photo in its top left corner.
std::uint32_t photoInACorner(std::uint32_t x, std::uint32_t y) {
    return x < 80 && y < 60 ? cameraLike(x, y) : 0xF0F0F0;
}

// Every pixel differs from its neighbour, in two colours only.
std::uint32_t checkerboard(std::uint32_t x, std::uint32_t y) {
    return (x + y) % 2 == 0 ? 0x000000 : 0xFFFFFF;
}

// Busy in `colours` greys: every pixel differs from its left neighbour.
Painter busyInGreys(std::uint32_t colours) {
    return [colours](std::uint32_t x, std::uint32_t y) {
        return (x + 7 * y) % colours * 0x010101u;
    };
}

// A new colour at `changes` of every five pixels along a row, so thousands of colours in all.
Painter changingAt(std::uint32_t changes) {
    return [changes](std::uint32_t x, std::uint32_t y) {
        const std::uint32_t index = x / 5 * changes + std::min(x % 5, changes) + 1000 * y;
        return index * 0x9E3779B1u & 0xFFFFFF;
    };
}

struct LookCase {
    const char* what;
    std::uint32_t width;
    std::uint32_t height;
    Painter paint;
    bool photo;
};

void expectLook(const LookCase& c) {
    const ByteBlock file = painted(c.width, c.height, c.paint);
    const std::optional<BmpPixels> pixels = BmpPixels::of(file);
    ASSERT_TRUE(pixels.has_value()) << c.what;
    EXPECT_EQ(looksLikePhoto(*pixels), c.photo) << c.what;
}

TEST(LooksLikePhoto, TellsPhotosFromScreenshotsTextAndFlatColour) {
    const LookCase cases[] = {
        {"a smooth gradient with a camera's fine noise", 320, 240, cameraLike, true},
        {"pure noise", 320, 240, pureNoise, true},
        {"a photo as wide as the sample's rows are few", 70000, 4, cameraLike, true},
        {"a screenshot of a window with text", 320, 240, screenshotLike, false},
        {"a flat page with a small photo in a corner", 320, 240, photoInACorner, false},
        {"a checkerboard of single pixels: busy, but two colours", 320, 240, checkerboard, false},
        {"noise smaller than 256 x 256 pixels", 255, 256, pureNoise, false},
    };
    for (const LookCase& c : cases) expectLook(c);
}

// The rule's two thresholds, each side of its edge: 128 colours, half the pixels changing.
TEST(LooksLikePhoto, NeedsAHundredAndTwentyEightColoursAndHalfThePixelsChanging) {
    const LookCase cases[] = {
        {"busy in 127 colours", 320, 240, busyInGreys(127), false},
        {"busy in 128 colours", 320, 240, busyInGreys(128), true},
        {"thousands of colours, two pixels of five changing", 320, 240, changingAt(2), false},
        {"thousands of colours, three pixels of five changing", 320, 240, changingAt(3), true},
    };
    for (const LookCase& c : cases) expectLook(c);
}

// A photo's sample makes a PNG far larger than its JPEG: more than twice, not twice.
TEST(PngIsFarLargerThanJpeg, TakesMoreThanTwiceAsFarLarger) {
    const struct {
        std::size_t png;
        std::size_t jpeg;
        bool farLarger;
    } cases[] = {
        {2001, 1000, true},  {2000, 1000, false}, {1999, 1000, false},    {8001, 1000, true},
        {1500, 1000, false}, {1000, 0, false},    {0, 1000, false},       {0, 0, false},
        {3, 1, true},        {2, 1, false},       {1000000, 499999, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(pngIsFarLargerThanJpeg(c.png, c.jpeg), c.farLarger)
            << "PNG " << c.png << " bytes, JPEG " << c.jpeg;
    }
}

}  // namespace
