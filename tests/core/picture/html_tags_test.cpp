// HTML as a page's <img> elements are read from it: any markup, what raw text elements hold
// passed over, at most the pictures worth a look, and the character references of their values.
#include "core/picture/html_tags.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/picture/html_pictures.h"
#include "tests/support/html_format.h"
#include "tests/support/page_pictures.h"

namespace {

using namespace cp;
using test::addressesOf;
using test::browserHtmlBlock;
using test::picturesOf;

// Checks how img elements are read from a block built by browserHtmlBlock: picturesOf gives the
// pictures and addressesOf their addresses. pictureAltTexts reads alt texts straight from the
// block's bytes, and these are compared with the alt each picture carries. numberedCharacter and
// decodedValue, which turn references into characters, are checked on their own.
TEST(ReadHtmlPictures, ReadsAnyHtmlAndOnlyItsElements) {
    // Only five img tags count. Comment, script, style and textarea contents are skipped, and so
    // is imgx. Tag and attribute names match in any case, and a quoted '>' does not end a tag. Of
    // two src attributes the first wins, and xsrc is not src.
    const std::string fragment =
        "<!-- <img src=\"https://x.cn/commented.jpg\"> -->"
        "<script>var s = '<img src=\"https://x.cn/script.jpg\">'; if (a < b) {}</script>"
        "<STYLE>.a{background:url(https://x.cn/style.png)} </style x>"
        "<textarea><img src=https://x.cn/typed.jpg></textarea>"
        "<p>1 < 2 <!---> <? pi ?> </p>"
        "<IMG SRC=https://x.cn/a.jpg WIDTH=300 HEIGHT=300/>"
        "<img alt='a > b' src = 'https://x.cn/b.jpg' >"
        "<img\nsrc=\"https://x.cn/c.jpg\" src=\"https://x.cn/second.jpg\">"
        "<img xsrc=\"https://x.cn/other.jpg\" src=\"https://x.cn/&#x4E3B;&#22270;.jpg\">"
        "<imgx src=https://x.cn/not-an-img.jpg>"
        "<img src=\"https://x.cn/cut-off.jpg";
    // Addresses come in document order, and &#x4E3B; and &#22270; become the UTF-8 bytes of their
    // characters.
    EXPECT_EQ(addressesOf(picturesOf(browserHtmlBlock(fragment))),
              (std::vector<std::string>{
                  "https://x.cn/a.jpg", "https://x.cn/b.jpg", "https://x.cn/c.jpg",
                  "https://x.cn/\xE4\xB8\xBB\xE5\x9B\xBE.jpg", "https://x.cn/cut-off.jpg"}))
        << "an attribute left open runs to the fragment's end";
}

TEST(ReadHtmlPictures, KeepsEachPicturesAltTextAsThePageShowsIt) {
    // The alts cover several cases: whitespace runs and two references, one empty, one missing,
    // one a byte over kLongestAltText and one exactly at it.
    const std::string fragment =
        "<img src=https://x.cn/logo.png alt=\"\xE5\xA4\xA9\xE7\x8C\xAB\">"
        "<img src=https://x.cn/a.jpg alt='  \xE7\x8F\x8A\xE7\x91\x9A\xE7\xBB\x92\n\t"
        "\xE6\xAF\x9B\xE6\xAF\xAF  &amp; &#x6795;  '>"
        "<img src=https://x.cn/b.jpg><img src=https://x.cn/c.jpg alt=\"\">"
        "<img src=https://x.cn/d.jpg alt=\"" +
        std::string(kLongestAltText + 1, 'a') +
        "\"><img src=https://x.cn/e.jpg alt=" + std::string(kLongestAltText, 'b') + ">";
    // The img passed as the second argument is in neither expected list, so only the fragment's
    // markup is read.
    const std::string block = browserHtmlBlock(fragment, "<img src=x.png alt=context>");
    // Whitespace runs collapse to one space, the ends are trimmed, and the references are decoded.
    const std::vector<std::string> alts = {
        "\xE5\xA4\xA9\xE7\x8C\xAB",
        "\xE7\x8F\x8A\xE7\x91\x9A\xE7\xBB\x92 \xE6\xAF\x9B\xE6\xAF\xAF & \xE6\x9E\x95",
        std::string(kLongestAltText, 'b')};
    std::vector<std::string> read;
    // Only alts that are nonempty and no longer than kLongestAltText are yielded, in document
    // order.
    for (const Utf8Text& alt : pictureAltTexts(
             ByteReader(reinterpret_cast<const unsigned char*>(block.data()), block.size()))) {
        read.push_back(alt.bytes());
    }
    EXPECT_EQ(read, alts) << "in order, the empty and the too long left out";
    // The order is logo, a, b, c, d, e. Index 2 has no alt attribute, and index 4 has the alt that
    // is one byte too long.
    const std::vector<HtmlPicture> pictures = picturesOf(block);
    ASSERT_EQ(pictures.size(), 6u);
    EXPECT_EQ(pictures[1].alt.bytes(), alts[1]);
    EXPECT_TRUE(pictures[2].alt.empty());
    EXPECT_TRUE(pictures[4].alt.empty()) << "one too long is no title";
}

TEST(ReadHtmlPictures, KeepsNoMoreThanTheMostWorthALook) {
    std::string fragment;
    for (std::size_t i = 0; i < kMostHtmlPictures + 20; ++i) {
        fragment += "<img src=https://x.cn/" + std::to_string(i) + ".jpg>";
    }
    const std::vector<HtmlPicture> pictures = picturesOf(browserHtmlBlock(fragment));
    ASSERT_EQ(pictures.size(), kMostHtmlPictures);
    // The last picture kept is number kMostHtmlPictures - 1, so the earliest pictures are kept and
    // the rest are dropped.
    EXPECT_EQ(pictures.back().address.bytes(),
              "https://x.cn/" + std::to_string(kMostHtmlPictures - 1) + ".jpg");
}

// A numbered reference's character, as the page reader and the chat reader both take it.
TEST(NumberedCharacter, IsTheCharacterItsDigitsNameElseTheReplacement) {
    // Zero, a surrogate, a value past U+10FFFF and too many digits all give U+FFFD. Hex digits
    // match in either case.
    const struct {
        const char* digits;
        bool hex;
        char32_t character;
    } cases[] = {
        {"38", false, U'&'},         {"26", true, U'&'},
        {"4E3B", true, U'\u4E3B'},   {"4e3b", true, U'\u4E3B'},
        {"22270", false, U'\u56FE'}, {"1F525", true, U'\U0001F525'},
        {"0", false, 0xFFFD},        {"D800", true, 0xFFFD},
        {"110000", true, 0xFFFD},    {"99999999999999999999", false, 0xFFFD},
    };
    for (const auto& c : cases)
        EXPECT_EQ(numberedCharacter(c.digits, c.hex), c.character) << c.digits;
}

// Here amp and lt decode without a semicolon unless a letter, digit or '=' follows, while apos and
// nbsp need one. A bare &, &# or &#x, and &copy;, stay as written.
TEST(DecodedValue, DecodesTheReferencesABrowserReadsInAnAttribute) {
    const char* const cases[][2] = {
        {"a=1&amp;b=2", "a=1&b=2"},
        {"&lt;&gt;&quot;&apos;", "<>\"'"},
        {"&#x4E3B;&#22270;", "\xE4\xB8\xBB\xE5\x9B\xBE"},
        {"&#38 &#x26", "& &"},
        {"&amp &lt", "& <"},
        {"?a=1&ampx=2&amp=3", "?a=1&ampx=2&amp=3"},
        {"&apos &nbsp x", "&apos &nbsp x"},
        {"&nbsp;", "\xC2\xA0"},
        {"&#0;&#xD800;", "\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"& &# &#x &copy;", "& &# &#x &copy;"},
    };
    for (const auto& c : cases) EXPECT_EQ(decodedValue(c[0]), c[1]) << c[0];
}

}  // namespace
