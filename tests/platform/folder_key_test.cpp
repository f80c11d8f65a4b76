// A folder's key: the same for every spelling of one folder (another case, its short name),
// another for another folder, and pinned, since copies of older and newer builds must agree.
#include "platform/folder_key.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cwctype>
#include <string>

#include "tests/support/temporary_folder.h"

namespace {

using namespace cp;

std::wstring inUpperCase(std::wstring text) {
    for (wchar_t& unit : text) unit = static_cast<wchar_t>(std::towupper(unit));
    return text;
}

std::wstring inLowerCase(std::wstring text) {
    for (wchar_t& unit : text) unit = static_cast<wchar_t>(std::towlower(unit));
    return text;
}

// Empty when Windows gives the folder no short name.
std::wstring shortNameOf(const std::wstring& folder) {
    wchar_t shortened[MAX_PATH] = {};
    const DWORD length = GetShortPathNameW(folder.c_str(), shortened, MAX_PATH);
    return length > 0 && length < MAX_PATH ? std::wstring(shortened, length) : std::wstring();
}

std::wstring folderName(const wchar_t* what) {
    return L"couponpaste-key-" + std::to_wstring(GetCurrentProcessId()) + L"-" + what;
}

// FNV-1a over the UTF-16 units of the upper-cased path, worked out apart from the tool: a
// folder that does not exist is keyed as it is written.
TEST(FolderKey, IsTheHashOfTheUpperCasedPathInHex) {
    EXPECT_EQ(folderKey(L"Q:\\NO SUCH FOLDER\\COUPONPASTE"), L"9e245aa49a87c2a9");
    EXPECT_EQ(folderKey(L"q:\\No Such Folder\\CouponPaste"), L"9e245aa49a87c2a9");
    // Letters beyond ASCII fold too; a character beyond the BMP counts as its two units. (Out
    // of the assertions, which spell their arguments in GBK.)
    const std::wstring upper = L"Q:\\ÉTÉ КУПОН 优惠券✨工具🔥";
    const std::wstring lower = L"q:\\été купон 优惠券✨工具🔥";
    EXPECT_EQ(folderKey(upper), L"7bac75ed831a76f7");
    EXPECT_EQ(folderKey(lower), L"7bac75ed831a76f7");
}

TEST(FolderKey, IsOneForEverySpellingOfAFolder) {
    const test::TemporaryFolder folder(folderName(L"Coupon Tool Folder 优惠券"));
    ASSERT_TRUE(folder.made());
    const std::wstring key = folderKey(folder.path());
    EXPECT_EQ(key.size(), 16u);
    EXPECT_EQ(folderKey(inUpperCase(folder.path())), key);
    EXPECT_EQ(folderKey(inLowerCase(folder.path())), key);

    const std::wstring shortened = shortNameOf(folder.path());
    if (shortened.empty() || shortened == folder.path()) {
        GTEST_SKIP() << "this volume gives the folder no short name";
    }
    EXPECT_EQ(folderKey(shortened), key) << "the short name names the same folder";
}

TEST(FolderKey, DiffersBetweenFolders) {
    const test::TemporaryFolder one(folderName(L"one"));
    const test::TemporaryFolder other(folderName(L"other"));
    ASSERT_TRUE(one.made() && other.made());
    EXPECT_NE(folderKey(one.path()), folderKey(other.path()));
    EXPECT_NE(folderKey(one.path()), folderKey(one.file(L"inner")));
}

}  // namespace
