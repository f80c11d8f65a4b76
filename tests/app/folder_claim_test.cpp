// The claim of a folder within one process, where the tests build the window: it ends with the
// window's Application, so a folder whose window has closed takes a new one; while the window
// is up, another Application for the same folder builds none and brings it forward.
#include <gtest/gtest.h>
#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "app/control_ids.h"
#include "tests/support/temporary_folder.h"
#include "tool_session.h"
#include "waiting.h"
#include "window_in_this_process.h"

namespace cp::e2e {
namespace {

std::wstring folderName(const wchar_t* what) {
    return L"couponpaste claim " + std::to_wstring(GetCurrentProcessId()) + L" " + what;
}

TEST(FolderClaim, EndsWithTheWindowSoTheSameFolderTakesANewOne) {
    const test::TemporaryFolder folder{folderName(L"again")};
    ASSERT_TRUE(folder.made());
    {
        const WindowInThisProcess first{folder.path()};
        ASSERT_TRUE(first.window()) << "the first window was not shown";
        ASSERT_TRUE(PostMessageW(first.window(), WM_CLOSE, 0, 0));
        EXPECT_EQ(first.exitCode(kPatience), std::optional<int>(0));
    }
    const WindowInThisProcess again{folder.path()};
    EXPECT_TRUE(again.window()) << "the folder's claim outlived its window";
}

TEST(FolderClaim, AnotherStartForTheSameFolderBuildsNoWindowAndBringsTheFirstForward) {
    const test::TemporaryFolder folder{folderName(L"twice")};
    ASSERT_TRUE(folder.made());
    const WindowInThisProcess first{folder.path()};
    ASSERT_TRUE(first.window()) << "the first window was not shown";
    ShowWindow(first.window(), SW_MINIMIZE);
    ASSERT_TRUE(eventually([&] { return IsIconic(first.window()) != FALSE; }));

    const WindowInThisProcess second{folder.path()};
    EXPECT_EQ(second.window(), nullptr) << "a second window was built for the folder";
    EXPECT_EQ(second.exitCode(kPatience), std::optional<int>(0));
    EXPECT_EQ(shownMainWindows(), std::vector<HWND>{first.window()});
    EXPECT_TRUE(eventually([&] { return !IsIconic(first.window()); }))
        << "the first window stayed minimised";
}

}  // namespace
}  // namespace cp::e2e
