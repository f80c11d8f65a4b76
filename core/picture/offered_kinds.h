// Where the product picture is taken from when a paste, a drop or a fill is offered several
// kinds of it at once: the one order, so that the same offer gives the same picture however it
// arrives. The platform says only what was offered; the window acts on the kind taken.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace cp {

// The kinds of picture a program offers, in the order they are taken.
enum class OfferedKind : std::uint8_t {
    // A message copied in a chat program: its documents say which pictures the message holds,
    // so they decide over the files and the bitmap it offers beside them.
    chatMessage,
    // Files (a file list): the picture's own bytes, as it lies on a disk.
    files,
    // Files held in memory ("FileGroupDescriptorW" and "FileContents"): its own bytes too.
    filesInMemory,
    // "PNG": the exact picture, transparency and all.
    png,
    // A DIB or a bitmap: the picture as the program drew it.
    bitmap,
    // A piece of a page ("HTML Format"): its pictures, one of them chosen by the one rule.
    page,
    // A picture's web address alone, to download the picture from.
    address,
};

inline constexpr std::size_t kOfferedKindCount = 7;

// What was offered, as a set of kinds.
class OfferedKinds {
  public:
    constexpr OfferedKinds() = default;
    void add(OfferedKind kind) { bits_ |= bit(kind); }
    bool has(OfferedKind kind) const { return (bits_ & bit(kind)) != 0; }

  private:
    static constexpr unsigned bit(OfferedKind kind) { return 1u << static_cast<unsigned>(kind); }
    unsigned bits_ = 0;
};

// The offered kinds, most wanted first.
struct KindOrder {
    std::array<OfferedKind, kOfferedKindCount> kinds{};
    std::size_t count = 0;

    const OfferedKind* begin() const { return kinds.data(); }
    const OfferedKind* end() const { return kinds.data() + count; }
};

// The kinds to take the picture from, in OfferedKind's order: a chat program's message,
// files, files held in memory, "PNG", a bitmap, a page, an address. The first that gives a
// picture, or a picture refused from its header, is taken; those after it are not read.
KindOrder kindsToTry(OfferedKinds offered);

}  // namespace cp
