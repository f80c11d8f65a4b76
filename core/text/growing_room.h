// How much room a buffer that grows as bytes arrive makes for them: a stream written by an
// encoder, a download's body, a file dragged from another program. A size announced from
// outside (a Content-Length, a file's descriptor) may lie, and one block as large as a picture
// may not be found at once in a 32-bit program's address space, so the room made before any
// byte has arrived is small and grows towards the announced size as the bytes come.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace cp {

// The most room made before the bytes that fill it have arrived.
inline constexpr std::size_t kMostRoomUpFront = std::size_t{8} << 20;

// The room to make for `needed` bytes, where `room` is made already: none beyond `room` while
// the bytes fit; else half as much again (at least kMostRoomUpFront more, as the first room
// is), so that bytes arriving in any number of pieces are copied a bounded number of times
// each; never past an announced size that holds the bytes needed.
inline std::size_t roomToGrowTo(std::size_t room, std::size_t needed,
                                std::optional<std::uint64_t> announced = std::nullopt) {
    if (needed <= room) return room;
    std::size_t grown = room + std::max(room / 2, kMostRoomUpFront);
    if (grown < room) grown = needed;  // past what a size holds: only what is needed
    if (announced && *announced >= needed)
        grown = static_cast<std::size_t>(std::min<std::uint64_t>(grown, *announced));
    return std::max(grown, needed);
}

// The room to make before any byte has arrived, for a size announced from outside.
inline std::size_t roomUpFront(std::optional<std::uint64_t> announced) {
    return announced
               ? static_cast<std::size_t>(std::min<std::uint64_t>(*announced, kMostRoomUpFront))
               : 0;
}

}  // namespace cp
