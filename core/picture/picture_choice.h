// Which of several pictures is the item's: the one rule for every place a picture comes from
// with others beside it (a product card's or a drop's HTML, a chat program's copied message, the
// files of a drop), so that a paste and a drop of the same page take the same picture.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/picture/picture_turn.h"

namespace cp {

// A picture smaller than this either way is an icon, an emoji or a thumbnail: taken only where
// no picture reaches it, and then said to be small.
inline constexpr std::uint32_t kLeastItemPictureSide = 200;

// A picture smaller than this either way is a spacer, a placeholder, a visitor counter or a
// tracking pixel: never taken.
inline constexpr std::uint32_t kLeastPictureSide = 32;

// One picture to choose among, as its source knows it before its bytes are decoded.
struct PictureCandidate {
    // It may be taken: false for one that is broken, or whose kind the tool never takes.
    bool usable = true;
    // The size its bytes' header claims, which decides over the declared one.
    std::optional<PixelSize> size;
    // The width and the height its page declares for it, where it declares them.
    std::optional<std::uint32_t> declaredWidth;
    std::optional<std::uint32_t> declaredHeight;
    // Its bytes are at hand (no download needed).
    bool ownBytes = false;
};

// Whether a picture's own bytes win, among pictures that stand alike: a drop brings the picture
// dragged in its own bytes, a paste takes the item's picture wherever it is.
enum class OwnBytes { sameAsAddress, preferred };

struct PictureChoice {
    // The chosen picture's place among the candidates; none where none may be taken.
    std::optional<std::size_t> at;
    // The chosen one is smaller than kLeastItemPictureSide, for no picture that may be taken
    // reaches it or leaves its size unsaid: the window tells the user the picture is small.
    bool small = false;
};

// The item's picture among the candidates, in their order. Only usable ones count, and none
// smaller than kLeastPictureSide either way. The first at least kLeastItemPictureSide both ways
// (by its bytes' size, else by the declared one); else the first that says no size, or only one
// side of at least that; else the first small one, said to be small. With OwnBytes::preferred, the
// first with its own bytes among those of the standing that decides wins: a spacer or a small
// picture never wins by carrying its bytes.
PictureChoice choosePicture(const std::vector<PictureCandidate>& candidates,
                            OwnBytes ownBytes = OwnBytes::sameAsAddress);

}  // namespace cp
