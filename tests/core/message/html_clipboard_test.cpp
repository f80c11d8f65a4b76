// The "HTML Format" block: its description lines read back as a reader of the clipboard
// reads them, and the fragment written out in full. The texts are UTF-8: u8 literals (this
// file's plain literals are stored in GBK), kept out of the assertion macros, which would
// store their spelling in GBK.
#include "core/message/html_clipboard.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "tests/support/html_format.h"

namespace {

using cp::ByteBlock;
using cp::HtmlBlock;
using cp::htmlClipboardBlock;
using cp::HtmlPictureCopy;
using cp::Utf8Text;

using Description = cp::test::HtmlDescription;
using cp::test::readHtmlDescription;

TEST(HtmlClipboardBlock, IsTheDescriptionAndTheHtmlItDescribes) {
    EXPECT_EQ(htmlClipboardBlock(Utf8Text(""), Utf8Text("a")),
              "Version:0.9\r\n"
              "StartHTML:0000000105\r\n"
              "EndHTML:0000000170\r\n"
              "StartFragment:0000000137\r\n"
              "EndFragment:0000000138\r\n"
              "<html><body><!--StartFragment-->a<!--EndFragment--></body></html>");
}

struct FragmentCase {
    const char* what;
    std::string picturePath;
    std::string body;
    std::string fragment;
};

TEST(HtmlClipboardBlock, OffsetsReadBackToTheFragment) {
    const FragmentCase cases[] = {
        {"nothing", "", "", ""},
        {"markup characters escaped", "", u8"a&b<c>d\"e'f", u8"a&amp;b&lt;c&gt;d&quot;e'f"},
        {"escapes are not escaped again", "", "&amp;", "&amp;amp;"},
        {"CR LF, lone CR and lone LF each one line break", "", "x\r\ny\rz\nw", "x<br>y<br>z<br>w"},
        {"LF then CR is two line breaks", "", "a\n\rb", "a<br><br>b"},
        {"empty lines kept", "", "\r\n\r\nT", "<br><br>T"},
        {"a run of spaces kept, a single space plain", "", "a b  c   d",
         "a b &nbsp;c &nbsp;&nbsp;d"},
        {"spaces that begin the text and a line", "", " a\r\n  b \n c",
         "&nbsp;a<br>&nbsp;&nbsp;b <br>&nbsp;c"},
        {"a tab keeps its width as four non-breaking spaces", "", "a\tb",
         "a&nbsp;&nbsp;&nbsp;&nbsp;b"},
        {"tabs that begin a line, and a space after a tab", "", "\tx\r\n\t\t y",
         "&nbsp;&nbsp;&nbsp;&nbsp;x<br>&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;y"},
        {"a tab among eight plain bytes", "", "abcdefg\thijklmnop",
         "abcdefg&nbsp;&nbsp;&nbsp;&nbsp;hijklmnop"},
        {"emoji and Chinese keep their UTF-8 bytes", "", u8"🔥【爆款】™ • 男女同款",
         u8"🔥【爆款】™ • 男女同款"},
        {"picture only", u8"C:\\优惠券✨工具/待发图片.bmp", "",
         u8"<img src=\"file:///C:/优惠券✨工具/待发图片.bmp\">"},
        {"a path with spaces, Chinese and an emoji folder",
         u8"C:\\Users\\推广 小组\\优惠券✨工具/待发图片.bmp", "\r\nT",
         u8"<img src=\"file:///C:/Users/推广%20小组/优惠券✨工具/待发图片.bmp\"><br>T"},
        {"characters that would end or change the URL or the attribute",
         "D:\\a%b#c?d\"e<f>g&h'i/x.bmp", "",
         "<img src=\"file:///D:/a%25b%23c%3Fd%22e%3Cf%3Eg%26h'i/x.bmp\">"},
        {"control characters in a path", "C:\\a\tb\x7F.bmp", "",
         "<img src=\"file:///C:/a%09b%7F.bmp\">"},
    };
    for (const FragmentCase& c : cases) {
        const std::string block = htmlClipboardBlock(Utf8Text(c.picturePath), Utf8Text(c.body));
        const Description d = readHtmlDescription(block);
        ASSERT_TRUE(d.readable) << c.what;
        EXPECT_EQ(block.compare(d.startHtml, 32, "<html><body><!--StartFragment-->"), 0) << c.what;
        EXPECT_EQ(d.startFragment, d.startHtml + 32) << c.what;
        ASSERT_LE(d.startFragment, d.endFragment) << c.what;
        EXPECT_EQ(block.substr(d.startFragment, d.endFragment - d.startFragment), c.fragment)
            << c.what;
        EXPECT_EQ(block.substr(d.endFragment), "<!--EndFragment--></body></html>") << c.what;
        EXPECT_EQ(d.endHtml, block.size()) << c.what;
    }
}

// The picture's PNG or JPEG inside the HTML where there is one; the staging file by its path
// where none could be made; a PNG without a picture's path is no picture.
TEST(HtmlClipboardBlock, CarriesThePicturesPngOrJpegInsideItWhereThereIsOne) {
    const ByteBlock png = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    const ByteBlock jpeg = {0xFF, 0xD8, 0xFF, 0xE0};
    const std::string path = u8"C:\\优惠券✨工具/待发图片.bmp";
    struct PictureCase {
        const char* what;
        std::string path;
        HtmlPictureCopy::Format format;
        ByteBlock bytes;
        std::string fragment;
    };
    const PictureCase cases[] = {
        {"the PNG inside", path, HtmlPictureCopy::Format::png, png,
         "<img src=\"data:image/png;base64,iVBORw0KGgo=\"><br>T"},
        {"the JPEG inside", path, HtmlPictureCopy::Format::jpeg, jpeg,
         "<img src=\"data:image/jpeg;base64,/9j/4A==\"><br>T"},
        {"no picture made: the file",
         path,
         HtmlPictureCopy::Format::png,
         {},
         u8"<img src=\"file:///C:/优惠券✨工具/待发图片.bmp\"><br>T"},
        {"a PNG but no picture", "", HtmlPictureCopy::Format::png, png, "<br>T"},
    };
    for (const PictureCase& c : cases) {
        HtmlPictureCopy picture;
        picture.format = c.format;
        if (!c.bytes.empty()) picture.bytes = std::make_shared<const ByteBlock>(c.bytes);
        const std::string block = HtmlBlock(Utf8Text(c.path), Utf8Text("\r\nT"), picture).text();
        const Description d = readHtmlDescription(block);
        ASSERT_TRUE(d.readable) << c.what;
        EXPECT_EQ(block.substr(d.startFragment, d.endFragment - d.startFragment), c.fragment)
            << c.what;
    }
}

// A 4K picture's PNG makes a block of tens of MiB: its offsets still say where each part is.
TEST(HtmlClipboardBlock, OffsetsOfABlockMiBsLongReadBack) {
    ByteBlock png(3 * 1024 * 1024 + 1, 0);
    for (size_t i = 0; i < png.size(); ++i) png[i] = static_cast<unsigned char>(i * 131 + 7);
    const std::string body = u8"\r\n🔥 4K";
    const std::string block = htmlClipboardBlock(Utf8Text("C:\\x/p.bmp"), Utf8Text(body), png);
    const Description d = readHtmlDescription(block);
    ASSERT_TRUE(d.readable);
    const size_t base64 = (png.size() + 2) / 3 * 4;
    EXPECT_EQ(d.startFragment, 137u);
    EXPECT_EQ(d.endFragment, 137u + 32 + base64 + 2 + 4 + 4 + 3);  // <img..>, <br>, 🔥, " 4K"
    EXPECT_EQ(d.endHtml, block.size());
    EXPECT_EQ(block.substr(d.endFragment), "<!--EndFragment--></body></html>");
    EXPECT_EQ(block.compare(d.startFragment, 32, "<img src=\"data:image/png;base64,"), 0);
}

TEST(HtmlClipboardBlock, CountsOffsetsInBytesOfUtf8) {
    // 105 bytes of description and 32 of "<html><body><!--StartFragment-->" before the
    // fragment; four bytes for the emoji, three for each Chinese character and four for
    // "&lt;": a fragment of 14 bytes.
    const std::string body = u8"🔥爆款<";
    const std::string block = htmlClipboardBlock(Utf8Text(""), Utf8Text(body));
    const Description d = readHtmlDescription(block);
    ASSERT_TRUE(d.readable);
    EXPECT_EQ(d.startFragment, 137u);
    EXPECT_EQ(d.endFragment, 137u + 14u);
    EXPECT_EQ(d.endHtml, 137u + 14u + 32u);
    EXPECT_EQ(block.size(), d.endHtml);
}

}  // namespace
