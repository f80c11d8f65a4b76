// The pictures of an "HTML Format" block, as browsers and other programs write it (and write it
// wrong): the <img> elements of its fragment, their sizes and where their pictures are; then the
// item's picture of a copied product card and the picture of a drop.
#include "core/picture/html_pictures.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/picture/picture_header.h"
#include "core/text/base64.h"
#include "core/text/byte_reader.h"
#include "core/text/bytes.h"
#include "tests/support/html_format.h"
#include "tests/support/page_pictures.h"

namespace {

using namespace cp;
using test::addressesOf;
using test::browserHtmlBlock;
using test::kLargePngBase64;
using test::kLargest;
using test::kPixelGifBase64;
using test::picturesOf;

// A white PNG of 300 × 300 pixels (one bit each), the bytes of test::kLargePngBase64, and a PNG
// of 20 × 20.
const ByteBlock kLargePng = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52,
    0x00, 0x00, 0x01, 0x2c, 0x00, 0x00, 0x01, 0x2c, 0x01, 0x00, 0x00, 0x00, 0x00, 0x51, 0x06, 0xb3,
    0xd8, 0x00, 0x00, 0x00, 0x22, 0x49, 0x44, 0x41, 0x54, 0x78, 0xda, 0xed, 0xc1, 0x31, 0x01, 0x00,
    0x00, 0x00, 0xc2, 0xa0, 0xf5, 0x4f, 0x6d, 0x0a, 0x3f, 0xa0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x78, 0x19, 0x2d, 0xb4, 0x00, 0x01, 0x01, 0x95, 0x53, 0x04, 0x00,
    0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
// Base64 of the 20 × 20 PNG named above; the choice tests expect it to be passed over as too small
// to be the item's picture.
const std::string kEmojiPngBase64 =
    "iVBORw0KGgoAAAANSUhEUgAAABQAAAAUAQAAAACl8iCgAAAADElEQVR42mNgoC4AAABQAAHNzSSGAAAAAElFTkSuQmCC";

// The bytes of the picture at `at`, decoded from the block it was read from.
ByteBlock dataBytesOf(const std::string& block, std::size_t at, std::uint64_t largest = kLargest) {
    // The same reader goes to both calls, since dataPictureBytes decodes the picture out of the
    // block that readHtmlPictures read it from.
    const ByteReader reader(reinterpret_cast<const unsigned char*>(block.data()), block.size());
    const std::vector<HtmlPicture> pictures = readHtmlPictures(reader, largest);
    // A place past the pictures gives an empty block, the same as a picture whose bytes are not to
    // be had.
    return at < pictures.size() ? dataPictureBytes(reader, pictures[at], largest) : ByteBlock();
}

// The string's bytes with no closing zero.
ByteBlock bytesOf(const std::string& text) {
    return ByteBlock(text.begin(), text.end());
}

// A product card as a browser copies it from a shop's page: a tracking pixel before the main
// picture, the picture inside a link with entities in its address, an emoji picture in the title.
const std::string kShopCard =
    "<div class=\"item\" style=\"display:flex\">"
    "<img src=\"https://log.mmstat.com/v.gif?logtype=1&amp;cache=8a1\" width=\"1\" height=\"1\" "
    "style=\"display:none\">"
    "<a href=\"https://detail.tmall.com/item.htm?id=612\"><IMG class=main-pic "
    "SRC='https://img.alicdn.com/imgextra/i1/2200/O1CN01.jpg_400x400.jpg?a=1&amp;b=2' "
    "alt=\"\xE4\xB8\xBB\xE5\x9B\xBE\"></a>"
    "<div class=\"title\">\xF0\x9F\x94\xA5\xE6\x96\xB0\xE6\xAC\xBE"
    "<img src=\"https://gw.alicdn.com/tfs/emoji_fire.png\" width=20 height=20></div>"
    "<span>\xE5\x88\xB8\xE5\x90\x8E<b>49</b>\xE5\x85\x83</span></div>";

TEST(ReadHtmlPictures, ReadsTheImagesOfACopiedCardInOrder) {
    const std::vector<HtmlPicture> pictures = picturesOf(browserHtmlBlock(kShopCard));
    ASSERT_EQ(pictures.size(), 3u);
    // Entities in an address are decoded (&amp; to &), and an upper-case IMG with SRC in single
    // quotes is read like any other.
    EXPECT_EQ(addressesOf(pictures),
              (std::vector<std::string>{
                  "https://log.mmstat.com/v.gif?logtype=1&cache=8a1",
                  "https://img.alicdn.com/imgextra/i1/2200/O1CN01.jpg_400x400.jpg?a=1&b=2",
                  "https://gw.alicdn.com/tfs/emoji_fire.png"}));
    const std::optional<std::uint32_t> none;
    // The pixel says 1 × 1, the main picture says no size, and the emoji's unquoted 20 is read as
    // a number.
    const std::optional<std::uint32_t> widths[] = {1, none, 20};
    const std::optional<std::uint32_t> heights[] = {1, none, 20};
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        EXPECT_EQ(pictures[i].source, PictureSource::web) << i;
        EXPECT_EQ(pictures[i].width, widths[i]) << i;
        EXPECT_EQ(pictures[i].height, heights[i]) << i;
    }
    EXPECT_EQ(pictures[1].alt.bytes(), "\xE4\xB8\xBB\xE5\x9B\xBE");
    // The pixel and the 20 × 20 emoji are small, so the first picture that says no size, the main
    // one, is taken both for the card and for a drop.
    EXPECT_EQ(itemPicture(pictures).at, 1u);
    EXPECT_EQ(droppedPicture(pictures).at, 1u);
}

TEST(ReadHtmlPictures, DecodesADataPictureInside) {
    // An emoji picture first, then the item's picture, its base64 broken over lines.
    std::string wrapped = kLargePngBase64;
    // White space inside the base64 has to be skipped, or the large PNG would fail to decode.
    wrapped.insert(40, "\r\n  ");
    // The second picture's media type is written "image/PNG"; it is expected back in lower case.
    const std::string fragment = "<p><img src=\"data:image/png;base64," + kEmojiPngBase64 +
                                 "\" alt=\"emoji\"><img style=\"width: 300px; height:300px\" "
                                 "src=\"data:image/PNG;base64," +
                                 wrapped + "\"></p>";
    const std::string block = browserHtmlBlock(fragment);
    const std::vector<HtmlPicture> pictures = picturesOf(block);
    ASSERT_EQ(pictures.size(), 2u);
    // The 20 × 20 comes from the decoded PNG's header, since this element declares no size.
    ASSERT_TRUE(pictures[0].pictureSize.has_value());
    EXPECT_EQ(pictures[0].pictureSize->width, 20u);
    EXPECT_EQ(pictures[0].pictureSize->height, 20u);
    const HtmlPicture& item = pictures[1];
    EXPECT_EQ(item.source, PictureSource::data);
    EXPECT_EQ(item.problem, DataProblem::none);
    EXPECT_EQ(item.mediaType, "image/png");
    EXPECT_EQ(dataBytesOf(block, 1), kLargePng);
    ASSERT_TRUE(item.pictureSize.has_value());
    EXPECT_EQ(item.pictureSize->width, 300u);
    EXPECT_EQ(item.pictureSize->height, 300u);
    // A data: picture keeps its bytes in the block and has no address to download.
    EXPECT_TRUE(item.address.empty());
    EXPECT_EQ(itemPicture(pictures).at, 1u);
    EXPECT_EQ(droppedPicture(pictures).at, 1u) << "the emoji before it is no drop's picture";
}

TEST(ReadHtmlPictures, DecodesDataUrlsAsABrowserDoes) {
    const ByteBlock signature = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    // bytes is what the block decodes to, empty whenever problem is not none; the cases expect
    // spaces and &#13;&#10; in the base64 skipped, %3D decoded before it, DATA and BASE64 matched
    // in any case past other parameters, a plain body percent-decoded with a bad escape kept as
    // written, an empty media type for "data:," and for a URL with no comma, and a bad character,
    // extra padding, a length leaving one character over or an = inside reported as badEncoding.
    const struct {
        const char* src;
        const char* mediaType;
        ByteBlock bytes;
        DataProblem problem;
    } cases[] = {
        {"data:image/png;base64,iVBORw0KGgo=", "image/png", signature, DataProblem::none},
        {"data:image/png;base64, iVBO Rw0K&#13;&#10;Ggo", "image/png", signature,
         DataProblem::none},
        {"data:image/png;base64,iVBORw0KGgo%3D", "image/png", signature, DataProblem::none},
        {"  DATA:Image/GIF;charset=x; BASE64,R0lGODlh  ", "image/gif", bytesOf("GIF89a"),
         DataProblem::none},
        {"data:image/svg+xml;charset=utf-8,%3Csvg%2F%3E", "image/svg+xml", bytesOf("<svg/>"),
         DataProblem::none},
        {"data:image/svg+xml,%3Cg&amp;%3E", "image/svg+xml", bytesOf("<g&>"), DataProblem::none},
        {"data:,a%2", "", bytesOf("a%2"), DataProblem::none},
        {"data:image/png;base64,", "image/png", {}, DataProblem::none},
        {"data:image/png;base64,iVBO*w0K", "image/png", {}, DataProblem::badEncoding},
        {"data:image/png;base64,iVBORw0KGgo==", "image/png", {}, DataProblem::badEncoding},
        {"data:image/png;base64,iVBORw0KG", "image/png", {}, DataProblem::badEncoding},
        {"data:image/png;base64,iV=BO", "image/png", {}, DataProblem::badEncoding},
        {"data:image/png;base64", "", {}, DataProblem::badEncoding},
    };
    for (const auto& c : cases) {
        // Each src is put in a double-quoted attribute, so its entities are decoded like any
        // attribute's, as the &amp; case shows.
        const std::string block = browserHtmlBlock(std::string("<img src=\"") + c.src + "\">");
        const std::vector<HtmlPicture> pictures = picturesOf(block);
        ASSERT_EQ(pictures.size(), 1u) << c.src;
        EXPECT_EQ(pictures[0].source, PictureSource::data) << c.src;
        EXPECT_EQ(pictures[0].mediaType, c.mediaType) << c.src;
        EXPECT_EQ(dataBytesOf(block, 0), c.bytes) << c.src;
        EXPECT_EQ(pictures[0].problem, c.problem) << c.src;
    }
}

TEST(ReadHtmlPictures, KeepsNoDataPictureLargerThanTheLargestTaken) {
    const std::string block = browserHtmlBlock("<img src=\"data:image/png;base64,iVBORw0KGgo=\">");
    // The limit is inclusive: the eight bytes of the signature fit under a largest of 8 and are
    // one too many under 7.
    const std::vector<HtmlPicture> fits = picturesOf(block, 8);
    ASSERT_EQ(fits.size(), 1u);
    EXPECT_EQ(fits[0].problem, DataProblem::none);
    EXPECT_EQ(dataBytesOf(block, 0, 8).size(), 8u);
    const std::vector<HtmlPicture> over = picturesOf(block, 7);
    ASSERT_EQ(over.size(), 1u);
    EXPECT_EQ(over[0].problem, DataProblem::tooLarge);
    EXPECT_TRUE(dataBytesOf(block, 0, 7).empty());
    // A picture that is too large is still chosen, so the user can be told why nothing is taken.
    EXPECT_EQ(itemPicture(over).at, 0u) << "the user hears it is too large";
}

// A PNG of 300 x 300 whose header is followed by a private chunk of padding bytes, as large as
// asked: a picture of many megabytes whose size lies in its first bytes.
ByteBlock paddedLargePng(std::size_t padding) {
    // 33 bytes: the 8 of the signature and the 25 of the IHDR chunk (length, type, 13 bytes of
    // data, CRC), so the size is there before the padding.
    ByteBlock png(kLargePng.begin(), kLargePng.begin() + 33);  // the signature and IHDR
    // A chunk's length is big-endian; 3 << 20 fits in its 32 bits.
    const std::uint32_t length = static_cast<std::uint32_t>(padding);
    for (const int shift : {24, 16, 8, 0})
        png.push_back(static_cast<unsigned char>(length >> shift));
    // A chunk type with a lower-case first and second letter is ancillary and private under the
    // PNG rules, so the picture stays readable.
    for (const char c : std::string("paDd")) png.push_back(static_cast<unsigned char>(c));
    png.insert(png.end(), padding, 0x5A);
    png.insert(png.end(), 4, 0);  // its CRC, which no reader of the size looks at
    // The IDAT and IEND of the small PNG follow, so the picture ends as the small one does.
    png.insert(png.end(), kLargePng.begin() + 33, kLargePng.end());
    return png;
}

std::string base64Of(const ByteBlock& bytes) {
    // appendBase64 appends, so the text starts empty.
    std::string out;
    appendBase64(out, bytes.data(), bytes.size());
    return out;
}

// A page of many large pictures is read only as far as each one's header: the size comes from
// it, the rest of the base64 is checked to its end, and the chosen one is decoded whole.
TEST(ReadHtmlPictures, ReadsEachDataPictureAsFarAsItsHeaderAndChecksTheRest) {
    // Three mebibytes of padding make a base64 text of about four million characters for each of
    // two pictures.
    const ByteBlock large = paddedLargePng(3u << 20);
    const std::string good = base64Of(large);
    std::string brokenAtTheEnd = good;
    // A bad character eight from the end lies far past the header, so only a check of the whole
    // text can find it.
    brokenAtTheEnd[brokenAtTheEnd.size() - 8] = '*';
    const std::string block =
        browserHtmlBlock("<img src=\"data:image/png;base64," + brokenAtTheEnd + "\">" +
                         "<img src=\"data:image/png;base64," + kEmojiPngBase64 + "\">" +
                         "<img src=\"data:image/png;base64," + good + "\">");
    const std::vector<HtmlPicture> pictures = picturesOf(block);
    ASSERT_EQ(pictures.size(), 3u);
    EXPECT_EQ(pictures[0].problem, DataProblem::badEncoding)
        << "base64 broken past the header must still be seen";
    ASSERT_TRUE(pictures[2].pictureSize.has_value());
    EXPECT_EQ(pictures[2].pictureSize->width, 300u);
    EXPECT_EQ(pictures[2].pictureSize->height, 300u);
    // The broken picture and the 20 × 20 emoji are passed over, leaving the good large one third.
    EXPECT_EQ(itemPicture(pictures).at, 2u) << "the broken one is passed over, the icon too";
    EXPECT_EQ(dataBytesOf(block, 2), large);
    // The broken picture gives no bytes, though its header read well.
    EXPECT_TRUE(dataBytesOf(block, 0).empty());
}

// A JPEG's frame header may come after long segments (EXIF with its thumbnail, XMP, a colour
// profile): its size is read all the same.
TEST(ReadHtmlPictures, ReadsTheSizeOfAJpegWhoseFrameComesAfterLongSegments) {
    ByteBlock jpeg = {0xFF, 0xD8};
    // Each APP1 segment's length, 0xFFFF, counts its own two length bytes, so 65533 bytes follow;
    // six make 6 × 65537 + 2 = 393224 bytes before the frame.
    for (int segment = 0; segment < 6; ++segment) {  // six APP1 segments of 65533 bytes each
        jpeg.insert(jpeg.end(), {0xFF, 0xE1, 0xFF, 0xFF});
        jpeg.insert(jpeg.end(), 0xFFFF - 2, 0x00);
    }
    // This keeps the frame past the first bytes read as the header, so the size can only be found
    // by walking the segments.
    ASSERT_GT(jpeg.size(), kPictureHeaderBytes);
    // SOF0: length 17, 8 bits, 640 high, 480 wide, three components.
    jpeg.insert(jpeg.end(), {0xFF, 0xC0, 0x00, 0x11, 0x08, 0x01, 0xE0, 0x02, 0x80, 0x03, 0x01, 0x22,
                             0x00, 0x02, 0x11, 0x01, 0x03, 0x11, 0x01});
    // EOI closes the JPEG.
    jpeg.insert(jpeg.end(), {0xFF, 0xD9});
    const std::vector<HtmlPicture> pictures =
        picturesOf(browserHtmlBlock("<img src=\"data:image/jpeg;base64," + base64Of(jpeg) + "\">"));
    ASSERT_EQ(pictures.size(), 1u);
    ASSERT_TRUE(pictures[0].pictureSize.has_value());
    // In SOF0 the height, 0x01E0, comes before the width, 0x0280, so the sizes read are 640 wide
    // and 480 high.
    EXPECT_EQ(pictures[0].pictureSize->width, 640u);
    EXPECT_EQ(pictures[0].pictureSize->height, 480u);
}

TEST(ReadHtmlPictures, PassesOverPicturesFromAnywhereButTheWebAndTheHtml) {
    // An unknown filex: scheme, relative and root-relative paths, javascript:, blob:, cid:, an img
    // with no src, ftp: and an address with a space: each must be read as from elsewhere with no
    // address.
    const std::string fragment =
        "<img src=\"filex:///C:/Users/a/b.png\"><img src=\"images/b.png\"><img src=\"/b.png\">"
        "<img src=\"javascript:alert(1)\">"
        "<img src=\"blob:https://x.cn/1b2\"><img src=\"cid:image001.png@01D9\"><img>"
        "<img src=\"ftp://x.cn/b.png\"><img src=\"https://x.cn/a b.png\">";
    const std::vector<HtmlPicture> pictures = picturesOf(browserHtmlBlock(fragment));
    ASSERT_EQ(pictures.size(), 9u);
    for (const HtmlPicture& picture : pictures) {
        EXPECT_EQ(picture.source, PictureSource::other);
        EXPECT_TRUE(picture.address.empty());
    }
    // With only such pictures no item's picture is chosen.
    EXPECT_EQ(itemPicture(pictures).at, std::nullopt);
}

// A chat program's copied message names its cached pictures by file: URLs: they are told apart
// for the chat reader (core/picture/chat_pictures.h), and never taken as a page's picture.
TEST(ReadHtmlPictures, KeepsAFileUrlAsALocalPictureNeverTheItems) {
    // The space around the src is trimmed, &amp; is decoded and %20 kept, and the scheme's case is
    // kept as written.
    const std::string fragment =
        "<img src=\" FILE:///C:/Users/a/b%20c.png?x=1&amp;y=2 \" width=300 height=300>"
        "<img src='file://nas/share/d.jpg'><img src=\"https://x.cn/small.png\" width=20>";
    const std::vector<HtmlPicture> pictures = picturesOf(browserHtmlBlock(fragment));
    ASSERT_EQ(pictures.size(), 3u);
    EXPECT_EQ(pictures[0].source, PictureSource::local);
    EXPECT_EQ(pictures[0].address.bytes(), "FILE:///C:/Users/a/b%20c.png?x=1&y=2");
    EXPECT_EQ(pictures[1].source, PictureSource::local);
    EXPECT_EQ(pictures[1].address.bytes(), "file://nas/share/d.jpg");
    // Neither the 300 × 300 local picture nor the web one with its lone width of 20 is taken.
    EXPECT_EQ(itemPicture(pictures).at, std::nullopt) << "a local picture is no page's picture";
}

// A fragment, and the place of the picture a rule picks among its pictures, and whether it is
// said to be small.
struct PlaceCase {
    const char* what;
    std::string fragment;
    std::optional<std::size_t> place;
    bool small = false;
};

// The fragment is read as a browser would write it, so the rule sees the same pictures a paste
// would.
void expectPlace(const PlaceCase& c, PictureChoice (*rule)(const std::vector<HtmlPicture>&)) {
    const PictureChoice choice = rule(picturesOf(browserHtmlBlock(c.fragment)));
    EXPECT_EQ(choice.at, c.place) << c.what;
    EXPECT_EQ(choice.small, c.small) << c.what;
}

// The small, large and emoji pictures as data: URLs, to be judged by the sizes in their bytes.
const std::string kPixel = "data:image/gif;base64," + kPixelGifBase64;
const std::string kLarge = "data:image/png;base64," + kLargePngBase64;
const std::string kEmoji = "data:image/png;base64," + kEmojiPngBase64;

TEST(ItemPicture, IsTheFirstLargePictureElseTheFirstThatSaysNoSizeElseASmallOne) {
    // The cases expect both sides needed for large (750 wide with no height says no size, and 600
    // by 199 is not large), a percentage read as no size, a relative address passed over, a
    // spacer's data-src or srcset taken in its place, a data: picture judged by its decoded size
    // over what it declares, and an SVG or broken data: picture passed over.
    const PlaceCase cases[] = {
        {"a tracking pixel, then the picture",
         "<img src=https://t.cn/p.gif width=1 height=1><img src=https://x.cn/a.jpg width=800 "
         "height=800>",
         1},
        {"an icon and a picture saying no size before a large one",
         "<img src=https://x.cn/i.png width=32 height=32><img src=https://x.cn/a.jpg>"
         "<img src=https://x.cn/b.jpg style='width:400px;height:400px'>",
         2},
        {"no size said anywhere: the first",
         "<img src=https://x.cn/a.jpg><img src=https://x.cn/b.jpg>", 0},
        {"nothing large: the first taken, said small",
         "<img src=https://x.cn/a.jpg width=600 height=199>"
         "<img src=https://x.cn/b.jpg width=150 height=150>",
         0, true},
        {"one side large says no size",
         "<img src=https://x.cn/a.jpg width=750><img src=https://x.cn/b.jpg width=199>", 0},
        {"spacers and emoji only: none",
         "<img src=https://x.cn/a.png width=20 height=20><img src=https://x.cn/b.png height=16>"
         "<img src='" +
             kPixel + "'><img src='" + kEmoji + "'>",
         std::nullopt},
        {"a percentage says no size", "<img src=https://x.cn/a.jpg width='100%'>", 0},
        {"a relative picture on an unknown page is passed over, large or not",
         "<img src=a.jpg width=800 height=800><img src=https://x.cn/b.jpg>", 1},
        {"a lazy page's spacer gives way to the address it keeps",
         "<img src='" + kPixel + "' width=400 height=400 data-src=https://x.cn/a.jpg>", 0},
        {"a srcset only, over a 10 x 10 placeholder",
         "<img src=https://x.cn/s.gif width=10 height=10><img "
         "src=\"data:image/gif;base64,R0lGODlhCgAKAIAAAP///wAAACwAAAAACgAKAAACCISPqcvtD2MrADs=\" "
         "srcset=\"https://x.cn/a_800.jpg 800w\">",
         1},
        {"a spacer inside the HTML before the picture",
         "<img src='" + kPixel + "'><img src=https://x.cn/a.jpg>", 1},
        {"a data: picture large by its own size, whatever it declares",
         "<img src=https://x.cn/a.jpg><img src='" + kLarge + "' width=100 height=100>", 1},
        {"a logo with its alt text before the item",
         "<img src=https://x.cn/logo.png alt=\"\xE5\xA4\xA9\xE7\x8C\xAB\" width=120 height=40>"
         "<img src=https://x.cn/a.jpg alt=\"\xE4\xB8\xBB\xE5\x9B\xBE\" width=800 height=800>",
         1},
        {"an SVG icon inside is passed over",
         "<img src=\"data:image/svg+xml,%3Csvg xmlns='http://www.w3.org/2000/svg'/%3E\">"
         "<img src=https://x.cn/b.jpg>",
         1},
        {"a broken data: picture is passed over",
         "<img src='data:image/png;base64,@@@@' width=500 height=500><img src=https://x.cn/b.jpg>",
         1},
        {"no picture", "<p>\xE5\x88\xB8\xE5\x90\x8E 49</p>", std::nullopt},
    };
    // Each case is checked against itemPicture.
    for (const PlaceCase& c : cases) expectPlace(c, itemPicture);
}

// A drop takes the same picture a paste would, its own bytes preferred among those alike.
TEST(DroppedPicture, IsTheItemsPictureItsOwnBytesPreferredAmongThoseAlike) {
    // The drop's cases match a paste's except where a picture with its own bytes is as large as a
    // web one: then the bytes win, place 1 rather than 0.
    const PlaceCase cases[] = {
        {"a browser's dragged picture", "<img src=\"" + kLarge + "\">", 0},
        {"a spacer GIF before the picture dragged",
         "<img src='" + kPixel + "'><img src=https://img.alicdn.com/a.jpg>", 1},
        {"an emoji inside before a large web picture",
         "<img src='" + kEmoji + "'><img src=https://x.cn/a.jpg width=800 height=800>", 1},
        {"its own bytes over a web picture as large",
         "<img src=https://x.cn/a.jpg width=800 height=800><img src=\"" + kLarge + "\">", 1},
        {"a broken one is passed over, as by a paste",
         "<img src='data:image/png;base64,@@'><img src=https://x.cn/a.jpg>", 1},
        {"nothing large: the first, said small",
         "<img src='" + kEmoji + "'><img src=https://x.cn/a.jpg width=100 height=120>", 1, true},
        {"web pictures only", "<img src=https://x.cn/a.jpg width=800 height=800>", 0},
    };
    for (const PlaceCase& c : cases) expectPlace(c, droppedPicture);
}

// What the tool takes of the chosen picture: the bytes inside the HTML, why they are not to be
// had, or the address to download from.
TEST(TakePagePicture, GivesTheBytesTheirTroubleOrTheAddress) {
    // Four pictures: a good data: PNG, a broken one, a web address with an entity, and a relative
    // path.
    const std::string page =
        browserHtmlBlock("<img src=\"data:image/png;base64," + kLargePngBase64 +
                         "\"><img src='data:image/png;base64,@@'><img "
                         "src=\"https://img.alicdn.com/a.jpg?x=1&amp;y=2\">"
                         "<img src=images/a.png>");
    const ByteReader block(reinterpret_cast<const unsigned char*>(page.data()), page.size());
    const std::vector<HtmlPicture> pictures = readHtmlPictures(block, kLargest);
    ASSERT_EQ(pictures.size(), 4u);
    // The lambda keeps the block and pictures so each call names only the place.
    const auto takePagePicture = [&](std::optional<std::size_t> at) {
        return cp::takePagePicture(block, pictures, at, kLargest);
    };

    const PagePicture inside = takePagePicture(0);
    EXPECT_EQ(inside.bytes, kLargePng);
    EXPECT_EQ(inside.problem, PictureFileProblem::none);
    EXPECT_TRUE(inside.address.empty());

    // The broken data: picture comes back damaged, with no bytes.
    const PagePicture broken = takePagePicture(1);
    EXPECT_TRUE(broken.bytes.empty());
    EXPECT_EQ(broken.problem, PictureFileProblem::damaged);

    // The address is decoded as it was read, &amp; as &, with nothing to complain of.
    const PagePicture web = takePagePicture(2);
    EXPECT_EQ(web.address.bytes(), "https://img.alicdn.com/a.jpg?x=1&y=2");
    EXPECT_TRUE(web.bytes.empty());
    EXPECT_EQ(web.problem, PictureFileProblem::none);

    // A picture from elsewhere and no place at all both give an empty picture.
    EXPECT_TRUE(takePagePicture(3).empty()) << "a picture from elsewhere is none";
    EXPECT_TRUE(takePagePicture(std::nullopt).empty());

    const std::string tooLarge =
        browserHtmlBlock("<img src=\"data:image/png;base64," + kLargePngBase64 + "\">");
    const ByteReader over(reinterpret_cast<const unsigned char*>(tooLarge.data()), tooLarge.size());
    // The same limit of 10 bytes goes to reading and to taking; the large PNG that comes whole
    // under kLargest is too many bytes here.
    EXPECT_EQ(cp::takePagePicture(over, readHtmlPictures(over, 10), 0, 10).problem,
              PictureFileProblem::tooManyBytes)
        << "its bytes are too many, whatever its pixels";
}

// A copied card's picture is the item's; a drop's the same, its own bytes preferred.
TEST(ChoosePagePicture, TakesTheItemsPictureOrADropsOwnBytes) {
    const std::string page = browserHtmlBlock(
        "<img src=\"https://img.alicdn.com/a.jpg\" width=800 height=800>"
        "<img src=\"data:image/png;base64," +
        kLargePngBase64 + "\"><img src=\"data:image/png;base64," + kEmojiPngBase64 + "\">");
    const ByteReader block(reinterpret_cast<const unsigned char*>(page.data()), page.size());
    // The card takes the first large picture, the web one at 800 × 800, by its address.
    const PagePicture card = choosePagePicture(block, PictureOfPage::item, kLargest);
    EXPECT_EQ(card.address.bytes(), "https://img.alicdn.com/a.jpg");
    EXPECT_TRUE(card.bytes.empty());
    // A drop prefers the data: PNG's own bytes, as large as the web picture.
    const PagePicture dropped = choosePagePicture(block, PictureOfPage::dropped, kLargest);
    EXPECT_TRUE(dropped.address.empty());
    EXPECT_EQ(dropped.bytes, kLargePng);

    const std::string webOnly =
        browserHtmlBlock("<img src=\"https://img.alicdn.com/b.jpg\" width=800 height=800>");
    const ByteReader web(reinterpret_cast<const unsigned char*>(webOnly.data()), webOnly.size());
    // With no picture holding its own bytes, a drop falls back to the web address.
    EXPECT_EQ(choosePagePicture(web, PictureOfPage::dropped, kLargest).address.bytes(),
              "https://img.alicdn.com/b.jpg");
    const std::string none = browserHtmlBlock("<b>no picture</b>");
    EXPECT_TRUE(choosePagePicture(
                    ByteReader(reinterpret_cast<const unsigned char*>(none.data()), none.size()),
                    PictureOfPage::dropped, kLargest)
                    .empty());
    EXPECT_FALSE(card.small);

    // A pixel, an emoji, then a protocol-relative address at 150 × 150; the address is expected
    // back with https: before it.
    const std::string smallOnly = browserHtmlBlock("<img src='" + kPixel + "'><img src='" + kEmoji +
                                                   "'><img src=//x.cn/a.jpg width=150 height=150>");
    const ByteReader small(reinterpret_cast<const unsigned char*>(smallOnly.data()),
                           smallOnly.size());
    // Both rules take the 150 × 150 picture and say it is small.
    for (const PictureOfPage which : {PictureOfPage::item, PictureOfPage::dropped}) {
        const PagePicture taken = choosePagePicture(small, which, kLargest);
        EXPECT_EQ(taken.address.bytes(), "https://x.cn/a.jpg");
        EXPECT_TRUE(taken.small);
    }
}

// A drop whose only picture is broken says so; a card passes it over, as it has another way to
// say there is no picture.
TEST(ChoosePagePicture, ADropOfABrokenPictureAloneGivesItsProblem) {
    // The only picture is a data: URL whose base64 cannot decode.
    const std::string page = browserHtmlBlock("<img src=\"data:image/png;base64,iV*\">");
    const ByteReader block(reinterpret_cast<const unsigned char*>(page.data()), page.size());
    EXPECT_EQ(choosePagePicture(block, PictureOfPage::dropped, kLargest).problem,
              PictureFileProblem::damaged);
    // The card gives nothing at all, not the damaged problem a drop gives.
    EXPECT_TRUE(choosePagePicture(block, PictureOfPage::item, kLargest).empty());
}

}  // namespace
