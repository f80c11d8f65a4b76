// The tool's own conversions, in the code page they name whatever the system's is: GBK with
// its best fits and "?" where it has none, UTF-8 with U+FFFD, and the exact conversions that
// say when a character would not come through; and the run directory as GBK names it.
#include "platform/text_conversion.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <optional>
#include <string>

#include "platform/run_directory.h"
#include "tests/support/temporary_folder.h"

namespace {

using namespace cp;

// A conversion's bytes, or nothing where it gave no text.
template <class Encoding>
std::optional<std::string> bytesOf(const std::optional<Text<Encoding>>& text) {
    if (!text) return std::nullopt;
    return text->bytes();
}

struct ToGbk {
    const char* what;
    std::wstring wide;
    std::string lenient;  // what WideCharToMultiByte(936, 0, ...) makes of it
    bool exact;           // whether every character is GBK's own
};

TEST(GbkFromWide, GivesWhatCodePage936MakesOfEachCharacter) {
    const ToGbk cases[] = {
        {"Chinese and ASCII", L"新款T恤 99元",
         "\xD0\xC2\xBF\xEE"
         "T\xD0\xF4 99\xD4\xAA",
         true},
        {"the euro sign, which 936 holds at 0x80", L"€5",
         "\x80"
         "5",
         true},
        {"the yen sign, whose best fit is the full-width yen", L"¥39",
         "\xA3\xA4"
         "39",
         false},
        {"a character 936 lacks", L"a✨b", "a?b", false},
        {"a character beyond the Basic Multilingual Plane: two units", L"🔥", "??", false},
        {"a lone surrogate", std::wstring(1, wchar_t(0xD800)), "?", false},
        {"nothing", L"", "", true},
    };
    for (const ToGbk& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(gbkFromWide(c.wide).bytes(), c.lenient);
        EXPECT_EQ(bytesOf(narrowFromWide<Gbk>(c.wide, Fidelity::lenient)), c.lenient);
        const std::optional<std::string> exact =
            bytesOf(narrowFromWide<Gbk>(c.wide, Fidelity::exact));
        EXPECT_EQ(exact.has_value(), c.exact);
        if (exact) {
            EXPECT_EQ(*exact, c.lenient);
        }
        EXPECT_EQ(gbkFromUtf8(utf8FromWide(c.wide)).bytes(), c.wide[0] == 0xD800 ? "?" : c.lenient);
    }
}

TEST(Utf8FromWide, KeepsEveryCharacterAndMarksALoneSurrogate) {
    const std::wstring wide = L"🔥新款™";
    const std::string utf8 = u8"🔥新款™";
    EXPECT_EQ(utf8FromWide(wide).bytes(), utf8);
    EXPECT_TRUE(wideFromUtf8(Utf8Text(utf8)) == wide);
    const std::wstring lone = L"a" + std::wstring(1, wchar_t(0xDC00)) + L"b";
    EXPECT_EQ(utf8FromWide(lone).bytes(),
              "a\xEF\xBF\xBD"
              "b");
    EXPECT_FALSE(narrowFromWide<Utf8>(lone, Fidelity::exact).has_value());
}

TEST(WideFromNarrow, ReadsBytesThatAreNoCharacterOnlyWhenLenient) {
    const Utf8Text notUtf8(
        "a\xFF"
        "b");
    EXPECT_EQ(wideFromUtf8(notUtf8),
              L"a\xFFFD"
              L"b");
    EXPECT_FALSE(wideFromNarrow(notUtf8, Fidelity::exact).has_value());
    EXPECT_EQ(wideFromNarrow(GbkText("\xD0\xC2\xBF\xEE"), Fidelity::exact), L"新款");
    EXPECT_FALSE(wideFromNarrow(GbkText("\xD0"), Fidelity::exact).has_value())
        << "a lead byte cut off at the end";
}

// The folder that a GBK name names, by its long name; empty when it names none.
std::wstring folderNamedByGbk(const GbkText& gbk) {
    const std::optional<std::wstring> wide = wideFromNarrow(gbk, Fidelity::exact);
    if (!wide) return std::wstring();
    wchar_t full[MAX_PATH] = {};
    const DWORD length = GetLongPathNameW(wide->c_str(), full, MAX_PATH);
    return length > 0 && length < MAX_PATH ? std::wstring(full, length) : std::wstring();
}

TEST(GbkFolderName, IsTheFoldersOwnNameWhereGbkHasEveryCharacter) {
    const test::TemporaryFolder folder(L"couponpaste 优惠券工具 " +
                                       std::to_wstring(GetCurrentProcessId()));
    ASSERT_TRUE(folder.made());
    const GbkText gbk = gbkFolderName(folder.path());
    EXPECT_EQ(gbk.bytes(), gbkFromWide(folder.path()).bytes());
    EXPECT_EQ(folderNamedByGbk(gbk), folder.path());
}

// A folder named as a user names one on the desktop: GBK cannot write its own name, but its
// short name, which every program can open, it can.
TEST(GbkFolderName, IsTheShortNameWhereGbkLacksACharacterOfTheOwnName) {
    const test::TemporaryFolder folder(L"couponpaste 优惠券✨工具 " +
                                       std::to_wstring(GetCurrentProcessId()));
    ASSERT_TRUE(folder.made());
    const GbkText gbk = gbkFolderName(folder.path());
    EXPECT_EQ(gbk.bytes().find('?'), std::string::npos) << gbk.bytes();
    EXPECT_EQ(folderNamedByGbk(gbk), folder.path()) << "names " << gbk.bytes();
}

// Said when memory has run out, so made in room given: whole where it fits, else cut short but
// always closed, never written past.
TEST(WideFromLiteral, FillsTheRoomGivenAndAlwaysClosesIt) {
    const Literal<Utf8> text(u8"内存不足✨");
    const std::wstring whole = L"内存不足\u2728";
    wchar_t room[8];
    wideFromLiteral(text, room);
    EXPECT_EQ(std::wstring(room), whole);
    // Three units and the closing zero: the fourth place of five holds the zero.
    wchar_t places[5] = {L'x', L'x', L'x', L'x', L'x'};
    wideFromLiteral(text, reinterpret_cast<wchar_t(&)[4]>(places));
    EXPECT_EQ(places[3], L'\0') << "closed within its room";
    EXPECT_EQ(places[4], L'x') << "written past its room";
}

}  // namespace
