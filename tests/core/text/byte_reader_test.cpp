// The reader every parser of outside bytes goes through: numbers in either byte order, and
// nothing, never a value, for a read that the bytes do not hold.
#include "core/text/byte_reader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <optional>

namespace {

using namespace cp;

// Five bytes, the last two with their high bit set, in an array one byte longer than the
// reader is told: a read past the reader's end would find 0xEE there.
const unsigned char kBytes[] = {0x12, 0x34, 0x56, 0x9A, 0xFF, 0xEE};
// The reader is told 5 of the array's 6 bytes, so any read reaching offset 5 must give nullopt;
// returning 0xEE would mean it looked past its end.
const ByteReader kReader(kBytes, 5);

// Reads of every width and order share one table because each goes through a function and widens
// to uint32_t; an expected nullopt marks a read the five bytes cannot hold.
struct ReadCase {
    const char* what;
    std::function<std::optional<std::uint32_t>(const ByteReader&)> read;
    std::optional<std::uint32_t> expected;
};

TEST(ByteReader, ReadsNumbersInEitherOrderUpToTheLastByteAndNoFurther) {
    // kFar - 1 plus the four bytes of a 32-bit read wraps past the top of size_t to a small
    // number, so a check that only compares offset + count against the size would pass; the case
    // expects nothing.
    constexpr std::size_t kFar = std::numeric_limits<std::size_t>::max();
    // Worked values: little16(0) reads 12 34 as 0x3412, big32(1) reads 34 56 9A FF in that order
    // as 0x34569AFF, and big16(4) needs offsets 4 and 5, one past the end.
    const ReadCase cases[] = {
        {"the first byte", [](const ByteReader& r) { return r.byte(0); }, 0x12},
        {"the last byte, whole", [](const ByteReader& r) { return r.byte(4); }, 0xFF},
        {"one past the last byte", [](const ByteReader& r) { return r.byte(5); }, std::nullopt},
        {"little-endian 16", [](const ByteReader& r) { return r.little16(0); }, 0x3412},
        {"big-endian 16", [](const ByteReader& r) { return r.big16(0); }, 0x1234},
        {"little-endian 24", [](const ByteReader& r) { return r.little24(1); }, 0x9A5634},
        {"little-endian 32 ending on the last byte",
         [](const ByteReader& r) { return r.little32(1); }, 0xFF9A5634},
        {"big-endian 32 ending on the last byte", [](const ByteReader& r) { return r.big32(1); },
         0x34569AFF},
        {"16 bits with one of them past the end", [](const ByteReader& r) { return r.big16(4); },
         std::nullopt},
        {"32 bits with one of them past the end", [](const ByteReader& r) { return r.little32(2); },
         std::nullopt},
        {"an offset whose sum with the count wraps round",
         [](const ByteReader& r) { return r.little32(kFar - 1); }, std::nullopt},
        {"the order given: little",
         [](const ByteReader& r) { return r.read32(0, ByteOrder::little); }, 0x9A563412},
        {"the order given: big", [](const ByteReader& r) { return r.read16(3, ByteOrder::big); },
         0x9AFF},
        {"nothing from no bytes", [](const ByteReader&) { return ByteReader().byte(0); },
         std::nullopt},
    };
    for (const ReadCase& c : cases) EXPECT_EQ(c.read(kReader), c.expected) << c.what;
}

TEST(ByteReader, ARangeIsAReaderOfItsOwnThatEndsWhereTheRangeEnds) {
    // range(1, 3) covers 34 56 9A; big16(2) would need kReader's byte 0xFF at offset 4, which lies
    // outside the range.
    const std::optional<ByteReader> middle = kReader.range(1, 3);
    ASSERT_TRUE(middle.has_value());
    EXPECT_EQ(middle->size(), 3u);
    EXPECT_EQ(middle->big16(0), 0x3456u) << "its offsets count from its first byte";
    EXPECT_EQ(middle->big16(1), 0x569Au);
    EXPECT_EQ(middle->big16(2), std::nullopt) << "the byte after the range is not the range's";
    // range(2, 2) would end at offset 4 of a 3-byte reader; from(2) leaves the single byte 0x9A.
    EXPECT_FALSE(middle->range(2, 2).has_value());
    EXPECT_EQ(middle->from(2)->byte(0), 0x9Au);

    // An offset equal to the size gives an empty reader, one past it gives nothing; range(4, 2)
    // fails because it would end at 6 in a 5-byte reader.
    EXPECT_EQ(kReader.range(5, 0)->size(), 0u) << "an empty range at the end";
    EXPECT_EQ(kReader.from(5)->size(), 0u);
    EXPECT_FALSE(kReader.range(6, 0).has_value());
    EXPECT_FALSE(kReader.from(6).has_value());
    EXPECT_FALSE(kReader.range(4, 2).has_value());
    EXPECT_FALSE(kReader.range(0, std::uint64_t{1} << 40).has_value()) << "a count no memory holds";
}

TEST(ByteReader, MatchesALiteralsBytesWithinItsOwn) {
    const unsigned char exif[] = {'E', 'x', 'i', 'f', 0, 0, 'M'};
    const ByteReader reader(exif, 6);
    // The literal must be measured by its array length, not by strlen: with strlen both literals
    // would shrink to "Exif" and the next check would match too.
    EXPECT_TRUE(reader.matches(0, "Exif\0\0")) << "zeros inside the literal count";
    EXPECT_FALSE(reader.matches(0, "Exif\0\1"));
    EXPECT_TRUE(reader.matches(4, "\0\0"));
    EXPECT_FALSE(reader.matches(5, "\0M")) << "the M lies past the reader's end";
    // Even an empty literal fails at offset 7, past the 6-byte end, whereas offsets up to the end
    // are valid starts.
    EXPECT_FALSE(reader.matches(7, ""));
}

}  // namespace
