// The staged picture's bytes checked and read as the screen shows them, the smaller copy the box
// paints a large one from, and a PNG's chunks that would show its pixels with other colours
// taken out.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/picture/bmp_file.h"
#include "core/picture/bmp_pixels.h"
#include "core/picture/picture_preview.h"
#include "core/picture/png_chunks.h"
#include "core/text/byte_reader.h"
#include "tests/support/byte_writing.h"

namespace {

using namespace cp;

void put(ByteBlock& out, std::uint32_t value, int bytes) {
    test::putLittle(out, value, bytes);
}

// A BMP of the tool's layout: the headers, the colour table (0xRRGGBB) and the rows as given,
// bottom row first unless the height is negative; biClrUsed as given.
ByteBlock bmpFile(std::int32_t width, std::int32_t height, std::uint16_t bits,
                  const std::vector<std::uint32_t>& colours, const ByteBlock& rows,
                  std::uint32_t coloursUsed = 0) {
    ByteBlock file = {'B', 'M'};
    const std::uint32_t rowsAt = 54 + 4 * static_cast<std::uint32_t>(colours.size());
    put(file, rowsAt + static_cast<std::uint32_t>(rows.size()), 4);
    put(file, 0, 4);
    put(file, rowsAt, 4);
    put(file, 40, 4);
    put(file, static_cast<std::uint32_t>(width), 4);
    put(file, static_cast<std::uint32_t>(height), 4);
    put(file, 1, 2);
    put(file, bits, 2);
    for (int i = 0; i < 4; ++i) put(file, 0, 4);
    put(file, coloursUsed, 4);
    put(file, 0, 4);
    for (const std::uint32_t colour : colours) put(file, colour, 4);  // blue, green, red, 0
    file.insert(file.end(), rows.begin(), rows.end());
    return file;
}

// Each row as 0xRRGGBB values, top row first.
std::vector<std::vector<std::uint32_t>> shown(const ByteBlock& file) {
    const std::optional<BmpPixels> pixels = BmpPixels::of(file);
    if (!pixels) return {};
    std::vector<std::vector<std::uint32_t>> rows;
    std::vector<unsigned char> bgr(3 * pixels->width());
    for (std::uint32_t y = 0; y < pixels->height(); ++y) {
        pixels->rowAsBgr(y, bgr.data());
        rows.emplace_back();
        for (std::uint32_t x = 0; x < pixels->width(); ++x) {
            rows.back().push_back(std::uint32_t{bgr[3 * x + 2]} << 16 | bgr[3 * x + 1] << 8 |
                                  bgr[3 * x]);
        }
    }
    return rows;
}

using Rows = std::vector<std::vector<std::uint32_t>>;

TEST(BmpPixels, ReadsEachDepthAsTheScreenShowsIt) {
    struct DepthCase {
        const char* what;
        ByteBlock file;
        Rows rows;
    };
    const DepthCase cases[] = {
        {"1 bit, the leftmost pixel in the highest bit, rows padded to four bytes",
         bmpFile(3, 2, 1, {0x000000, 0xFFFFFF}, {0xA0, 0, 0, 0, 0x40, 0, 0, 0}),
         {{0x000000, 0xFFFFFF, 0x000000}, {0xFFFFFF, 0x000000, 0xFFFFFF}}},
        {"4 bits, the leftmost pixel in the high half of its byte, through 16 different colours",
         bmpFile(5, 1, 4,
                 {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0x808080,
                  0xC0C0C0, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF},
                 {0x1E, 0x9C, 0x70, 0}),
         {{0x800000, 0x00FFFF, 0xFF0000, 0x0000FF, 0x808080}}},
        {"8 bits through the colour table",
         bmpFile(2, 1, 8,
                 [] {
                     std::vector<std::uint32_t> table(256, 0);
                     table[7] = 0x336699;
                     table[200] = 0xCC0011;
                     return table;
                 }(),
                 {7, 200, 0, 0}),
         {{0x336699, 0xCC0011}}},
        {"16 bits of 5-5-5, each channel widened",
         bmpFile(2, 1, 16, {}, {0x1F, 0x00, 0x00, 0x7C}),
         {{0x0000FF, 0xFF0000}}},
        {"24 bits, bottom row first",
         bmpFile(1, 2, 24, {}, {0x01, 0x02, 0x03, 0, 0x04, 0x05, 0x06, 0}),
         {{0x060504}, {0x030201}}},
        {"32 bits, the fourth byte no colour, top row first",
         bmpFile(2, -1, 32, {}, {0x10, 0x20, 0x30, 0xFF, 0x40, 0x50, 0x60, 0x00}),
         {{0x302010, 0x605040}}},
    };
    for (const DepthCase& c : cases) EXPECT_EQ(shown(c.file), c.rows) << c.what;
}

// The box draws what GDI draws of a table shorter than the depth's; its PNG must hold the same.
TEST(BmpPixels, ReadsAColourTableOfTheEntriesItSaysItHolds) {
    const ByteBlock file = bmpFile(3, 1, 8, {0x112233, 0x445566}, {1, 0, 200, 0}, 2);
    EXPECT_EQ(shown(file), Rows({{0x445566, 0x112233, 0x000000}}))
        << "an index past the table's entries is black";
}

TEST(BmpPixels, RefusesOtherLayoutsAndFilesCutOff) {
    const ByteBlock whole = bmpFile(1, 2, 24, {}, ByteBlock(8, 0));
    ByteBlock compressed = whole;
    compressed[30] = 1;  // BI_RLE8
    ByteBlock depth = whole;
    depth[28] = 2;
    const ByteBlock cases[] = {ByteBlock(whole.begin(), whole.end() - 1), compressed, depth,
                               ByteBlock{'B', 'M'}};
    for (const ByteBlock& file : cases) EXPECT_FALSE(BmpPixels::of(file).has_value());
}

TEST(BmpView, FindsTheTableAndTheRowsWhereTheHeadersPutThem) {
    // 5 x 2 at 4 bits: 3 bytes of pixels a row, 4 with the padding. A table of three entries,
    // then two bytes that are neither table nor rows, the rows, and a byte after them.
    ByteBlock file = bmpFile(5, -2, 4, {0x010203, 0x040506, 0x070809}, ByteBlock(8, 0x11), 3);
    file.insert(file.begin() + 66, {0xEE, 0xEE});
    file[10] = 68;  // bfOffBits
    file.push_back(0xEE);
    const std::optional<BmpView> view = viewBmp(ByteReader(file));
    ASSERT_TRUE(view.has_value());
    EXPECT_EQ(view->width, 5u);
    EXPECT_EQ(view->height, 2u);
    EXPECT_TRUE(view->topRowFirst);
    EXPECT_EQ(view->bitsPerPixel, 4u);
    EXPECT_EQ(view->colourCount, 3u);
    EXPECT_EQ(view->stride, 4u);
    EXPECT_EQ(view->colours.data(), file.data() + 54);
    EXPECT_EQ(view->colours.size(), 12u);
    EXPECT_EQ(view->rows.data(), file.data() + 68);
    EXPECT_EQ(view->rows.size(), 8u);
    EXPECT_EQ(view->shownRow(0)->data(), file.data() + 68) << "top row first";
    EXPECT_EQ(view->shownRow(1)->data(), file.data() + 72);
    EXPECT_FALSE(view->shownRow(2).has_value());

    const ByteBlock bottomUp = bmpFile(1, 3, 24, {}, ByteBlock(12, 0));
    const std::optional<BmpView> upward = viewBmp(ByteReader(bottomUp));
    ASSERT_TRUE(upward.has_value());
    EXPECT_EQ(upward->shownRow(0)->data(), bottomUp.data() + 54 + 8) << "the top row last";
    EXPECT_EQ(upward->colourCount, 0u);
}

TEST(BmpView, TakesTheHeadersTheToolWritesWithTheirRowsAfterThem) {
    ByteBlock file;
    bmp::appendFileHeader(file, 54 + 2 * 8, 54);
    bmp::appendInfoHeader(file, 2, 2, 24);
    file.resize(file.size() + 2 * 8, 0x11);
    ASSERT_EQ(file, bmpFile(2, 2, 24, {}, ByteBlock(2 * 8, 0x11)))
        << "the headers of the staged layout, 54 bytes, then the rows";
    const std::optional<BmpView> view = viewBmp(ByteReader(file));
    ASSERT_TRUE(view.has_value());
    EXPECT_EQ(view->rows.data(), file.data() + 54);
    EXPECT_FALSE(view->topRowFirst);
}

TEST(BmpView, RefusesWhatIsNotTheStagedLayoutOrRunsPastTheBytes) {
    const ByteBlock whole = bmpFile(2, 2, 8, std::vector<std::uint32_t>(256, 0), ByteBlock(8, 0));
    const test::FieldChange changes[] = {
        {"no BM", 0, 'B' | 'A' << 8, 2},
        {"rows beginning inside the table", 10, 54 + 4 * 255, 4},
        {"rows beginning one byte too late", 10, 54 + 4 * 256 + 1, 4},
        {"rows beginning past the end", 10, 0xFFFFFFF0u, 4},
        {"another info header", 14, 108, 4},
        {"no width", 18, 0, 4},
        {"a negative width", 18, 0xFFFFFFFEu, 4},
        {"no height", 22, 0, 4},
        {"a height of -2^31", 22, 0x80000000u, 4},
        {"a height one row more than the bytes hold", 22, 3, 4},
        {"two planes", 26, 2, 2},
        {"2 bits, a depth the tool never stages", 28, 2, 2},
        {"compressed (BI_RLE8)", 30, 1, 4},
        {"a table of 257 entries", 46, 257, 4},
    };
    ASSERT_TRUE(viewBmp(ByteReader(whole)).has_value());
    for (const test::FieldChange& c : changes) {
        EXPECT_FALSE(viewBmp(ByteReader(test::changed(whole, c))).has_value()) << c.what;
    }
    for (std::size_t size = 0; size < whole.size(); ++size) {
        EXPECT_FALSE(viewBmp(ByteReader(whole.data(), size)).has_value()) << "cut to " << size;
    }
}

ByteBlock chunk(const std::string& type, const std::string& data) {
    ByteBlock out;
    test::putBig(out, data.size());
    out.insert(out.end(), type.begin(), type.end());
    out.insert(out.end(), data.begin(), data.end());
    out.insert(out.end(), {0xC1, 0xC2, 0xC3, 0xC4});  // a CRC, kept as it is
    return out;
}

ByteBlock joined(std::initializer_list<ByteBlock> parts) {
    ByteBlock out = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    for (const ByteBlock& part : parts) out.insert(out.end(), part.begin(), part.end());
    return out;
}

TEST(DropColourChunks, TakesOutWhatChangesHowThePixelsShowAndKeepsTheRest) {
    const ByteBlock header = chunk("IHDR", std::string(13, '\1'));
    const ByteBlock data = chunk("IDAT", "pixels");
    const ByteBlock end = chunk("IEND", "");
    const ByteBlock size = chunk("pHYs", std::string(9, '\2'));
    ByteBlock png = joined({header, chunk("gAMA", "gama"), chunk("cHRM", std::string(32, '\3')),
                            chunk("sRGB", "\1"), chunk("iCCP", "profile"), size, data, end});
    EXPECT_TRUE(dropColourChunks(png));
    EXPECT_EQ(png, joined({header, size, data, end}));

    ByteBlock broken = joined({header, data});
    broken.resize(broken.size() - 3);
    const ByteBlock before = broken;
    EXPECT_FALSE(dropColourChunks(broken));
    EXPECT_EQ(broken, before);
    ByteBlock notPng = {'G', 'I', 'F', '8', '9', 'a', 0, 0};
    EXPECT_FALSE(dropColourChunks(notPng));
}

// A 24-bit picture whose pixels (0xRRGGBB, top row first) are given row by row.
ByteBlock picture24(const std::vector<std::vector<std::uint32_t>>& pixels) {
    const auto width = static_cast<std::uint32_t>(pixels[0].size());
    ByteBlock rows;
    for (auto row = pixels.rbegin(); row != pixels.rend(); ++row) {
        for (const std::uint32_t pixel : *row) put(rows, pixel, 3);
        rows.resize(rows.size() + (4 - 3 * width % 4) % 4, 0);
    }
    return bmpFile(static_cast<std::int32_t>(width), static_cast<std::int32_t>(pixels.size()), 24,
                   {}, rows);
}

class StopAfter final : public WorkWatch {
  public:
    explicit StopAfter(int bands) : left_(bands) {}
    bool goOn(std::uint64_t, std::uint64_t) override { return left_-- > 0; }

  private:
    int left_;
};

TEST(PicturePreview, IsEachBlockOfPixelsAveragedWithTheProportionsKept) {
    // 4 x 2 into a side of 2: each pixel of the 2 x 1 preview is the mean of a 2 x 2 block,
    // rounded to the nearest.
    const ByteBlock picture = picture24(
        {{0x000000, 0x0A1420, 0xFF0000, 0xFF0000}, {0x030507, 0x020202, 0x0000FF, 0x00FF01}});
    UnwatchedWork unwatched;
    const ByteBlock preview = previewOf(*BmpPixels::of(picture), 2, unwatched);
    EXPECT_EQ(shown(preview), (std::vector<std::vector<std::uint32_t>>{{0x04070A, 0x804040}}));
    EXPECT_EQ(preview.size(), 54u + 8) << "one row of two pixels, padded to 8 bytes";

    // 3000 x 1000 into 1024: 1024 x 341.
    const ByteBlock wide = picture24(
        std::vector<std::vector<std::uint32_t>>(1000, std::vector<std::uint32_t>(3000, 0x336699)));
    const std::optional<BmpPixels> scaled =
        BmpPixels::of(previewOf(*BmpPixels::of(wide), 1024, unwatched));
    ASSERT_TRUE(scaled.has_value());
    EXPECT_EQ(scaled->width(), 1024u);
    EXPECT_EQ(scaled->height(), 341u);
}

TEST(PicturePreview, IsNothingForAPictureThatFitsOrWorkThatStops) {
    const ByteBlock small = picture24({{0x112233, 0x445566}});
    UnwatchedWork unwatched;
    EXPECT_TRUE(previewOf(*BmpPixels::of(small), 2, unwatched).empty());
    const ByteBlock wide = picture24(
        std::vector<std::vector<std::uint32_t>>(1000, std::vector<std::uint32_t>(3000, 0x336699)));
    StopAfter none(0);
    EXPECT_TRUE(previewOf(*BmpPixels::of(wide), 1024, none).empty());
}

}  // namespace
