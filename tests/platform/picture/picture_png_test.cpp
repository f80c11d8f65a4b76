// The staged picture as a PNG for the HTML Format: exactly the pixels the staging file shows,
// at 24 bits with no chunk that would show them with other colours, made a band at a time and
// stopped between two bands; nothing where the bytes are no picture.
#include "platform/picture/picture_png.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/picture/bmp_bytes.h"
#include "tests/support/picture_files.h"
#include "tests/support/test_bitmaps.h"

namespace {

using namespace cp;

// Turns bytes into a string, the form test::decodePicture takes.
std::string asText(const ByteBlock& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

// The PNG's chunk types in their order.
std::vector<std::string> chunkTypes(const ByteBlock& png) {
    std::vector<std::string> types;
    // Starts past the 8-byte PNG signature. Each chunk is a 4-byte big-endian length, a 4-byte
    // type, its data and a 4-byte CRC, so the next chunk starts 12 + length further on: an IHDR of
    // 13 at 8 puts the next chunk at 33. The loop ends once fewer than 12 bytes remain.
    for (size_t at = 8; at + 12 <= png.size();) {
        // Only the top byte is widened to size_t first: a byte of 0x80 or more shifted left by 24
        // would not fit a signed int, while the lower shifts always fit.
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
    // 7 x 5 = 35 pixels, each a different multiple of 0x0A1B2C, so neighbouring pixels differ in
    // every channel.
    for (int i = 0; i < 7 * 5; ++i) pixels.push_back(static_cast<std::uint32_t>(i) * 0x0A1B2C);
    for (const int bits : {1, 4, 8, 16, 24, 32}) {
        std::vector<std::uint32_t> table;
        // Depths of 8 bits or fewer get a full colour table of 1 << bits entries (16 for 4 bits,
        // stepping by 0x010305); deeper pictures get none.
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
    UnwatchedWork unwatched;
    for (const ByteBlock& bmp : stagedPictures()) {
        ASSERT_FALSE(bmp.empty());
        // In a BMP, bytes 28 and 29 are the little-endian bit count of the info header, which
        // begins after the 14-byte file header.
        SCOPED_TRACE(testing::Message() << "bits " << (bmp[28] | bmp[29] << 8));
        const ByteBlock png = pngOfBmp(imaging, bmp, unwatched);
        ASSERT_FALSE(png.empty()) << "no PNG made";
        // The IHDR data starts at 16 (signature 8, length 4, type 4): width 16 to 19, height 20 to
        // 23, then bit depth at 24 and colour type at 25. Depth 8 with type 2 is three 8-bit
        // channels, 24 bits a pixel.
        EXPECT_EQ(png[24], 8) << "bit depth";
        EXPECT_EQ(png[25], 2) << "colour type: RGB";
        for (const std::string& type : chunkTypes(png)) {
            // Each of these chunks tells a viewer to adjust colours, so a viewer that honours it
            // could show pixels other than the staged ones.
            EXPECT_TRUE(type != "gAMA" && type != "cHRM" && type != "sRGB" && type != "iCCP")
                << type;
        }
        const std::optional<test::DecodedPicture> fromPng = test::decodePicture(asText(png));
        const std::optional<test::DecodedPicture> fromBmp = test::decodePicture(asText(bmp));
        ASSERT_TRUE(fromPng.has_value()) << "the PNG does not decode";
        ASSERT_TRUE(fromBmp.has_value()) << "the staged picture does not decode";
        // Both files are decoded and compared pixel by pixel, so the check holds for every staged
        // depth, palette or not.
        EXPECT_EQ(fromPng->width, fromBmp->width);
        EXPECT_EQ(fromPng->height, fromBmp->height);
        EXPECT_EQ(fromPng->bgr, fromBmp->bgr);
    }
}

TEST(PngOfBmp, IsNothingForBytesThatAreNoPicture) {
    ImagingComponent imaging;
    UnwatchedWork unwatched;
    // The two-letter BMP signature with too few bytes behind it, and an empty block, each give an
    // empty PNG.
    EXPECT_TRUE(pngOfBmp(imaging, ByteBlock{'B', 'M', 1, 2, 3}, unwatched).empty());
    EXPECT_TRUE(pngOfBmp(imaging, ByteBlock(), unwatched).empty());
}

// Says yes to the first bands, then no; keeps where each band it was asked about starts.
class BandCounter final : public WorkWatch {
  public:
    explicit BandCounter(std::size_t bandsAllowed) : allowed_(bandsAllowed) {}
    // Records done before answering, so asked also holds the call that said no. With 2 allowed,
    // calls 1 and 2 return true and call 3 returns false.
    bool goOn(std::uint64_t done, std::uint64_t total) override {
        asked.push_back(done);
        EXPECT_EQ(total, 100u) << "progress counts the picture's rows";
        return asked.size() <= allowed_;
    }

    std::vector<std::uint64_t> asked;

  private:
    const std::size_t allowed_;
};

TEST(PngOfBmp, StopsAtTheBandAfterItIsNoLongerWanted) {
    // 1000 x 100 at 24 bits: rows of 3000 bytes, 21 rows to a band of 64 KiB, five bands.
    std::vector<std::uint32_t> rgb(1000 * 100);
    // Multiplying by a large odd constant scatters the pixel values; only the low 32 bits are
    // kept.
    for (std::size_t i = 0; i < rgb.size(); ++i)
        rgb[i] = static_cast<std::uint32_t>(i * 2654435761u);
    const ByteBlock bmp = test::bmp24File(1000, 100, rgb);
    ImagingComponent imaging;

    BandCounter everyBand(5);
    EXPECT_FALSE(pngOfBmp(imaging, bmp, everyBand).empty());
    // Each value is the rows done before a band: 0, 21, 42, 63, 84. The fifth band ends at row
    // 100, holding only 16 rows.
    EXPECT_EQ(everyBand.asked, (std::vector<std::uint64_t>{0, 21, 42, 63, 84}));

    BandCounter twoBands(2);
    EXPECT_TRUE(pngOfBmp(imaging, bmp, twoBands).empty()) << "no PNG of a picture no longer wanted";
    // The third call is answered no, so no fourth call is made and the result is empty.
    EXPECT_EQ(twoBands.asked, (std::vector<std::uint64_t>{0, 21, 42}))
        << "it stops at the first band after the answer changed, and asks no more";
}

// A camera's picture: light and shade across it with fine grain over it.
std::vector<std::uint32_t> photoPixels(std::uint32_t width, std::uint32_t height) {
    std::vector<std::uint32_t> rgb;
    std::uint32_t seed = 7;
    for (std::uint32_t y = 0; y < height; ++y) {
        for (std::uint32_t x = 0; x < width; ++x) {
            // A linear congruential step from a fixed seed, so the grain is the same on every run;
            // grain comes from the higher bits, 0 to 23.
            seed = seed * 1103515245u + 12345u;
            const std::uint32_t grain = (seed >> 16) % 24;
            // Red ramps 0 to 199 across, green 0 to 199 down and blue below 100 along the
            // diagonal. With grain at most 23, a channel peaks at 222 and never carries into the
            // next.
            rgb.push_back((x * 200 / width + grain) << 16 | (y * 200 / height + grain) << 8 |
                          ((x + y) * 100 / (width + height) + grain));
        }
    }
    return rgb;
}

// A screenshot: a flat page with dark strokes of text on it.
std::vector<std::uint32_t> screenshotPixels(std::uint32_t width, std::uint32_t height) {
    std::vector<std::uint32_t> rgb(std::size_t{width} * height, 0xF0F0F0);
    // A dark row every 24 rows from row 20, 16 pixels in from each side. Every fifth run of 7
    // pixels is left light, like gaps between words.
    for (std::uint32_t y = 20; y < height; y += 24) {
        for (std::uint32_t x = 16; x < width - 16; ++x) {
            if ((x / 7) % 5 != 4) rgb[std::size_t{y} * width + x] = 0x202020;
        }
    }
    return rgb;
}

// Each channel's largest difference between two decoded pictures of the same size.
int largestDifference(const test::DecodedPicture& a, const test::DecodedPicture& b) {
    int largest = 0;
    // Compares over the shorter of the two byte runs; the result is the largest absolute
    // difference of any single channel byte.
    for (std::size_t i = 0; i < a.bgr.size() && i < b.bgr.size(); ++i) {
        largest = std::max(largest, std::abs(int{a.bgr[i]} - int{b.bgr[i]}));
    }
    return largest;
}

TEST(WebPictureOf, AJpegForAPhotoAndAPngExactToThePixelForAnythingElse) {
    ImagingComponent imaging;
    UnwatchedWork unwatched;
    const ByteBlock photo = test::bmp24File(640, 480, photoPixels(640, 480));
    const ByteBlock screenshot = test::bmp24File(640, 480, screenshotPixels(640, 480));
    const struct {
        const char* what;
        const ByteBlock& bmp;
        bool fromPhotoFile;
        HtmlPictureCopy::Format format;
    } cases[] = {
        {"a photo", photo, false, HtmlPictureCopy::Format::jpeg},
        {"a screenshot of text", screenshot, false, HtmlPictureCopy::Format::png},
        {"a screenshot from a JPEG file", screenshot, true, HtmlPictureCopy::Format::jpeg},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const HtmlPictureCopy web = htmlPictureCopyOf(imaging, c.bmp, c.fromPhotoFile, unwatched);
        ASSERT_TRUE(web.bytes) << "no copy made";
        EXPECT_EQ(web.format, c.format);
        const std::optional<test::DecodedPicture> shown = test::decodePicture(asText(*web.bytes));
        const std::optional<test::DecodedPicture> staged = test::decodePicture(asText(c.bmp));
        ASSERT_TRUE(shown && staged);
        ASSERT_EQ(shown->width, 640u);
        ASSERT_EQ(shown->height, 480u);
        // A PNG must match the staged pixels exactly; a JPEG may differ by at most 40 in any
        // channel.
        if (c.format == HtmlPictureCopy::Format::png) {
            EXPECT_EQ(shown->bgr, staged->bgr) << "a PNG is exact";
        } else {
            EXPECT_LE(largestDifference(*shown, *staged), 40) << "a JPEG as near as it can be";
        }
    }
    const HtmlPictureCopy photoCopy = htmlPictureCopyOf(imaging, photo, false, unwatched);
    const HtmlPictureCopy photoPng = {
        HtmlPictureCopy::Format::png,
        std::make_shared<const ByteBlock>(pngOfBmp(imaging, photo, unwatched))};
    // The photo's JPEG must be under half the size of the PNG of the same pixels.
    EXPECT_LT(photoCopy.bytes->size() * 2, photoPng.bytes->size())
        << "a photo's JPEG is a fraction of its PNG";
}

}  // namespace
