// What an <img>'s attributes declare: its size in pixels, and its web address made whole against
// the page, taken from a lazy page's attributes or the largest of a srcset.
#include "core/picture/img_attributes.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/picture/html_pictures.h"
#include "tests/support/html_format.h"
#include "tests/support/page_pictures.h"

namespace {

using namespace cp;
using test::addressesOf;
using test::browserHtmlBlock;
using test::kLargePngBase64;
using test::kPixelGifBase64;
using test::picturesOf;

// Checks what an img's attributes add to a picture: its declared width and height, and its
// address, chosen and then resolved against the block's SourceURL line. Each case is wrapped by
// browserHtmlBlock and read with picturesOf. expectAddresses compares the addresses through
// addressesOf and checks that a picture counts as from the web exactly when a nonempty address is
// expected. Lazy attributes, data-srcset and srcset are weighed against src to pick the address.
TEST(ReadHtmlPictures, ReadsTheDeclaredSizeInPixels) {
    const std::optional<std::uint32_t> none;
    // Whitespace, a px suffix and a fraction are dropped, so 250.7 gives 250, while % and auto
    // give none. A style declaration overrides the attribute even when unusable, as width:50% over
    // width=800 shows, and the last of two declarations wins. Too many digits clamp to 0xFFFFFFFF,
    // and references are decoded first, so &#51;&#48;0 reads as 300.
    const struct {
        const char* attributes;
        std::optional<std::uint32_t> width, height;
    } cases[] = {
        {"width=\"300\" height=\"200\"", 300, 200},
        {"WIDTH=' 300px' Height=250.7", 300, 250},
        {"width=\"100%\" height=\"auto\"", none, none},
        {"style=\"width:120px;HEIGHT: 90.5PX !important\"", 120, 90},
        {"width=800 height=600 style=\"width:50%\"", none, 600},
        {"height=300 style=\"width: 0\"", 0, 300},
        {"style=\"max-width:100px;min-height:5px;border:1px\"", none, none},
        {"style='height:10px; height: 400px' width=400", 400, 400},
        {"width=99999999999 height=&#51;&#48;0", 0xFFFFFFFF, 300},
        {"width height=", none, none},
    };
    for (const auto& c : cases) {
        const std::vector<HtmlPicture> pictures = picturesOf(
            browserHtmlBlock(std::string("<img src=https://x.cn/a.jpg ") + c.attributes + ">"));
        // Each case has exactly one img, so an extra or lost picture stops the case here.
        ASSERT_EQ(pictures.size(), 1u) << c.attributes;
        EXPECT_EQ(pictures[0].width, c.width) << c.attributes;
        EXPECT_EQ(pictures[0].height, c.height) << c.attributes;
    }
}

// The address of each <img> of a fragment, read from a block that names the page it was copied
// from on its SourceURL line, or names none.
struct AddressCase {
    // A label printed with each failure.
    const char* what;
    std::string fragment;
    // The page address for the SourceURL line. Empty gives a block that names no page.
    std::string sourceUrl;
    std::vector<std::string> addresses;  // "" for a picture from anywhere but the web
};

void expectAddresses(const AddressCase& c) {
    // The second and third block arguments stay empty, so only the fragment and the page address
    // vary.
    const std::vector<HtmlPicture> pictures =
        picturesOf(browserHtmlBlock(c.fragment, "", "", c.sourceUrl));
    EXPECT_EQ(addressesOf(pictures), c.addresses) << c.what;
    // The loop is bounded by both sizes, so a count mismatch, already reported above, reads no
    // element past either end.
    for (std::size_t i = 0; i < pictures.size() && i < c.addresses.size(); ++i) {
        EXPECT_EQ(pictures[i].source == PictureSource::web, !c.addresses[i].empty())
            << c.what << " " << i;
    }
}

TEST(ReadHtmlPictures, MakesAddressesWholeAgainstThePageTheyWereCopiedFrom) {
    // Resolving against this page drops its query and fragment and keeps its folder. images/a.jpg
    // becomes .../item/images/a.jpg, ../b.png climbs to the host's root, and /c.jpg starts there.
    const std::string shop = "https://detail.tmall.com/item/view.htm?id=612#desc";
    // A scheme-relative address takes the page's scheme, or https when there is no page or a file
    // page. A relative address needs a web page, otherwise it is from elsewhere with an empty
    // address. Other schemes are always from elsewhere, and an absolute http address stays as
    // written, case included.
    const AddressCase cases[] = {
        {"without its scheme, no page: https",
         "<img src=\"//img.alicdn.com/imgextra/i1/O1CN01.jpg_400x400.jpg\">",
         "",
         {"https://img.alicdn.com/imgextra/i1/O1CN01.jpg_400x400.jpg"}},
        {"without its scheme on an https page",
         "<img src=//img.alicdn.com/a.jpg>",
         shop,
         {"https://img.alicdn.com/a.jpg"}},
        {"without its scheme on an http page",
         "<img src=//img.alicdn.com/a.jpg>",
         "http://shop.example.cn/a/b.html",
         {"http://img.alicdn.com/a.jpg"}},
        {"relative, no page: from nowhere", "<img src=images/a.jpg><img src=/a.jpg>", "", {"", ""}},
        {"relative to the page's folder",
         "<img src=images/a.jpg><img src='../b.png?x=1&amp;y=2'><img src=/c.jpg>",
         shop,
         {"https://detail.tmall.com/item/images/a.jpg", "https://detail.tmall.com/b.png?x=1&y=2",
          "https://detail.tmall.com/c.jpg"}},
        {"a page on a port",
         "<img src=a.jpg>",
         "http://127.0.0.1:8080/p/",
         {"http://127.0.0.1:8080/p/a.jpg"}},
        {"a page that is no web page gives no base",
         "<img src=a.jpg><img src=//img.alicdn.com/a.jpg>",
         "file:///C:/Users/a/page.html",
         {"", "https://img.alicdn.com/a.jpg"}},
        {"another scheme stays from elsewhere whatever the page",
         "<img src=\"javascript:alert(1)\"><img src=\"about:blank\"><img "
         "src=\"blob:https://x.cn/1b2\"><img src=\"ftp://x.cn/a.png\">",
         shop,
         {"", "", "", ""}},
        {"a whole address stays as written",
         "<img src=HTTPS://X.cn/A.jpg>",
         shop,
         {"HTTPS://X.cn/A.jpg"}},
    };
    for (const AddressCase& c : cases) expectAddresses(c);
}

// A lazy page keeps the picture's address in another attribute until the picture is shown;
// srcset offers several sizes, the largest taken.
TEST(ReadHtmlPictures, TakesTheAddressALazyPageOrASrcsetOffers) {
    // These are two data addresses. In the cases below, the first gives way to data-src, while the
    // second keeps its place and leaves a picture from elsewhere with no address.
    const std::string pixel = "data:image/gif;base64," + kPixelGifBase64;
    const std::string large = "data:image/png;base64," + kLargePngBase64;
    // Lazy names match in any case, and an empty lazy value or one that is no address falls back
    // to src. In a srcset the largest w wins, otherwise the largest x, with 1x where none is
    // given, and any w beats any x. Candidates with two descriptors, 0w, h or a negative value are
    // dropped, and a data candidate gives way to a web one. For example, p.jpg is not taken
    // despite 5x, b.jpg counts as 1x and c.jpg as 0.75x, so a.jpg wins with 1.5x. The order is
    // data-srcset, then the lazy attributes, then srcset, then src.
    const AddressCase cases[] = {
        {"data-src over a spacer inside the HTML",
         "<img src='" + pixel + "' data-src=\"https://x.cn/a.jpg\">",
         "",
         {"https://x.cn/a.jpg"}},
        {"each lazy attribute",
         "<img data-original=https://x.cn/1.jpg><img data-lazy-src=https://x.cn/2.jpg>"
         "<img DATA-KS-LAZYLOAD=//img.alicdn.com/3.jpg src=//g.alicdn.com/s.gif>"
         "<img data-lazyload=https://x.cn/4.jpg><img data-actualsrc=https://x.cn/5.jpg>"
         "<img data-lazy=https://x.cn/6.jpg>",
         "",
         {"https://x.cn/1.jpg", "https://x.cn/2.jpg", "https://img.alicdn.com/3.jpg",
          "https://x.cn/4.jpg", "https://x.cn/5.jpg", "https://x.cn/6.jpg"}},
        {"a lazy attribute that is no address gives way to src",
         "<img data-src='' data-original='javascript:0' src=https://x.cn/a.jpg>",
         "",
         {"https://x.cn/a.jpg"}},
        {"a lazy attribute relative to the page",
         "<img src='" + pixel + "' data-src=img/a.jpg>",
         "https://m.x.cn/item/1.html",
         {"https://m.x.cn/item/img/a.jpg"}},
        {"a picture inside the HTML keeps its place",
         "<img src='" + large + "' data-src=https://x.cn/a.jpg>",
         "",
         {""}},
        {"the widest of a srcset over a placeholder",
         "<img src=https://x.cn/placeholder_10x10.gif srcset=\"https://x.cn/a_400.jpg 400w, "
         "https://x.cn/a_800.jpg 800w,https://x.cn/a_600.jpg 600w\">",
         "",
         {"https://x.cn/a_800.jpg"}},
        {"the densest, 1x where none is said",
         "<img srcset=\"//x.cn/a.jpg, //x.cn/a@3x.jpg 3x, //x.cn/a@2x.jpg 2.0x\">",
         "",
         {"https://x.cn/a@3x.jpg"}},
        {"a width over any density",
         "<img srcset=\"https://x.cn/d.jpg 4x, https://x.cn/w.jpg 300w\">",
         "",
         {"https://x.cn/w.jpg"}},
        {"a candidate breaking the grammar is dropped",
         "<img srcset=\"https://x.cn/bad.jpg 900w 2x, https://x.cn/zero.jpg 0w, "
         "https://x.cn/h.jpg 500h, https://x.cn/ok.jpg 200w, https://x.cn/neg.jpg -1x\">",
         "",
         {"https://x.cn/ok.jpg"}},
        {"an unknown descriptor, commas inside a URL and after one, entities",
         "<img srcset=\"https://x.cn/p.jpg (max-width: 9px, 2x) 5x, https://x.cn/a.jpg?s=1,2 "
         "1.5x, https://x.cn/b.jpg?a=1&amp;s=2,,,  https://x.cn/c.jpg 0.75x\">",
         "",
         {"https://x.cn/a.jpg?s=1,2"}},
        {"commas that end a URL are left out: 1x",
         "<img srcset=\"https://x.cn/b.jpg?a=1&amp;s=2,,, https://x.cn/c.jpg 0.5e0x\">",
         "",
         {"https://x.cn/b.jpg?a=1&s=2"}},
        {"the largest from elsewhere gives way to a web one",
         "<img srcset=\"data:image/gif;base64,R0lG 2000w, https://x.cn/a.jpg 1000w\">",
         "",
         {"https://x.cn/a.jpg"}},
        {"data-srcset first, then the lazy attributes, then srcset",
         "<img data-srcset='https://x.cn/1.jpg 2x' data-src=https://x.cn/2.jpg "
         "srcset='https://x.cn/3.jpg 3x'><img data-src=https://x.cn/2.jpg "
         "srcset='https://x.cn/3.jpg 3x'><img srcset='https://x.cn/3.jpg 3x' "
         "src=https://x.cn/4.jpg>",
         "",
         {"https://x.cn/1.jpg", "https://x.cn/2.jpg", "https://x.cn/3.jpg"}},
    };
    // Each case goes through the same check as the resolution cases.
    for (const AddressCase& c : cases) expectAddresses(c);
}

}  // namespace
