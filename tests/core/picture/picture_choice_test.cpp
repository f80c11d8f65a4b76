// The one rule that picks the item's picture among several, whatever they came from: the first
// large one, else the first saying no size, else the first small one, said small; never a
// spacer, a placeholder or a counter, nor a picture that cannot be taken.
#include "core/picture/picture_choice.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

using namespace cp;

// A picture whose header the tool read.
PictureCandidate read(std::uint32_t width, std::uint32_t height, bool ownBytes = true) {
    PictureCandidate c;
    c.size = PixelSize{width, height};
    c.ownBytes = ownBytes;
    return c;
}

// A picture that only declares its size (either side may be left out).
PictureCandidate declared(std::optional<std::uint32_t> width, std::optional<std::uint32_t> height) {
    PictureCandidate c;
    c.declaredWidth = width;
    c.declaredHeight = height;
    return c;
}

PictureCandidate unusable(PictureCandidate c) {
    c.usable = false;
    return c;
}

// Declares a large size, but its bytes are a spacer's.
PictureCandidate spacerDeclaredLarge() {
    PictureCandidate c = read(1, 1);
    c.declaredWidth = 400;
    c.declaredHeight = 400;
    return c;
}

struct ChoiceCase {
    const char* what;
    std::vector<PictureCandidate> candidates;
    OwnBytes ownBytes;
    std::optional<std::size_t> at;
    bool small;
};

TEST(ChoosePicture, TakesTheFirstLargeElseUnsaidElseSmallAndNeverASpacer) {
    const auto none = std::nullopt;
    const auto paste = OwnBytes::sameAsAddress;
    const auto drop = OwnBytes::preferred;
    const ChoiceCase cases[] = {
        {"nothing", {}, paste, none, false},
        {"a spacer, then the picture", {read(1, 1), read(800, 800)}, paste, 1, false},
        {"a spacer alone is never taken", {read(1, 1)}, paste, none, false},
        {"a 10 x 10 placeholder declared, then one saying no size",
         {declared(10, 10), declared(none, none)},
         paste,
         1,
         false},
        {"a line one pixel high", {declared(600, 1)}, paste, none, false},
        {"the bytes' size decides over the declared one",
         {spacerDeclaredLarge(), declared(300, 300)},
         paste,
         1,
         false},
        {"an icon and one saying no size before a large one",
         {declared(48, 48), declared(none, none), declared(400, 400)},
         paste,
         2,
         false},
        {"one side large says no size",
         {declared(750, none), declared(199, none)},
         paste,
         0,
         false},
        {"the edges: 200 x 200 is large, 199 small, 32 taken, 31 never",
         {read(31, 500), read(32, 32), read(199, 300), read(200, 200)},
         paste,
         3,
         false},
        {"nothing large: the first small one, said small",
         {read(20, 20), read(120, 160), read(150, 150)},
         paste,
         1,
         true},
        {"nothing large, one saying no size: that one, not said small",
         {read(120, 160), declared(none, none)},
         paste,
         1,
         false},
        {"an unusable large one is passed over",
         {unusable(read(900, 900)), read(150, 150)},
         paste,
         1,
         true},
        {"a drop prefers its own bytes among large ones",
         {declared(800, 800), read(300, 300)},
         drop,
         1,
         false},
        {"a paste takes the first large one",
         {declared(800, 800), read(300, 300)},
         paste,
         0,
         false},
        {"a drop's spacer with its bytes never wins",
         {read(1, 1), declared(800, 800)},
         drop,
         1,
         false},
        {"a drop's small picture with its bytes loses to a large address",
         {read(100, 100), declared(800, 800)},
         drop,
         1,
         false},
        {"a drop with nothing large: the first small with its bytes",
         {read(100, 100, false), read(120, 120)},
         drop,
         1,
         true},
    };
    for (const ChoiceCase& c : cases) {
        const PictureChoice choice = choosePicture(c.candidates, c.ownBytes);
        EXPECT_EQ(choice.at, c.at) << c.what;
        EXPECT_EQ(choice.small, c.small) << c.what;
    }
}

}  // namespace
