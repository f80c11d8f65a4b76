// The one order the picture is taken in when a program offers several kinds of it: what each
// program puts on the clipboard or drags, and the kinds tried for it, first to last.
#include "core/picture/offered_kinds.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

namespace {

using namespace cp;
using S = OfferedKind;

OfferedKinds offering(std::initializer_list<OfferedKind> kinds) {
    OfferedKinds offered;
    for (OfferedKind kind : kinds) offered.add(kind);
    return offered;
}

struct OrderCase {
    const char* what;
    std::initializer_list<OfferedKind> offered;
    std::vector<OfferedKind> tried;
};

TEST(KindsToTry, AChatMessageThenOwnBytesThenExactPicturesThenTheBitmapThenAPageThenAnAddress) {
    const OrderCase cases[] = {
        {"nothing", {}, {}},
        {"a screenshot: the bitmap alone", {S::bitmap}, {S::bitmap}},
        {"an image editor: \"PNG\" and its bitmap", {S::bitmap, S::png}, {S::png, S::bitmap}},
        {"a browser's copied picture: its page and its address beside the exact picture",
         {S::address, S::page, S::bitmap, S::png},
         {S::png, S::bitmap, S::page, S::address}},
        {"Explorer: a file list", {S::files}, {S::files}},
        {"a file's own bytes before a bitmap drawn of it",
         {S::bitmap, S::files},
         {S::files, S::bitmap}},
        {"a chat program's message: its documents before its files, its bitmap and its page",
         {S::page, S::bitmap, S::files, S::chatMessage},
         {S::chatMessage, S::files, S::bitmap, S::page}},
        {"Chrome's drag: a file held in memory, its address and its <img>",
         {S::address, S::page, S::filesInMemory},
         {S::filesInMemory, S::page, S::address}},
        {"Firefox's drag: the file, the same in memory and a DIB",
         {S::bitmap, S::filesInMemory, S::files},
         {S::files, S::filesInMemory, S::bitmap}},
        {"a page's text with no picture but an <img>", {S::page}, {S::page}},
        {"a picture's address copied alone", {S::address}, {S::address}},
        {"everything",
         {S::address, S::page, S::bitmap, S::png, S::filesInMemory, S::files, S::chatMessage},
         {S::chatMessage, S::files, S::filesInMemory, S::png, S::bitmap, S::page, S::address}},
    };
    for (const OrderCase& c : cases) {
        SCOPED_TRACE(c.what);
        const KindOrder order = kindsToTry(offering(c.offered));
        EXPECT_EQ(std::vector<OfferedKind>(order.begin(), order.end()), c.tried);
    }
}

TEST(OfferedKinds, HoldsEachKindApart) {
    OfferedKinds offered;
    offered.add(S::address);
    EXPECT_TRUE(offered.has(S::address));
    for (OfferedKind other :
         {S::chatMessage, S::files, S::filesInMemory, S::png, S::bitmap, S::page}) {
        EXPECT_FALSE(offered.has(other));
    }
}

}  // namespace
