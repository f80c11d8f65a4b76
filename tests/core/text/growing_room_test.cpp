// The room a growing buffer makes: little before any byte has come, whatever size is announced,
// and then enough that bytes in any number of pieces are copied a bounded number of times.
#include "core/text/growing_room.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>

namespace {

using namespace cp;

constexpr std::size_t kMiB = std::size_t{1} << 20;

TEST(GrowingRoom, MakesAtMostEightMebibytesBeforeTheBytesCome) {
    EXPECT_EQ(roomUpFront(std::nullopt), 0u);
    EXPECT_EQ(roomUpFront(std::uint64_t{3000}), 3000u);
    EXPECT_EQ(roomUpFront(std::uint64_t{512} * kMiB), 8 * kMiB) << "a Content-Length may lie";
    EXPECT_EQ(roomUpFront(~std::uint64_t{0}), 8 * kMiB);
}

TEST(GrowingRoom, GrowsOnlyWhenTheBytesNoLongerFit) {
    EXPECT_EQ(roomToGrowTo(10 * kMiB, 10 * kMiB), 10 * kMiB);
    EXPECT_EQ(roomToGrowTo(0, 1), 8 * kMiB);
    EXPECT_EQ(roomToGrowTo(8 * kMiB, 8 * kMiB + 1), 16 * kMiB);
    EXPECT_EQ(roomToGrowTo(64 * kMiB, 64 * kMiB + 1), 96 * kMiB) << "half as much again";
    EXPECT_EQ(roomToGrowTo(8 * kMiB, 40 * kMiB), 40 * kMiB) << "at least what is needed";
}

TEST(GrowingRoom, GrowsNoFurtherThanTheAnnouncedSizeThatHoldsTheBytes) {
    EXPECT_EQ(roomToGrowTo(8 * kMiB, 8 * kMiB + 1, std::uint64_t{9} * kMiB), 9 * kMiB);
    EXPECT_EQ(roomToGrowTo(8 * kMiB, 10 * kMiB, std::uint64_t{9} * kMiB), 16 * kMiB)
        << "an announced size passed is no bound";
}

// 300 MiB arriving 64 KiB at a time: the room is made a few dozen times, never more than half
// again what has come, and the bytes are copied fewer than four times each.
TEST(GrowingRoom, CopiesBytesThatArriveInPiecesABoundedNumberOfTimes) {
    constexpr std::size_t kPiece = 64 << 10;
    constexpr std::size_t kWhole = 300 * kMiB;
    std::size_t room = 0;
    std::uint64_t copied = 0;
    int grown = 0;
    for (std::size_t had = 0; had < kWhole; had += kPiece) {
        const std::size_t next = roomToGrowTo(room, had + kPiece);
        if (next != room) {
            copied += had;
            ++grown;
            EXPECT_LE(next, std::max<std::size_t>(had + kPiece + 8 * kMiB, had + had / 2 + kPiece));
            room = next;
        }
    }
    EXPECT_LT(grown, 40);
    EXPECT_LT(copied, std::uint64_t{3} * kWhole);
}

}  // namespace
