// One window per folder: a second start of the tool from a folder where a copy runs already (a
// double-click that went twice, a shortcut beside the program) opens no window of its own on
// the folder's staging file. It brings the running window to the front, restored, and ends
// with exit code 0, leaving the staging file and the clipboard as they were. A running copy
// that does not answer is told of in a message box, and the start ends with exit code 3. Copies
// in two folders run side by side.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/control_ids.h"
#include "platform/scoped_handles.h"
#include "tests/app/desktop.h"
#include "tests/app/started_tool.h"
#include "tests/app/test_pictures.h"
#include "tests/app/user_input.h"
#include "tests/faults/fault_support.h"

namespace cp::e2e {
namespace {

// The exit code of a start that found a copy running from its folder which did not answer, and
// what it tells the user.
constexpr DWORD kRunningCopyNotAnswering = 3;
constexpr char kNotAnsweringNotice[] =
    "这个文件夹里已经打开的 CouponPaste 没有响应。请等它响应，或在任务管理器里结束它后再打开。";

// What a second start must leave alone: the staging file's bytes and the clipboard.
struct Desk {
    std::optional<std::string> staged;
    DWORD clipboardSequence = 0;
    std::optional<ClipboardBlock> clipboardText;
};

Desk deskOf(const ToolSession& tool) {
    return {readWholeFile(tool.folder().stagingFile()), GetClipboardSequenceNumber(),
            clipboardBlock(CF_TEXT)};
}

void expectDeskAsBefore(const ToolSession& tool, const Desk& before) {
    ASSERT_TRUE(before.clipboardText.has_value()) << "no text was placed before";
    const Desk now = deskOf(tool);
    EXPECT_TRUE(now.staged == before.staged) << "the staging file changed";
    EXPECT_EQ(now.clipboardSequence, before.clipboardSequence) << "the clipboard was changed";
    ASSERT_TRUE(now.clipboardText.has_value()) << "the clipboard lost its text";
    EXPECT_EQ(now.clipboardText->text, before.clipboardText->text);
}

// The first copy with a picture pasted, so that its staging file holds one, and a text of
// another program's on the clipboard.
Desk preparedDesk(const ToolSession& tool) {
    EXPECT_TRUE(pastePicture(tool, patternBitmap(40, 30, screenDepth())));
    EXPECT_TRUE(putTextOnClipboard("placed before the second start"));
    const Desk desk = deskOf(tool);
    EXPECT_TRUE(desk.staged.has_value() && !desk.staged->empty()) << "no staging file to keep";
    return desk;
}

// As the window's Minimize button does.
testing::AssertionResult minimised(HWND window) {
    PostMessageW(window, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    if (eventually([&] { return IsIconic(window) != FALSE; })) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "the window was not minimised";
}

testing::AssertionResult cameToTheFront(HWND window) {
    if (eventually([&] { return !IsIconic(window) && GetForegroundWindow() == window; })) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure()
           << "the running window did not come to the front within " << kPatience.count() / 1000
           << " s: " << (IsIconic(window) ? "still minimised, " : "")
           << (GetForegroundWindow() == window ? "in front" : "another window in front");
}

testing::AssertionResult endedWithoutWindow(const ToolSession::End& end, DWORD wantedCode) {
    if (!end.exitCode) {
        return testing::AssertionFailure()
               << "the second start still runs after " << kPatience.count() / 1000 << " s";
    }
    if (end.showedWindow) return testing::AssertionFailure() << "it showed a window of its own";
    if (*end.exitCode != wantedCode) {
        return testing::AssertionFailure() << "it ended with exit code " << *end.exitCode;
    }
    return testing::AssertionSuccess();
}

// A window of the test's own in front of the tool: another program the user is in.
class OtherProgramInFront {
  public:
    OtherProgramInFront()
        : window_(CreateWindowExW(0, L"STATIC", L"another program", WS_POPUP | WS_VISIBLE, 0, 0,
                                  320, 200, nullptr, nullptr, nullptr, nullptr)) {
        inFront_ = window_ && SetForegroundWindow(window_.get()) &&
                   eventually([&] { return GetForegroundWindow() == window_.get(); });
    }
    bool inFront() const { return inFront_; }

  private:
    win::Window window_;
    bool inFront_ = false;
};

// The tool's window thread stopped, as a hung program's is: it takes no message until it is
// let go, at the latest at the end of the scope.
class HungThread {
  public:
    explicit HungThread(HWND window)
        : thread_(
              OpenThread(THREAD_SUSPEND_RESUME, FALSE, GetWindowThreadProcessId(window, nullptr))) {
        hung_ = thread_ && SuspendThread(thread_.get()) != static_cast<DWORD>(-1);
    }
    ~HungThread() { letGo(); }
    HungThread(const HungThread&) = delete;
    HungThread& operator=(const HungThread&) = delete;

    bool hung() const { return hung_; }
    void letGo() {
        if (hung_) ResumeThread(thread_.get());
        hung_ = false;
    }

  private:
    win::KernelHandle thread_;
    bool hung_ = false;
};

// The copy's program file as another spelling of its folder names it: in upper case, or by its
// short name (empty where Windows gives none).
std::wstring inUpperCase(std::wstring path) {
    CharUpperBuffW(&path[0], static_cast<DWORD>(path.size()));
    return path;
}

std::wstring shortName(const std::wstring& path) {
    wchar_t shortened[MAX_PATH] = {};
    const DWORD length = GetShortPathNameW(path.c_str(), shortened, MAX_PATH);
    return length > 0 && length < MAX_PATH ? std::wstring(shortened, length) : std::wstring();
}

TEST_F(StartedTool, ASecondStartBringsTheMinimisedWindowBackAndOpensNone) {
    const Desk before = preparedDesk(tool);
    ASSERT_TRUE(minimised(tool.window()));

    ToolSession second(tool.folder());
    ASSERT_TRUE(second.launch()) << second.whyNotStarted();
    EXPECT_TRUE(endedWithoutWindow(second.watchToTheEnd(), 0));
    EXPECT_TRUE(cameToTheFront(tool.window()));
    EXPECT_EQ(shownMainWindows(), std::vector<HWND>{tool.window()});
    expectDeskAsBefore(tool, before);

    // The first copy works on, on its own file, and deletes it when it closes.
    EXPECT_TRUE(tool.setText(ControlId::编辑框1, "第一个"));
    EXPECT_EQ(tool.text(ControlId::编辑框1), "第一个");
    ASSERT_TRUE(PostMessageW(tool.window(), WM_CLOSE, 0, 0));
    EXPECT_EQ(tool.exitCode(), std::optional<DWORD>(0));
    EXPECT_FALSE(fileExists(tool.folder().stagingFile()));
}

TEST_F(StartedTool, ASecondStartBringsTheWindowInFrontOfAnotherProgram) {
    const Desk before = preparedDesk(tool);
    const OtherProgramInFront other;
    ASSERT_TRUE(other.inFront()) << "the test's own window could not take the front";

    ToolSession second(tool.folder());
    ASSERT_TRUE(second.launch()) << second.whyNotStarted();
    EXPECT_TRUE(endedWithoutWindow(second.watchToTheEnd(), 0));
    EXPECT_TRUE(cameToTheFront(tool.window()));
    EXPECT_EQ(shownMainWindows(), std::vector<HWND>{tool.window()});
    expectDeskAsBefore(tool, before);
}

TEST_F(StartedTool, AStartThroughAnotherSpellingOfTheFolderFindsTheSameCopy) {
    const Desk before = preparedDesk(tool);
    const std::wstring program = tool.folder().wideExecutable();
    std::vector<std::wstring> spellings{inUpperCase(program)};
    const std::wstring shortened = shortName(program);
    if (!shortened.empty() && shortened != program) spellings.push_back(shortened);

    for (const std::wstring& spelling : spellings) {
        SCOPED_TRACE(spelling == shortened ? "by the folder's short name" : "in upper case");
        ASSERT_TRUE(minimised(tool.window()));
        ToolSession second(tool.folder());
        ASSERT_TRUE(second.launch(spelling)) << second.whyNotStarted();
        EXPECT_TRUE(endedWithoutWindow(second.watchToTheEnd(), 0));
        EXPECT_TRUE(cameToTheFront(tool.window()));
        EXPECT_EQ(shownMainWindows(), std::vector<HWND>{tool.window()});
    }
    expectDeskAsBefore(tool, before);
}

TEST_F(StartedTool, CopiesInTwoFoldersRunSideBySideEachWithItsOwnFile) {
    ToolSession other;
    ASSERT_TRUE(other.start()) << "the copy in another folder showed no window: "
                               << other.whyNotStarted();
    EXPECT_NE(other.window(), tool.window());
    EXPECT_EQ(shownMainWindows().size(), 2u);

    ASSERT_TRUE(pastePicture(tool, patternBitmap(40, 30, screenDepth())));
    const std::optional<std::string> first = readWholeFile(tool.folder().stagingFile());
    ASSERT_TRUE(pastePicture(other, monochromeBitmap(50, 20)));
    EXPECT_TRUE(readWholeFile(tool.folder().stagingFile()) == first)
        << "the other folder's paste must leave this folder's file alone";

    ASSERT_TRUE(PostMessageW(other.window(), WM_CLOSE, 0, 0));
    EXPECT_EQ(other.exitCode(), std::optional<DWORD>(0));
    EXPECT_FALSE(fileExists(other.folder().stagingFile()));
    EXPECT_TRUE(readWholeFile(tool.folder().stagingFile()) == first)
        << "closing the other copy must leave this folder's file alone";
    EXPECT_TRUE(tool.running());
}

TEST_F(StartedTool, AStartWhileTheRunningCopyDoesNotAnswerSaysSoAndOpensNoWindow) {
    const Desk before = preparedDesk(tool);
    HungThread hung(tool.window());
    ASSERT_TRUE(hung.hung()) << "the tool's window thread could not be stopped";

    ToolSession second(tool.folder());
    ASSERT_TRUE(second.launch()) << second.whyNotStarted();
    const std::optional<MessageBoxView> box = waitForMessageBox(second.processId());
    ASSERT_TRUE(box.has_value()) << "a running copy that does not answer must be told";
    EXPECT_EQ(box->text, kNotAnsweringNotice);
    EXPECT_EQ(box->title, "错误提示！");
    EXPECT_EQ(box->buttonCount, 1) << "OK only";
    EXPECT_EQ(findShownMainWindow(second.processId()), nullptr);
    EXPECT_EQ(shownMainWindows(), std::vector<HWND>{tool.window()});
    ASSERT_TRUE(closeMessageBox(box->dialog));
    EXPECT_TRUE(endedWithoutWindow(second.watchToTheEnd(), kRunningCopyNotAnswering));
    expectDeskAsBefore(tool, before);

    // Answering again, the first copy works on.
    hung.letGo();
    EXPECT_TRUE(tool.setText(ControlId::编辑框1, "第一个"));
    EXPECT_EQ(tool.text(ControlId::编辑框1), "第一个");
    EXPECT_TRUE(readWholeFile(tool.folder().stagingFile()) == before.staged);
}

// Neither copy has a window yet when the other starts: the one that claims the folder first
// opens the one window, and the other brings it forward once it is there.
TEST(OneWindowPerFolder, TwoStartsAtOnceOpenOneWindow) {
    const RunFolder folder;
    ToolSession one(folder);
    ToolSession other(folder);
    ASSERT_TRUE(one.launch()) << one.whyNotStarted();
    ASSERT_TRUE(other.launch()) << other.whyNotStarted();

    ASSERT_TRUE(eventually([&] { return !one.running() || !other.running(); }))
        << "both copies still run after " << kPatience.count() / 1000 << " s";
    ToolSession& ended = one.running() ? other : one;
    ToolSession& first = one.running() ? one : other;
    EXPECT_TRUE(endedWithoutWindow(ended.watchToTheEnd(), 0));
    ASSERT_TRUE(first.awaitWindow()) << first.whyNotStarted();
    EXPECT_EQ(shownMainWindows(), std::vector<HWND>{first.window()});
    ASSERT_TRUE(PostMessageW(first.window(), WM_CLOSE, 0, 0));
    EXPECT_EQ(first.exitCode(), std::optional<DWORD>(0));
}

// A copy that has ended leaves the folder free: the next start opens its window.
TEST_F(StartedTool, AStartAfterTheCopyClosedOpensItsOwnWindow) {
    ASSERT_TRUE(PostMessageW(tool.window(), WM_CLOSE, 0, 0));
    ASSERT_EQ(tool.exitCode(), std::optional<DWORD>(0));

    ToolSession next(tool.folder());
    ASSERT_TRUE(next.start()) << "the next start showed no window: " << next.whyNotStarted();
    ASSERT_TRUE(PostMessageW(next.window(), WM_CLOSE, 0, 0));
    EXPECT_EQ(next.exitCode(), std::optional<DWORD>(0));
}

// A copy that crashed let go of nothing: its claim is abandoned, and counts as free.
TEST_F(StartedTool, AStartAfterTheCopyCrashedOpensItsOwnWindowAtOnce) {
    tool.endByForce();
    ASSERT_TRUE(tool.exitCode().has_value()) << "the copy did not end";

    ToolSession next(tool.folder());
    ASSERT_TRUE(next.start()) << "the next start showed no window: " << next.whyNotStarted();
    EXPECT_FALSE(hasMessageBox(next.processId()));
    ASSERT_TRUE(PostMessageW(next.window(), WM_CLOSE, 0, 0));
    EXPECT_EQ(next.exitCode(), std::optional<DWORD>(0));
}

}  // namespace
}  // namespace cp::e2e
