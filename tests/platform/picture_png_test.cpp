// The staged picture as a PNG for the HTML Format: exactly the pixels the staging file shows,
// at 24 bits with no chunk that would show them with other colours, made off the window's
// thread for the picture last taken; nothing where the bytes are no picture.
#include "platform/picture_png.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/bmp_bytes.h"
#include "tests/support/picture_files.h"
#include "tests/support/test_bitmaps.h"

namespace {

using namespace cp;

std::string asText(const ByteBlock& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

// The PNG's chunk types in their order.
std::vector<std::string> chunkTypes(const ByteBlock& png) {
    std::vector<std::string> types;
    for (size_t at = 8; at + 12 <= png.size();) {
        const size_t length =
            size_t{png[at]} << 24 | png[at + 1] << 16 | png[at + 2] << 8 | png[at + 3];
        types.emplace_back(png.begin() + at + 4, png.begin() + at + 8);
        at += 12 + length;
    }
    return types;
}

// Staged pictures of each depth the tool writes, as the paste of a bitmap makes them.
std::vector<ByteBlock> stagedPictures() {
    std::vector<ByteBlock> staged;
    test::Pixels pixels;
    for (int i = 0; i < 7 * 5; ++i) pixels.push_back(static_cast<std::uint32_t>(i) * 0x0A1B2C);
    for (const int bits : {1, 4, 8, 16, 24, 32}) {
        std::vector<std::uint32_t> table;
        for (int i = 0; i < (bits <= 8 ? 1 << bits : 0); ++i) table.push_back(i * 0x010305);
        void* rows = nullptr;
        const win::GdiObject dib = test::makeDibSection(7, 5, bits, table, &rows);
        test::paintPixels(static_cast<HBITMAP>(dib.get()), 7, 5, pixels);
        staged.push_back(bitmapToBmpBytes(static_cast<HBITMAP>(dib.get())));
    }
    return staged;
}

TEST(PngOfBmp, HoldsExactlyTheStagedPixelsAtTwentyFourBitsAndNoColourChunk) {
    ImagingComponent imaging;
    for (const ByteBlock& bmp : stagedPictures()) {
        ASSERT_FALSE(bmp.empty());
        SCOPED_TRACE(testing::Message() << "bits " << (bmp[28] | bmp[29] << 8));
        const ByteBlock png = pngOfBmp(imaging, bmp);
        ASSERT_FALSE(png.empty()) << "no PNG made";
        EXPECT_EQ(png[24], 8) << "bit depth";
        EXPECT_EQ(png[25], 2) << "colour type: RGB";
        for (const std::string& type : chunkTypes(png)) {
            EXPECT_TRUE(type != "gAMA" && type != "cHRM" && type != "sRGB" && type != "iCCP")
                << type;
        }
        const std::optional<test::DecodedPicture> fromPng = test::decodePicture(asText(png));
        const std::optional<test::DecodedPicture> fromBmp = test::decodePicture(asText(bmp));
        ASSERT_TRUE(fromPng.has_value()) << "the PNG does not decode";
        ASSERT_TRUE(fromBmp.has_value()) << "the staged picture does not decode";
        EXPECT_EQ(fromPng->width, fromBmp->width);
        EXPECT_EQ(fromPng->height, fromBmp->height);
        EXPECT_EQ(fromPng->bgr, fromBmp->bgr);
    }
}

TEST(PngOfBmp, IsNothingForBytesThatAreNoPictureOrWhenStopped) {
    ImagingComponent imaging;
    EXPECT_TRUE(pngOfBmp(imaging, ByteBlock{'B', 'M', 1, 2, 3}).empty());
    EXPECT_TRUE(pngOfBmp(imaging, ByteBlock()).empty());
    const std::atomic<bool> stopped{true};
    EXPECT_TRUE(pngOfBmp(imaging, stagedPictures()[5], &stopped).empty())
        << "a picture no longer shown is not made";
}

TEST(PicturePng, GivesThePngOfThePictureLastTaken) {
    const std::vector<ByteBlock> staged = stagedPictures();
    const SharedBytes first = std::make_shared<const ByteBlock>(staged[5]);
    const SharedBytes second = std::make_shared<const ByteBlock>(staged[4]);
    ImagingComponent imaging;
    PicturePng png;
    png.make(first);
    png.make(second);  // before the first one's PNG is done, most likely
    EXPECT_EQ(png.pngOf(second), pngOfBmp(imaging, *second));
    EXPECT_TRUE(png.pngOf(first).empty()) << "the PNG of a picture no longer shown";
    EXPECT_TRUE(png.pngOf(nullptr).empty());

    // A picture taken again after its PNG was waited for, and one more left being made when
    // the holder goes.
    png.make(first);
    EXPECT_EQ(png.pngOf(first), pngOfBmp(imaging, *first));
    png.make(second);
}

}  // namespace
