// The file list of a CF_HDROP read from its bytes: the paths in order, wide or ANSI, and
// nothing for a block whose list does not lie whole within it.
#include "core/picture/dropped_files.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/text/byte_reader.h"
#include "core/text/bytes.h"
#include "tests/support/byte_writing.h"

namespace {

using namespace cp;
using namespace std::string_literals;  // u"..."s keeps the zeros inside

void put(ByteBlock& out, std::uint32_t value, int bytes = 4) {
    test::putLittle(out, value, bytes);
}

// A DROPFILES header: the list at listAt, a drop point, fNC 0, then fWide.
ByteBlock dropHeader(std::uint32_t listAt, std::uint32_t wide) {
    ByteBlock out;
    put(out, listAt);
    put(out, 120);
    put(out, 45);
    put(out, 0);
    put(out, wide);
    return out;
}

// Units of 16 bits, little-endian; 0 closes a path.
ByteBlock wideUnits(const std::u16string& units) {
    ByteBlock out;
    for (const char16_t unit : units) put(out, unit, 2);
    return out;
}

ByteBlock joined(std::initializer_list<ByteBlock> parts) {
    ByteBlock out;
    for (const ByteBlock& part : parts) out.insert(out.end(), part.begin(), part.end());
    return out;
}

// A literal's bytes, its zeros inside included, its closing zero left out.
template <std::size_t N>
ByteBlock bytesOf(const char (&literal)[N]) {
    return ByteBlock(literal, literal + N - 1);
}

// C:\图\a.png and D:\🔥.jpg (a pair of surrogates), then the list's closing zero.
const std::u16string kWideList = u"C:\\\u56FE\\a.png\0D:\\\U0001F525.jpg\0\0"s;
const std::vector<std::u16string> kWidePaths = {u"C:\\\u56FE\\a.png", u"D:\\\U0001F525.jpg"};

struct ListCase {
    const char* what;
    ByteBlock block;
    std::vector<std::u16string> wide;
    std::vector<std::string> ansi;
};

TEST(ReadDroppedFiles, GivesThePathsInTheirOrder) {
    const ListCase cases[] = {
        {"wide paths right after the header",
         joined({dropHeader(20, 1), wideUnits(kWideList)}),
         kWidePaths,
         {}},
        {"any fWide other than 0 is wide",
         joined({dropHeader(20, 0x100), wideUnits(kWideList)}),
         kWidePaths,
         {}},
        {"a gap before the list, and the block rounded up past its end",
         joined({dropHeader(24, 1),
                 {0xEE, 0xEE, 0xEE, 0xEE},
                 wideUnits(kWideList),
                 {0xEE, 0xEE, 0xEE}}),
         kWidePaths,
         {}},
        {"ANSI paths, GBK bytes kept as they are",
         joined({dropHeader(20, 0), bytesOf("C:\\\xCD\xBC.bmp\0x.gif\0\0")}),
         {},
         {"C:\\\xCD\xBC.bmp", "x.gif"}},
        {"an empty list", joined({dropHeader(20, 1), {0, 0}}), {}, {}},
    };
    for (const ListCase& c : cases) {
        const std::optional<DroppedFiles> files = readDroppedFiles(ByteReader(c.block));
        ASSERT_TRUE(files.has_value()) << c.what;
        EXPECT_EQ(files->widePaths, c.wide) << c.what;
        EXPECT_EQ(files->ansiPaths, c.ansi) << c.what;
    }
}

TEST(ReadDroppedFiles, RefusesAListThatIsNotWholeWithinTheBlock) {
    const struct {
        const char* what;
        ByteBlock block;
    } cases[] = {
        {"the list beginning inside the header", joined({dropHeader(16, 1), wideUnits(u"\0"s)})},
        {"the list beginning past the block", joined({dropHeader(40, 1), wideUnits(u"a\0\0"s)})},
        {"the list beginning at the block's end", dropHeader(20, 1)},
        {"a wide path cut off in a unit", joined({dropHeader(20, 1), wideUnits(u"a\0"s), {0}})},
        {"no zero after the last path", joined({dropHeader(20, 1), wideUnits(u"a\0b"s)})},
        {"no zero closing the list", joined({dropHeader(20, 0), bytesOf("a\0")})},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(readDroppedFiles(ByteReader(c.block)).has_value()) << c.what;
    }
    const ByteBlock whole = joined({dropHeader(20, 1), wideUnits(kWideList)});
    for (std::size_t size = 0; size < whole.size(); ++size) {
        const ByteBlock cut(whole.begin(), whole.begin() + size);
        EXPECT_FALSE(readDroppedFiles(ByteReader(cut)).has_value()) << "cut to " << size;
    }
}

// A folder of thousands of files copied by mistake: the first thousand are read, and the rest,
// cut off without the list's closing zero, are never looked at.
TEST(ReadDroppedFiles, ReadsTheFirstThousandPathsOfALongerList) {
    ByteBlock block = dropHeader(20, 1);
    for (int i = 0; i < 1500; ++i) {
        const ByteBlock path = wideUnits(u"C:\\p" + std::u16string(1, u'a' + i % 26) + u".png");
        block.insert(block.end(), path.begin(), path.end());
        put(block, 0, 2);
    }
    const std::optional<DroppedFiles> files = readDroppedFiles(ByteReader(block));
    ASSERT_TRUE(files.has_value()) << "a list longer than the tool reads is still a list";
    ASSERT_EQ(files->widePaths.size(), 1000u);
    EXPECT_EQ(files->widePaths.front(), u"C:\\pa.png");
    EXPECT_EQ(files->widePaths.back(), u"C:\\pl.png") << "the thousandth: 999 % 26 is 11";
}

}  // namespace
