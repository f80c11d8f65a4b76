// What the tool reads from a picture file's bytes before any pixel is decoded: the size its
// header claims, a JPEG's EXIF orientation and whether its data runs whole to its end, and where
// each stored pixel shows once the picture is turned as the orientation says.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/picture/jpeg_facts.h"
#include "core/picture/picture_header.h"
#include "core/picture/picture_turn.h"
#include "tests/support/byte_writing.h"

namespace {

using namespace cp;

using Bytes = std::vector<unsigned char>;

Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A segment: its marker and its length (which counts itself) before the payload.
Bytes segment(unsigned char marker, const Bytes& payload) {
    const std::size_t length = payload.size() + 2;
    return Bytes{0xFF, marker, static_cast<unsigned char>(length >> 8),
                 static_cast<unsigned char>(length & 0xFF)} +
           payload;
}

// An EXIF block whose first directory holds one entry: tag, type and a value in the first two
// bytes of the entry's value field, in the given byte order.
Bytes exif(bool littleEndian, std::uint16_t tag, std::uint16_t type, std::uint16_t value) {
    const auto two = [&](std::uint16_t v) {
        return littleEndian
                   ? Bytes{static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8)}
                   : Bytes{static_cast<unsigned char>(v >> 8), static_cast<unsigned char>(v)};
    };
    const Bytes order = littleEndian ? Bytes{'I', 'I'} : Bytes{'M', 'M'};
    const Bytes firstDirectory = littleEndian ? Bytes{8, 0, 0, 0} : Bytes{0, 0, 0, 8};
    return Bytes{'E', 'x', 'i', 'f', 0, 0} + order + two(42) + firstDirectory + two(1) + two(tag) +
           two(type) + Bytes{0, 0, 0, 1} + two(value) + Bytes{0, 0} + Bytes{0, 0, 0, 0};
}

const Bytes kStart = {0xFF, 0xD8};
const Bytes kEnd = {0xFF, 0xD9};
// A scan: its header, then compressed data with a stuffed 0xFF and a restart marker in it.
const Bytes kScan =
    segment(0xDA, {1, 1, 0, 0, 63, 0}) + Bytes{0x12, 0xFF, 0x00, 0x34, 0xFF, 0xD0, 0x56};
const Bytes kTables = segment(0xDB, Bytes(65, 1));

struct FactsCase {
    const char* what;
    Bytes file;
    bool isJpeg;
    bool whole;
    int orientation;
};

TEST(JpegFacts, TellWhetherTheDataRunsWholeAndHowThePhotoIsTurned) {
    const Bytes scanCutOff(kScan.begin(), kScan.end() - 2);
    const FactsCase cases[] = {
        {"no EXIF block", kStart + kTables + kScan + kEnd, true, true, 1},
        {"turned a quarter clockwise, little-endian",
         kStart + segment(0xE1, exif(true, 274, 3, 6)) + kTables + kScan + kEnd, true, true, 6},
        {"turned a quarter anticlockwise, big-endian",
         kStart + segment(0xE1, exif(false, 274, 3, 8)) + kTables + kScan + kEnd, true, true, 8},
        {"an orientation out of range",
         kStart + segment(0xE1, exif(true, 274, 3, 9)) + kScan + kEnd, true, true, 1},
        {"the orientation tag of another type",
         kStart + segment(0xE1, exif(true, 274, 4, 6)) + kScan + kEnd, true, true, 1},
        {"another tag only", kStart + segment(0xE1, exif(true, 271, 3, 6)) + kScan + kEnd, true,
         true, 1},
        {"an APP1 block that is no EXIF",
         kStart + segment(0xE1, Bytes{'h', 't', 't', 'p', ':', 0, 6, 6}) + kScan + kEnd, true, true,
         1},
        {"fill bytes before a marker", kStart + Bytes{0xFF, 0xFF} + kTables + kScan + kEnd, true,
         true, 1},
        {"cut off in the compressed data", kStart + kTables + scanCutOff, true, false, 1},
        {"cut off in a segment", kStart + Bytes(kTables.begin(), kTables.begin() + 30), true, false,
         1},
        {"cut off after the scan, with its orientation read",
         kStart + segment(0xE1, exif(true, 274, 3, 3)) + kScan, true, false, 3},
        {"a PNG", Bytes{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A}, false, false, 1},
        {"nothing", Bytes{}, false, false, 1},
    };
    for (const FactsCase& c : cases) {
        const JpegFacts facts = readJpegFacts(c.file.data(), c.file.size());
        EXPECT_EQ(facts.isJpeg, c.isJpeg) << c.what;
        EXPECT_EQ(facts.whole, c.whole) << c.what;
        EXPECT_EQ(facts.orientation, c.orientation) << c.what;
    }
}

Bytes little(std::uint32_t value, int bytes) {
    Bytes out;
    test::putLittle(out, value, bytes);
    return out;
}

Bytes big(std::uint32_t value, int bytes) {
    Bytes out;
    test::putBig(out, value, bytes);
    return out;
}

Bytes text(const char* ascii) {
    return Bytes(ascii, ascii + std::char_traits<char>::length(ascii));
}

struct ClaimCase {
    const char* what;
    Bytes file;
    bool claims;
    std::uint32_t width;
    std::uint32_t height;
};

TEST(PictureClaims, ReadTheSizeFromEachFormatsHeader) {
    const Bytes png = Bytes{0x89} + text("PNG\r\n\x1A\n") + big(13, 4) + text("IHDR") +
                      big(30000, 4) + big(20000, 4) + Bytes{8, 6, 0, 0, 0};
    const Bytes frameHeader = segment(0xC0, Bytes{8} + big(1080, 2) + big(1920, 2) + Bytes{1});
    // A screen of 4 x 2, an extension, a frame of 4 x 2 and one of 9000 x 3 at the side.
    const Bytes gif = text("GIF89a") + little(4, 2) + little(2, 2) + Bytes{0x80, 0, 0} +
                      Bytes(6, 0) + Bytes{0x21, 0xF9, 4, 0, 0, 0, 0, 0} + Bytes{0x2C} +
                      little(0, 4) + little(4, 2) + little(2, 2) + Bytes{0, 2, 2, 0x44, 0x01, 0} +
                      Bytes{0x2C} + little(0, 4) + little(9000, 2) + little(3, 2) +
                      Bytes{0, 2, 1, 0x44, 0} + Bytes{0x3B};
    const Bytes bmp = text("BM") + Bytes(12, 0) + little(40, 4) + little(640, 4) +
                      little(static_cast<std::uint32_t>(-480), 4) + Bytes(28, 0);
    const Bytes coreBmp =
        text("BM") + Bytes(12, 0) + little(12, 4) + little(64, 2) + little(32, 2) + Bytes(4, 0);
    const Bytes tiff = text("MM") + big(42, 2) + big(8, 4) + big(2, 2) + big(256, 2) + big(4, 2) +
                       big(1, 4) + big(40000, 4) + big(257, 2) + big(3, 2) + big(1, 4) +
                       big(50, 2) + Bytes(2, 0) + Bytes(4, 0);
    const Bytes webpHeader = text("RIFF") + little(100, 4) + text("WEBP");
    const Bytes vp8x =
        webpHeader + text("VP8X") + little(10, 4) + Bytes(4, 0) + little(16382, 3) + little(99, 3);
    const Bytes vp8l =
        webpHeader + text("VP8L") + little(10, 4) + Bytes{0x2F} + little((199u << 14) | 299u, 4);
    const Bytes vp8 = webpHeader + text("VP8 ") + little(10, 4) + Bytes{0, 0, 0, 0x9D, 0x01, 0x2A} +
                      little(320, 2) + little(240, 2);
    // ICO and CUR: a directory entry's width and height (0 for 256), and where its picture lies.
    const auto iconEntry = [](unsigned char width, unsigned char height, std::uint32_t offset) {
        return Bytes{width, height, 0, 0} + little(1, 2) + little(32, 2) + little(40, 4) +
               little(offset, 4);
    };
    const auto iconDirectory = [](std::uint16_t type, std::uint16_t count) {
        return little(0, 2) + little(type, 2) + little(count, 2);
    };
    // A DIB's header of 16 x 16 pixels: its height counts the mask's rows as well.
    const Bytes smallDib =
        little(40, 4) + little(16, 4) + little(32, 4) + little(1, 2) + little(32, 2) + Bytes(24, 0);
    const Bytes wideDib = little(40, 4) + little(40000, 4) + little(100, 4) + little(1, 2) +
                          little(32, 2) + Bytes(24, 0);
    const Bytes smallPng = Bytes(png.begin(), png.begin() + 16) + big(64, 4) + big(48, 4);
    const Bytes icon =
        iconDirectory(1, 2) + iconEntry(16, 16, 38) + iconEntry(0, 0, 78) + smallDib + smallPng;
    const Bytes iconOfLargePng = iconDirectory(1, 1) + iconEntry(32, 32, 22) + png;
    const Bytes cursorOfWideDib = iconDirectory(2, 1) + iconEntry(32, 32, 22) + wideDib;
    const Bytes iconPastItsEnd = iconDirectory(1, 1) + iconEntry(48, 48, 0xFFFF);
    const Bytes iconCutOff = Bytes(iconPastItsEnd.begin(), iconPastItsEnd.end() - 1);
    // JPEG XR: "II", its magic 0x01BC, its first directory at 8 with its width (0xBC80, LONG)
    // and its height (0xBC81, SHORT).
    const Bytes jpegXr = text("II") + little(0x01BC, 2) + little(8, 4) + little(2, 2) +
                         little(0xBC80, 2) + little(4, 2) + little(1, 4) + little(50000, 4) +
                         little(0xBC81, 2) + little(3, 2) + little(1, 4) + little(60, 2) +
                         Bytes(2, 0) + Bytes(4, 0);
    const Bytes tiffMagicWithXrTags =
        text("II") + little(42, 2) + Bytes(jpegXr.begin() + 4, jpegXr.end());
    // DDS: its magic, the header's size (124), its flags, then its height and its width.
    const Bytes dds = text("DDS ") + little(124, 4) + little(0x1007, 4) + little(70000, 4) +
                      little(30, 4) + Bytes(108, 0);
    const Bytes ddsOfAnotherHeader = text("DDS ") + little(100, 4) + Bytes(116, 0);
    const ClaimCase cases[] = {
        {"PNG", png, true, 30000, 20000},
        {"PNG cut off in its header", Bytes(png.begin(), png.begin() + 20), false, 0, 0},
        {"JPEG", kStart + kTables + frameHeader + kScan + kEnd, true, 1920, 1080},
        {"JPEG without a frame header", kStart + kTables + kScan + kEnd, false, 0, 0},
        {"GIF: the widest frame and the highest", gif, true, 9000, 3},
        {"BMP, bottom row last (negative height)", bmp, true, 640, 480},
        {"BMP of the oldest header", coreBmp, true, 64, 32},
        {"TIFF, big-endian, LONG and SHORT", tiff, true, 40000, 50},
        {"WebP with a canvas", vp8x, true, 16383, 100},
        {"WebP, lossless", vp8l, true, 300, 200},
        {"WebP, lossy", vp8, true, 320, 240},
        {"ICO: the largest of its directory, where 0 is 256", icon, true, 256, 256},
        {"ICO: a PNG inside that claims more than its entry", iconOfLargePng, true, 30000, 20000},
        {"CUR: a DIB inside that claims more than its entry", cursorOfWideDib, true, 40000, 50},
        {"ICO whose picture lies past its end: its entry", iconPastItsEnd, true, 48, 48},
        {"ICO whose directory is cut off", iconCutOff, false, 0, 0},
        {"JPEG XR", jpegXr, true, 50000, 60},
        {"TIFF holding JPEG XR's tags, not TIFF's", tiffMagicWithXrTags, false, 0, 0},
        {"DDS: its width after its height", dds, true, 30, 70000},
        {"DDS whose header is not DDS's", ddsOfAnotherHeader, false, 0, 0},
        {"text", text("hello"), false, 0, 0},
    };
    for (const ClaimCase& c : cases) {
        const std::optional<PixelSize> claimed =
            readPictureClaims(c.file.data(), c.file.size()).size;
        ASSERT_EQ(claimed.has_value(), c.claims) << c.what;
        if (!claimed) continue;
        EXPECT_EQ(claimed->width, c.width) << c.what;
        EXPECT_EQ(claimed->height, c.height) << c.what;
    }
}

// A directory that claims more than the block holds, or points past it, is read no further, and
// neither is the file past the length given: each case has, right past its end, the bytes that
// would make the photo turned a quarter (and whole) were they read.
TEST(JpegFacts, ReadNoFurtherThanTheBytesGiven) {
    // One little-endian directory entry: tag, type SHORT, count 1, value.
    const auto entry = [](std::uint16_t tag, std::uint16_t value) {
        return little(tag, 2) + little(3, 2) + little(1, 4) + little(value, 2) + Bytes{0, 0};
    };
    const Bytes tiffHeader = text("II") + little(42, 2) + little(8, 4);
    const Bytes exifStart = text("Exif") + Bytes{0, 0};
    const Bytes turned = entry(274, 6);
    // Three entries claimed, one held: the second would be read from the comment segment's
    // marker and length, the third from its payload.
    const Bytes claimsThree = exifStart + tiffHeader + little(3, 2) + entry(271, 1);
    const Bytes commentWithEntry = segment(0xFE, Bytes(8, 'x') + turned);
    // The directory pointed at lies in the comment segment's payload, past the block.
    const Bytes pointsIntoComment = exifStart + text("II") + little(42, 2) + little(12, 4);
    const Bytes commentWithDirectory = segment(0xFE, little(1, 2) + turned);

    struct PastEndCase {
        const char* what;
        Bytes given;  // read with its own length
        Bytes past;   // in memory right after it
        bool whole;
    };
    const PastEndCase cases[] = {
        {"a directory that claims more entries than its block holds",
         kStart + segment(0xE1, claimsThree) + commentWithEntry + kScan + kEnd,
         {},
         true},
        {"a directory that lies past its block",
         kStart + segment(0xE1, pointsIntoComment) + commentWithDirectory + kScan + kEnd,
         {},
         true},
        {"a file whose EXIF block and end lie past the length given", kStart + kTables,
         segment(0xE1, exif(true, 274, 3, 6)) + kScan + kEnd, false},
    };
    for (const PastEndCase& c : cases) {
        const Bytes memory = c.given + c.past;
        const JpegFacts facts = readJpegFacts(memory.data(), c.given.size());
        EXPECT_TRUE(facts.isJpeg) << c.what;
        EXPECT_EQ(facts.whole, c.whole) << c.what;
        EXPECT_EQ(facts.orientation, 1) << c.what;
    }
}

// A stored picture of three by two, its pixels a b c over d e f, as each orientation shows it.
TEST(PictureTurn, ShowsEachStoredPixelWhereItsOrientationPutsIt) {
    const PixelSize stored = {3, 2};
    const char kStored[2][4] = {"abc", "def"};
    const std::vector<std::string> shown[] = {
        {"abc", "def"},      // 1 as stored
        {"cba", "fed"},      // 2 mirrored left to right
        {"fed", "cba"},      // 3 turned half round
        {"def", "abc"},      // 4 mirrored top to bottom
        {"ad", "be", "cf"},  // 5 mirrored along the falling diagonal
        {"da", "eb", "fc"},  // 6 turned a quarter clockwise
        {"fc", "eb", "da"},  // 7 mirrored along the rising diagonal
        {"cf", "be", "ad"},  // 8 turned a quarter anticlockwise
    };
    for (int orientation = 1; orientation <= 8; ++orientation) {
        const std::vector<std::string>& expected = shown[orientation - 1];
        const PixelSize size = shownSize(orientation, stored);
        ASSERT_EQ(size.height, expected.size()) << "orientation " << orientation;
        ASSERT_EQ(size.width, expected[0].size()) << "orientation " << orientation;
        std::vector<std::string> picture(size.height, std::string(size.width, '.'));
        for (std::uint32_t y = 0; y < stored.height; ++y) {
            for (std::uint32_t x = 0; x < stored.width; ++x) {
                const PixelPlace place = shownPlace(orientation, stored, x, y);
                picture[place.y][place.x] = kStored[y][x];
            }
        }
        EXPECT_EQ(picture, expected) << "orientation " << orientation;
    }
    EXPECT_EQ(shownPlace(0, stored, 2, 1).x, 2u) << "out of range: as stored";
}

}  // namespace
