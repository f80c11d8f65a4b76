// Where an "HTML Format" block's fragment lies, as browsers and other programs write it (and write
// it wrong): its comments, its offsets, the whole HTML; read through the pictures it names.
#include "core/picture/html_format_block.h"

#include <gtest/gtest.h>

#include <cstring>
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
using test::picturesOf;

const std::string kStartMarker = test::kStartFragmentComment;
const std::string kEndMarker = test::kEndFragmentComment;

// The block with one description line's value replaced.
std::string withOffset(std::string block, const std::string& name, const std::string& value) {
    const std::size_t at = block.find(name + ":") + name.size() + 1;
    block.replace(at, block.find("\r\n", at) - at, value);
    return block;
}

// The block with its fragment's comments made ordinary comments of the same lengths, so that
// the offsets still hold.
std::string withoutMarkers(std::string block) {
    block.replace(block.find(kStartMarker), kStartMarker.size(), "<!--xxxxxxxxxxxxx-->");
    block.replace(block.rfind(kEndMarker), kEndMarker.size(), "<!--xxxxxxxxxxx-->");
    return block;
}

TEST(ReadHtmlPictures, FindsTheFragmentWhereverItsWriterPutIt) {
    const std::string logo = "<img src=\"https://x.cn/logo.png\">";
    const std::string main = "<div><img src=\"https://x.cn/main.jpg\"></div>";
    const std::string footer = "<img src=\"https://x.cn/footer.png\">";
    const std::string block = browserHtmlBlock(main, logo, footer);
    const std::vector<std::string> fragmentOnly = {"https://x.cn/main.jpg"};
    const std::vector<std::string> wholeHtml = {"https://x.cn/logo.png", "https://x.cn/main.jpg",
                                                "https://x.cn/footer.png"};
    std::string lowerMarkers = block;
    lowerMarkers.replace(lowerMarkers.find(kStartMarker), kStartMarker.size(),
                         "<!-- startfragment\t-->");
    // A writer that counted characters, not bytes: after 40 Chinese characters in the context,
    // each of three bytes, its offsets fall 80 bytes short, and its fragment holds no picture.
    std::string title;
    for (int i = 0; i < 40; ++i) title += "\xE5\x9B\xBE";
    std::string counted = browserHtmlBlock(main, logo + "<p>" + title + "</p>", footer);
    for (const char* name : {"EndHTML", "StartFragment", "EndFragment"}) {
        const std::size_t at = counted.find(std::string(name) + ":") + std::strlen(name) + 1;
        counted =
            withOffset(counted, name, std::to_string(std::stoul(counted.substr(at, 10)) - 80));
    }
    const std::string bare = withoutMarkers(block);
    const std::string nested = browserHtmlBlock(
        "<img src=\"https://x.cn/a.jpg\"><!--StartFragment--><!--EndFragment-->"
        "<img src=\"https://x.cn/b.jpg\">",
        logo, footer);
    const struct {
        const char* what;
        std::string block;
        std::vector<std::string> addresses;
    } cases[] = {
        {"as a browser writes it", block, fragmentOnly},
        {"the offsets -1, the comments there",
         withOffset(withOffset(block, "StartFragment", "-1"), "EndFragment", "-1"), fragmentOnly},
        {"the offsets counted wrong, the comments there", counted, fragmentOnly},
        {"the offsets counted wrong, no comments", withoutMarkers(counted), {}},
        {"the comments with white space and in lower case", lowerMarkers, fragmentOnly},
        {"no comments: the offsets", bare, fragmentOnly},
        {"no comments, offsets past the end: the whole HTML",
         withOffset(bare, "EndFragment", "99999"), wholeHtml},
        {"no comments, offsets the wrong way round: the whole HTML",
         withOffset(bare, "StartFragment", "0000000300"), wholeHtml},
        {"no comments, offsets inside the description: the whole HTML",
         withOffset(bare, "StartFragment", "0000000000"), wholeHtml},
        {"no comments, no offsets, StartHTML and EndHTML -1",
         withOffset(withOffset(withOffset(bare, "StartFragment", "x"), "StartHTML", "-1"),
                    "EndHTML", "-1"),
         wholeHtml},
        {"no description at all", block.substr(block.find("<html>")), fragmentOnly},
        {"the page's own fragment comments inside the fragment",
         nested,
         {"https://x.cn/a.jpg", "https://x.cn/b.jpg"}},
        {"a zero ends the block", browserHtmlBlock(main + std::string(1, '\0') + logo),
         fragmentOnly},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(addressesOf(picturesOf(c.block)), c.addresses) << c.what;
    }
}

}  // namespace
