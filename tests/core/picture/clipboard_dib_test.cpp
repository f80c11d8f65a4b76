// A clipboard's DIB read in each shape programs and Windows put it there, a 32-bit one's alpha
// judged as browsers judge it, and a premultiplied picture laid over white as the staged BMP.
#include "core/picture/clipboard_dib.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "core/picture/banded_work.h"
#include "core/text/byte_reader.h"
#include "core/text/bytes.h"
#include "tests/support/byte_writing.h"

namespace {

using namespace cp;

// Compression codes as they appear in the info header's compression field.
constexpr std::uint32_t kRgb = 0;        // BI_RGB
constexpr std::uint32_t kBitfields = 3;  // BI_BITFIELDS

// Appends value little-endian in its lowest `bytes` bytes; put(out, 1, 2) writes 01 00.
void put(ByteBlock& out, std::uint32_t value, int bytes = 4) {
    test::putLittle(out, value, bytes);
}

void append(ByteBlock& out, const ByteBlock& more) {
    out.insert(out.end(), more.begin(), more.end());
}

// Blue in the lowest byte, so a pixel lies in memory as blue, green, red, alpha.
const ColourMasks kBgra = {0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000};
// Red first in memory, alpha last: the masks a program that keeps RGBA writes.
const ColourMasks kRgba = {0x000000FF, 0x0000FF00, 0x00FF0000, 0xFF000000};

// An info header of headerSize bytes (40, 108 or 124); a V4 or V5 header holds the masks given.
ByteBlock header(std::uint32_t headerSize, std::int32_t width, std::int32_t height,
                 std::uint32_t bits, std::uint32_t compression, const ColourMasks& masks = {},
                 std::uint32_t coloursUsed = 0) {
    // For a 40-byte header, masks are ignored; the BI_BITFIELDS cases put their masks after it
    // with threeMasks instead.
    ByteBlock out;
    put(out, headerSize);
    put(out, static_cast<std::uint32_t>(width));
    // A negative height is stored as its two's complement, which marks the rows as top row first.
    put(out, static_cast<std::uint32_t>(height));
    // One plane.
    put(out, 1, 2);
    put(out, bits, 2);
    put(out, compression);
    for (int i = 0; i < 3; ++i) put(out, 0);  // image size, resolutions
    put(out, coloursUsed);
    // Important colours: 0.
    put(out, 0);
    // V4 and V5 headers keep four masks right after the 40 common bytes.
    if (headerSize > 40) {
        put(out, masks.red);
        put(out, masks.green);
        put(out, masks.blue);
        put(out, masks.alpha);
        // The rest of a V4 or V5 header is zeros, up to 108 or 124 bytes.
        out.resize(headerSize, 0);
    }
    return out;
}

// The 12 bytes of red, green and blue masks that BI_BITFIELDS puts after a header. There is no
// alpha mask here.
ByteBlock threeMasks(const ColourMasks& masks) {
    ByteBlock out;
    put(out, masks.red);
    put(out, masks.green);
    put(out, masks.blue);
    return out;
}

// Pixels of 0xAARRGGBB, each stored in the channel order the masks give.
ByteBlock pixels(const std::vector<std::uint32_t>& argb, const ColourMasks& masks = kBgra) {
    ByteBlock out;
    for (const std::uint32_t colour : argb) {
        // `mask & (0u - mask)` isolates the mask's lowest set bit. The 8-bit channel is shifted
        // left once for each step down to bit 0, so that it starts at that bit. For 0xFF000000 the
        // lowest bit is 0x01000000, which gives 24 shifts. A zero mask leaves the channel out.
        const auto channel = [colour](int shift, std::uint32_t mask) {
            if (mask == 0) return 0u;
            std::uint32_t value = colour >> shift & 0xFF;
            for (std::uint32_t low = mask & (0u - mask); low > 1; low >>= 1) value <<= 1;
            return value;
        };
        // Each pixel is written as 4 bytes, whatever the masks are.
        put(out, channel(16, masks.red) | channel(8, masks.green) | channel(0, masks.blue) |
                     channel(24, masks.alpha));
    }
    return out;
}

ByteBlock joined(std::initializer_list<ByteBlock> parts) {
    ByteBlock out;
    for (const ByteBlock& part : parts) append(out, part);
    return out;
}

// The view expected from a case. colourAt equals rowsAt when there is no table; both are still
// compared as addresses.
struct Described {
    std::uint32_t width;
    std::uint32_t height;
    bool topRowFirst;
    std::uint32_t bits;
    std::uint32_t colourCount;
    std::size_t colourAt;  // where the table starts in the block, and the rows
    std::size_t rowsAt;
    ColourMasks masks;
};

struct ShapeCase {
    const char* what;
    ByteBlock block;
    Described described;
};

TEST(ReadClipboardDib, FindsTheMasksTheTableAndTheRowsOfEachShape) {
    // The case with a three-entry table has its masks at 40 and its table at 52, so its rows start
    // at 52 + 12 = 64. In the "rows begin with the masks' bytes" case, width 4 gives a 16-byte
    // row, and 124 + 12 + 4 = 140 = 124 + 16. The masks cannot be a repetition and still leave a
    // whole row, so their bytes are read as pixels from 124. In the 24-bit case, one 3-byte pixel
    // pads to a 4-byte row, and the four bytes past the rows are ignored.
    const ColourMasks k565 = {0xF800, 0x07E0, 0x001F, 0};
    const ByteBlock twoByTwo = pixels({0xFF112233, 0xFF445566, 0xFF778899, 0xFFAABBCC});
    const ShapeCase cases[] = {
        {"40 bytes, BI_RGB at 32 bits: blue, green, red and alpha in memory order",
         joined({header(40, 2, 2, 32, kRgb), twoByTwo}),
         {2, 2, false, 32, 0, 40, 40, kBgra}},
        {"40 bytes, BI_RGB at 24 bits, top row first, the block rounded up by four bytes",
         joined({header(40, 1, -2, 24, kRgb), ByteBlock(8, 7), ByteBlock(4, 0)}),
         {1, 2, true, 24, 0, 40, 40, {0xFF0000, 0x00FF00, 0x0000FF, 0}}},
        {"40 bytes, BI_BITFIELDS at 32 bits: RGBA masks after the header, alpha the byte left",
         joined({header(40, 2, 2, 32, kBitfields), threeMasks(kRgba), twoByTwo}),
         {2, 2, false, 32, 0, 52, 52, kRgba}},
        {"40 bytes, BI_BITFIELDS at 16 bits in 5-6-5: no alpha",
         joined({header(40, 2, 1, 16, kBitfields), threeMasks(k565), ByteBlock(4, 1)}),
         {2, 1, false, 16, 0, 52, 52, k565}},
        {"40 bytes, BI_BITFIELDS at 32 bits with a table of three entries after the masks",
         joined({header(40, 1, 1, 32, kBitfields, {}, 3), threeMasks(kBgra), ByteBlock(12, 9),
                 ByteBlock(4, 1)}),
         {1, 1, false, 32, 3, 52, 64, kBgra}},
        {"V4, BI_BITFIELDS: the masks in the header",
         joined({header(108, 2, 2, 32, kBitfields, kRgba), twoByTwo}),
         {2, 2, false, 32, 0, 108, 108, kRgba}},
        {"V5, BI_BITFIELDS as a program writes it: the rows right after the header",
         joined({header(124, 2, -2, 32, kBitfields, kBgra), twoByTwo}),
         {2, 2, true, 32, 0, 124, 124, kBgra}},
        {"V5, BI_BITFIELDS as Windows makes it: the masks once more, then the rows",
         joined({header(124, 2, 2, 32, kBitfields, kBgra), threeMasks(kBgra), twoByTwo}),
         {2, 2, false, 32, 0, 136, 136, kBgra}},
        {"V5 whose rows begin with the masks' bytes, the block ending with its rows",
         joined({header(124, 4, 1, 32, kBitfields, kBgra), threeMasks(kBgra), ByteBlock(4, 5)}),
         {4, 1, false, 32, 0, 124, 124, kBgra}},
        {"V5 followed by other masks than its own: no repetition",
         joined({header(124, 1, 1, 32, kBitfields, kBgra), threeMasks(kRgba), ByteBlock(4, 5)}),
         {1, 1, false, 32, 0, 124, 124, kBgra}},
        {"V5, BI_RGB: the header's masks mean nothing",
         joined({header(124, 2, 2, 32, kRgb, kRgba), twoByTwo}),
         {2, 2, false, 32, 0, 124, 124, kBgra}},
        {"8 bits with a table of the two entries biClrUsed gives",
         joined({header(40, 3, 1, 8, kRgb, {}, 2), ByteBlock(8, 0x40), ByteBlock(4, 1)}),
         {3, 1, false, 8, 2, 40, 48, {}}},
        {"1 bit with the depth's full table",
         joined({header(40, 5, 1, 1, kRgb), ByteBlock(12, 0)}),
         {5, 1, false, 1, 2, 40, 48, {}}},
    };
    for (const ShapeCase& c : cases) {
        const std::optional<ClipboardDib> dib = readClipboardDib(ByteReader(c.block));
        ASSERT_TRUE(dib.has_value()) << c.what;
        const BmpView& picture = dib->picture;
        const Described& d = c.described;
        EXPECT_EQ(picture.width, d.width) << c.what;
        EXPECT_EQ(picture.height, d.height) << c.what;
        EXPECT_EQ(picture.topRowFirst, d.topRowFirst) << c.what;
        EXPECT_EQ(picture.bitsPerPixel, d.bits) << c.what;
        EXPECT_EQ(picture.colourCount, d.colourCount) << c.what;
        // The table and the rows are compared by address, so the view must point into the given
        // block at exactly these offsets.
        EXPECT_EQ(picture.colours.data(), c.block.data() + d.colourAt) << c.what;
        EXPECT_EQ(picture.rows.data(), c.block.data() + d.rowsAt) << c.what;
        EXPECT_EQ(picture.rows.size(), picture.stride * d.height) << c.what;
        const ColourMasks& m = dib->masks;
        EXPECT_EQ(
            std::vector<std::uint32_t>({m.red, m.green, m.blue, m.alpha}),
            std::vector<std::uint32_t>({d.masks.red, d.masks.green, d.masks.blue, d.masks.alpha}))
            << c.what;
    }
}

// The size, the planes and the table are checked as the staged BMP's are (BmpView's tests).
TEST(ReadClipboardDib, RefusesWhatIsNoDibOfTheClipboardOrEndsBeforeItsLastRow) {
    // A V5 header, 2 by 2 at 32 bits, with the masks repeated and 16 bytes of rows: 124 + 12 + 16
    // = 152 bytes. Windows makes this shape.
    const ByteBlock whole =
        joined({header(124, 2, 2, 32, kBitfields, kBgra), threeMasks(kBgra), ByteBlock(16, 0)});
    // Each change writes one header field: a label, an offset, a value and a width in bytes.
    // Offset 0 is the header size, 8 the height, 14 the bit count and 16 the compression.
    const test::FieldChange changes[] = {
        {"a core header of 12 bytes", 0, 12, 4},
        {"a V3 header of 56 bytes", 0, 56, 4},
        {"a header of 200 bytes", 0, 200, 4},
        {"a height of more rows than the block holds", 8, 4, 4},
        {"no depth (a JPEG or PNG inside)", 14, 0, 2},
        {"BI_BITFIELDS at 24 bits", 14, 24, 2},
        {"BI_BITFIELDS at 8 bits", 14, 8, 2},
        {"compressed (BI_RLE8)", 16, 1, 4},
        {"BI_ALPHABITFIELDS", 16, 6, 4},
    };
    // The unchanged block is read, so each refusal below comes from its one changed field.
    ASSERT_TRUE(readClipboardDib(ByteReader(whole)).has_value());
    for (const test::FieldChange& c : changes) {
        EXPECT_FALSE(readClipboardDib(ByteReader(test::changed(whole, c))).has_value()) << c.what;
    }
    // Cut short, it is read without the masks repeated, down to a block that holds the rows
    // after the header only; any shorter, nothing.
    const ByteBlock withMasksAfter = whole;
    const std::optional<ClipboardDib> full = readClipboardDib(ByteReader(withMasksAfter));
    // Whole, the repeated masks are skipped: 124 + 12 = 136.
    EXPECT_EQ(full->picture.rows.data(), withMasksAfter.data() + 136);
    // From 140 to 151 bytes there is no room for the masks and the rows together, so the rows are
    // read from 124 and the masks' bytes become pixels.
    for (std::size_t size = 124 + 16; size < whole.size(); ++size) {
        const ByteBlock cut(whole.begin(), whole.begin() + size);
        const std::optional<ClipboardDib> dib = readClipboardDib(ByteReader(cut));
        ASSERT_TRUE(dib.has_value()) << "cut to " << size;
        EXPECT_EQ(dib->picture.rows.data(), cut.data() + 124) << "cut to " << size;
    }
    // Below 124 + 16 = 140 bytes, even the rows right after the header do not fit.
    for (std::size_t size = 0; size < 124 + 16; ++size) {
        const ByteBlock cut(whole.begin(), whole.begin() + size);
        EXPECT_FALSE(readClipboardDib(ByteReader(cut)).has_value()) << "cut to " << size;
    }
}

// The picture browsers copy: red, red, blue (0, 0, 200) half-transparent (alpha 128) and a
// transparent pixel; below them the same four the other way round. Premultiplied, the blue is
// 200 * 128 / 255 = 100.
const std::vector<std::uint32_t> kBrowserPicture = {
    0xFFFF0000, 0xFFFF0000, 0x80000064, 0x00000000,  // the top row
    0x00000000, 0x80000064, 0xFFFF0000, 0xFFFF0000,
};

// A 40-byte BI_RGB DIB of 32-bit pixels (0xAARRGGBB), top row first.
ByteBlock topDownDib(std::int32_t width, const std::vector<std::uint32_t>& argb) {
    // The pixel count over the width gives the rows; the negative height marks them as top row
    // first.
    const auto height = static_cast<std::int32_t>(argb.size()) / width;
    return joined({header(40, width, -height, 32, kRgb), pixels(argb)});
}

struct AlphaCase {
    const char* what;
    ByteBlock block;
    DibAlpha expected;
};

TEST(JudgeAlpha, TakesTheColoursAsPremultipliedOnlyWhenBrowsersWould) {
    // Every alpha at 255, or every alpha at 0, leaves the alpha meaningless, even when every pixel
    // is black. Any channel above its pixel's alpha (0x81 over 0x80) does the same. Otherwise the
    // pixels count as premultiplied. The masks decide where alpha lies. A zero alpha mask, ten-bit
    // masks, or 24 bits make the alpha meaningless. The ten-bit case writes its pixels through
    // kBgra.
    const AlphaCase cases[] = {
        {"a browser's picture", topDownDib(4, kBrowserPicture), DibAlpha::premultiplied},
        {"every alpha 255: an opaque screenshot", topDownDib(2, {0xFF102030, 0xFFFFFFFF}),
         DibAlpha::meaningless},
        {"every alpha 0 under colours", topDownDib(2, {0x00102030, 0x00FFFFFF}),
         DibAlpha::meaningless},
        {"every alpha 0, every pixel black", topDownDib(2, {0, 0}), DibAlpha::meaningless},
        {"only transparent and opaque pixels", topDownDib(2, {0x00000000, 0xFF808080}),
         DibAlpha::premultiplied},
        {"red one above its alpha", topDownDib(2, {0x80810000, 0x00000000}), DibAlpha::meaningless},
        {"green one above its alpha", topDownDib(2, {0x80008100, 0x00000000}),
         DibAlpha::meaningless},
        {"blue one above its alpha", topDownDib(2, {0x80000081, 0x00000000}),
         DibAlpha::meaningless},
        {"every colour at its alpha", topDownDib(2, {0x80808080, 0x00000000}),
         DibAlpha::premultiplied},
        {"RGBA through the masks of a V5 header that Windows repeated",
         joined({header(124, 4, 2, 32, kBitfields, kRgba), threeMasks(kRgba),
                 pixels(kBrowserPicture, kRgba)}),
         DibAlpha::premultiplied},
        {"alpha first in memory through a 40-byte header's masks",
         joined({header(40, 4, 2, 32, kBitfields), threeMasks({0xFF00, 0xFF0000, 0xFF000000}),
                 pixels(kBrowserPicture, {0xFF00, 0xFF0000, 0xFF000000, 0xFF})}),
         DibAlpha::premultiplied},
        {"a V5 header whose alpha mask is 0",
         joined({header(124, 4, 2, 32, kBitfields, {0xFF0000, 0xFF00, 0xFF, 0}),
                 pixels(kBrowserPicture)}),
         DibAlpha::meaningless},
        {"masks of ten bits",
         joined(
             {header(124, 4, 2, 32, kBitfields, {0x3FF00000, 0x000FFC00, 0x000003FF, 0xC0000000}),
              pixels(kBrowserPicture)}),
         DibAlpha::meaningless},
        {"24 bits", joined({header(40, 1, 1, 24, kRgb), ByteBlock(4, 0)}), DibAlpha::meaningless},
    };
    for (const AlphaCase& c : cases) {
        const std::optional<ClipboardDib> dib = readClipboardDib(ByteReader(c.block));
        ASSERT_TRUE(dib.has_value()) << c.what;
        EXPECT_EQ(judgeAlpha(*dib), c.expected) << c.what;
    }
}

// The staged BMP's bytes written out: its headers, then rows of 24-bit pixels (0xRRGGBB),
// bottom row first, each padded with zeros to four bytes.
ByteBlock stagedBmp(std::uint32_t width, const std::vector<std::vector<std::uint32_t>>& bottomUp) {
    // Each 3-byte pixel row is rounded up to four bytes: width 1 gives 4, width 4 gives 12.
    const std::uint32_t stride = (3 * width + 3) / 4 * 4;
    const auto height = static_cast<std::uint32_t>(bottomUp.size());
    ByteBlock file = {'B', 'M'};
    // The file size is 54 plus the rows: a 14-byte file header and a 40-byte info header.
    put(file, 54 + stride * height);
    put(file, 0);
    // The pixels start at byte 54.
    put(file, 54);
    // A positive height: bottom row first.
    append(file, header(40, static_cast<std::int32_t>(width), static_cast<std::int32_t>(height), 24,
                        kRgb));
    for (const std::vector<std::uint32_t>& row : bottomUp) {
        for (const std::uint32_t colour : row) {
            // 0xRRGGBB written little-endian in three bytes lies in memory as blue, green, red.
            put(file, colour, 3);
        }
        file.resize(file.size() + stride - 3 * width, 0);
    }
    return file;
}

ByteBlock staged(const ByteBlock& block) {
    const std::optional<ClipboardDib> dib = readClipboardDib(ByteReader(block));
    // An unreadable block gives an empty result, just as a refused staging does.
    if (!dib) return {};
    UnwatchedWork watch;
    return stagedOverWhite(*dib, watch);
}

TEST(StagedOverWhite, AddsTheWhiteEachPixelLetsThrough) {
    // Over white: 0 + (255 - 128) = 127 for red and green, 100 + 127 = 227 for blue.
    const ByteBlock expected = stagedBmp(
        4, {{0xFFFFFF, 0x7F7FE3, 0xFF0000, 0xFF0000}, {0xFF0000, 0xFF0000, 0x7F7FE3, 0xFFFFFF}});
    // A transparent pixel becomes white (0xFFFFFF), and an opaque red stays 0xFF0000.
    EXPECT_EQ(staged(topDownDib(4, kBrowserPicture)), expected) << "40 bytes, BI_RGB, top down";

    // The two rows are swapped, so that this bottom-up DIB shows the same picture as the top-down
    // one above.
    std::vector<std::uint32_t> bottomUp(kBrowserPicture.begin() + 4, kBrowserPicture.end());
    bottomUp.insert(bottomUp.end(), kBrowserPicture.begin(), kBrowserPicture.begin() + 4);
    EXPECT_EQ(staged(joined({header(124, 4, 2, 32, kBitfields, kRgba), threeMasks(kRgba),
                             pixels(bottomUp, kRgba)})),
              expected)
        << "V5 with the masks repeated, RGBA, bottom up";

    // 0x20 + (255 - 64) = 223 = 0xDF for each channel of the top pixel. Under alpha 0xC0, 255 -
    // 192 = 63 is added: 0xC0 + 63 = 0xFF, 0x80 + 63 = 0xBF, 0x40 + 63 = 0x7F. Each 3-byte row
    // takes one byte of padding.
    EXPECT_EQ(staged(topDownDib(1, {0x40202020, 0x80000000, 0xC0C08040})),
              stagedBmp(1, {{0xFFBF7F}, {0x7F7F7F}, {0xDFDFDF}}))
        << "a column: each row padded with zeros";
}

TEST(StagedOverWhite, GivesNothingForAPictureItCannotStage) {
    EXPECT_TRUE(staged(joined({header(40, 1, 1, 24, kRgb), ByteBlock(4, 0)})).empty())
        << "24 bits: no alpha";
    EXPECT_TRUE(staged(joined({header(124, 4, 2, 32, kBitfields, {0xFF0000, 0xFF00, 0xFF, 0}),
                               pixels(kBrowserPicture)}))
                    .empty())
        << "a V5 header without an alpha mask";

    // Rows of 3 * (2^31 - 1) bytes: a file past the 4 GiB its header can say. The rows are
    // never read.
    ClipboardDib wide;
    // The picture has no rows or table; only the width, height, depth and masks are set, so an
    // empty result has to come from the size alone.
    wide.picture.width = 0x7FFFFFFF;
    wide.picture.height = 3;
    wide.picture.bitsPerPixel = 32;
    wide.masks = kBgra;
    UnwatchedWork watch;
    EXPECT_TRUE(stagedOverWhite(wide, watch).empty());
}

// Says go on until the band that begins at stopAt, and keeps what it was asked.
class BandWatch final : public WorkWatch {
  public:
    explicit BandWatch(std::uint64_t stopAt) : stopAt_(stopAt) {}
    // Records each (done, total) pair, then says go on only while done is below stopAt_.
    bool goOn(std::uint64_t done, std::uint64_t total) override {
        asked.emplace_back(done, total);
        return done < stopAt_;
    }
    std::vector<std::pair<std::uint64_t, std::uint64_t>> asked;

  private:
    std::uint64_t stopAt_;
};

TEST(StagedOverWhite, AsksTheWatchBeforeEachBandAndStopsWhenToldTo) {
    // 1024 pixels a row are 3072 bytes staged: 21 rows make a band of about 64 KiB, so 50 rows
    // are three bands.
    const std::vector<std::uint32_t> argb(1024 * 50, 0x80404040);
    const ByteBlock block = topDownDib(1024, argb);
    const std::optional<ClipboardDib> dib = readClipboardDib(ByteReader(block));
    ASSERT_TRUE(dib.has_value());
    using Asked = std::vector<std::pair<std::uint64_t, std::uint64_t>>;

    BandWatch toTheEnd(50);
    const ByteBlock file = stagedOverWhite(*dib, toTheEnd);
    // Bands begin at rows 0, 21 and 42 of 50, and the watch is asked before each one.
    EXPECT_EQ(toTheEnd.asked, Asked({{0, 50}, {21, 50}, {42, 50}}));
    // 54 + 3072 * 50 = 153654 bytes. 3072 is a multiple of four, so the rows take no padding.
    ASSERT_EQ(file.size(), 54u + 3072 * 50);
    // Every channel 64 + 127: the bottom row, staged in the last band, and the top row.
    EXPECT_EQ(file[54], 0xBF);
    EXPECT_EQ(file.back(), 0xBF);

    BandWatch atTheLastBand(42);
    // The third ask (42, 50) is answered no, so nothing is given, though two bands were already
    // staged.
    EXPECT_TRUE(stagedOverWhite(*dib, atTheLastBand).empty());
    EXPECT_EQ(atTheLastBand.asked.size(), 3u);
    BandWatch atOnce(0);
    // Told to stop at the first ask, before any band.
    EXPECT_TRUE(stagedOverWhite(*dib, atOnce).empty());
    EXPECT_EQ(atOnce.asked, Asked({{0, 50}}));
}

}  // namespace
