// Work on a whole picture goes a band of rows at a time: no second whole copy of a large
// picture is held beside the first, and between two bands the work can learn that it is no
// longer wanted and tell how far it has come.
#pragma once

#include <algorithm>
#include <cstdint>

namespace cp {

// About this many bytes of rows make one band: small enough that work no longer wanted stops
// within milliseconds, even a PNG encoder's, which compresses a band in one call.
inline constexpr std::uint64_t kBandBytes = std::uint64_t{1} << 16;

// The rows of one band of rows rowBytes long each, in a picture this many rows high: at least
// one, at most all of them.
inline std::uint32_t rowsPerBand(std::uint64_t rowBytes, std::uint32_t height) {
    const std::uint64_t rows = rowBytes == 0 ? height : kBandBytes / rowBytes;
    return static_cast<std::uint32_t>(std::clamp<std::uint64_t>(rows, 1, std::max(height, 1u)));
}

// A part of a whole piece of work, as its progress shows: the part's own progress mapped onto
// from to `to` percent of the whole.
struct ProgressSpan {
    int from = 0;
    int to = 100;

    // done of total parts of this part finished, as percent of the whole.
    int at(std::uint64_t done, std::uint64_t total) const {
        if (total == 0) return from;
        const std::uint64_t width = static_cast<std::uint64_t>(to - from);
        return from + static_cast<int>(std::min(done, total) * width / total);
    }
};

// What banded work asks before each of its bands.
class WorkWatch {
  public:
    // done of total parts are finished. False: the work is no longer wanted and stops now.
    virtual bool goOn(std::uint64_t done, std::uint64_t total) = 0;

  protected:
    ~WorkWatch() = default;
};

// Work that runs to its end: for a caller that waits for it anyway.
class UnwatchedWork final : public WorkWatch {
  public:
    bool goOn(std::uint64_t, std::uint64_t) override { return true; }
};

}  // namespace cp
