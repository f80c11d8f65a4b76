/*
 * Ranks each candidate by the size its header or its page gives, then takes the first of the best
 * rank present. standingOf puts a candidate in one of four standings; choosePicture notes per
 * standing the first index and the first with its own bytes, then returns from the best standing
 * found.
 */
#include "core/picture/picture_choice.h"

#include <array>

namespace cp {
namespace {

// How a candidate stands, the best first.
enum class Standing { large, unsaid, small, never };

// A header's size replaces both declared sides, even a declared side it would leave unknown.
Standing standingOf(const PictureCandidate& candidate) {
    if (!candidate.usable) return Standing::never;
    std::optional<std::uint32_t> width = candidate.declaredWidth;
    std::optional<std::uint32_t> height = candidate.declaredHeight;
    if (candidate.size) {
        width = candidate.size->width;
        height = candidate.size->height;
    }
    const auto under = [](const std::optional<std::uint32_t>& side, std::uint32_t least) {
        return side && *side < least;
    };
    // A side that is not known never counts as under a limit. E.g. 640 x 20 is never taken, 150 x
    // 400 is small, 300 x 300 is large.
    if (under(width, kLeastPictureSide) || under(height, kLeastPictureSide)) {
        return Standing::never;
    }
    if (under(width, kLeastItemPictureSide) || under(height, kLeastItemPictureSide)) {
        return Standing::small;
    }
    // One known side of at least 200 with the other unknown is unsaid, like none known.
    return width && height ? Standing::large : Standing::unsaid;
}

}  // namespace

PictureChoice choosePicture(const std::vector<PictureCandidate>& candidates, OwnBytes ownBytes) {
    // The first of each standing, and the first of each with its own bytes.
    std::array<std::optional<std::size_t>, 3> first, firstOwn;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        const Standing standing = standingOf(candidates[i]);
        if (standing == Standing::never) continue;
        // large, unsaid and small are 0, 1 and 2, the places in the arrays of three; never was
        // skipped above.
        const auto s = static_cast<std::size_t>(standing);
        if (!first[s]) first[s] = i;
        if (!firstOwn[s] && candidates[i].ownBytes) firstOwn[s] = i;
    }
    for (const Standing standing : {Standing::large, Standing::unsaid, Standing::small}) {
        const auto s = static_cast<std::size_t>(standing);
        if (!first[s]) continue;
        // Where no candidate of this standing has its own bytes, the first of the standing is
        // taken still.
        const bool own = ownBytes == OwnBytes::preferred && firstOwn[s];
        return PictureChoice{own ? firstOwn[s] : first[s], standing == Standing::small};
    }
    return PictureChoice{};
}

}  // namespace cp
