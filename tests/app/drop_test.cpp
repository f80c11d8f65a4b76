// Files dropped on the window. Another process cannot hand the window a drop (a drop's file
// list is memory of the process that receives it), so the window is built here, in the test's
// own process, and runs on a thread of its own as it runs in the tool; the test hands it the
// files as Windows does, with WM_DROPFILES.
#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "app/application.h"
#include "app/control_ids.h"
#include "desktop.h"
#include "platform/text_conversion.h"
#include "tests/support/clipboard.h"
#include "tests/support/picture_files.h"
#include "tests/support/temporary_folder.h"
#include "user_input.h"
#include "waiting.h"

namespace cp::e2e {
namespace {

// The tool's window and message loop, with this folder for its run directory.
class WindowInThisProcess {
  public:
    explicit WindowInThisProcess(const std::wstring& runDirectory)
        : thread_([this, runDirectory] {
              threadId_ = GetCurrentThreadId();
              Application application(GetModuleHandleW(nullptr), runDirectory);
              exitCode_ = application.run();
              ended_ = true;
          }) {
        eventually([this] { return (window_ = shownWindow()) != nullptr || ended_; });
    }
    ~WindowInThisProcess() {
        if (window_) PostMessageW(window_, WM_CLOSE, 0, 0);
        thread_.join();
    }
    WindowInThisProcess(const WindowInThisProcess&) = delete;
    WindowInThisProcess& operator=(const WindowInThisProcess&) = delete;

    HWND window() const { return window_; }

    // The files, as a drop on the window hands them over: the window owns the list then.
    void drop(const std::vector<std::wstring>& files) const {
        win::GlobalBlock list = test::fileList(files);
        ASSERT_TRUE(list);
        ASSERT_TRUE(PostMessageW(window_, WM_DROPFILES, reinterpret_cast<WPARAM>(list.get()), 0));
        list.release();
    }

    HWND pictureBox() const {
        return GetDlgItem(GetDlgItem(window_, static_cast<int>(ControlId::分组框1)),
                          static_cast<int>(ControlId::图片框1));
    }

  private:
    static BOOL CALLBACK considerWindow(HWND window, LPARAM context) {
        wchar_t name[64] = {};
        GetClassNameW(window, name, 64);
        if (std::wcscmp(name, kMainWindowClass) != 0 || !IsWindowVisible(window)) return TRUE;
        *reinterpret_cast<HWND*>(context) = window;
        return FALSE;
    }

    HWND shownWindow() const {
        HWND found = nullptr;
        EnumThreadWindows(threadId_, considerWindow, reinterpret_cast<LPARAM>(&found));
        return found;
    }

    std::atomic<DWORD> threadId_{0};
    std::atomic<bool> ended_{false};
    std::atomic<int> exitCode_{-1};
    HWND window_ = nullptr;
    std::thread thread_;
};

class DropOnTheWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(folder.made());
        ASSERT_TRUE(tool.window()) << "the window was not shown";
    }

    std::optional<std::string> staged() const {
        return readWholeFile(folder.file(L"待发图片.bmp"));
    }
    bool showsPicture() const {
        RECT box{};
        GetWindowRect(tool.pictureBox(), &box);
        return !showsOnly(captureScreen(box), faceColour());
    }

    const test::TemporaryFolder folder{L"couponpaste drop " +
                                       std::to_wstring(GetCurrentProcessId()) + L" ✨"};
    const WindowInThisProcess tool{folder.path()};
};

// Two blocks of colour, left and right.
const test::Picture kPicture = {
    6,
    2,
    {0xFFFF0000, 0xFFFF0000, 0xFFFF0000, 0xFF0000FF, 0xFF0000FF, 0xFF0000FF, 0xFFFF0000, 0xFFFF0000,
     0xFFFF0000, 0xFF0000FF, 0xFF0000FF, 0xFF0000FF}};

std::string stagedBytesOf(const test::Picture& picture) {
    std::vector<std::uint32_t> rgb;
    for (const std::uint32_t argb : picture.argb) rgb.push_back(argb & 0xFFFFFF);
    const std::vector<unsigned char> bmp = test::bmp24File(picture.width, picture.height, rgb);
    return std::string(bmp.begin(), bmp.end());
}

TEST_F(DropOnTheWindow, TakesTheFirstDroppedFileThatIsAPicture) {
    const std::wstring notes = folder.file(L"说明.txt");
    const std::wstring photo = folder.file(L"主图.gif");
    ASSERT_TRUE(test::writeFile(notes, "not a picture"));
    ASSERT_TRUE(test::writeFile(photo, test::gifFile(6, 2, {0xFF0000, 0x0000FF},
                                                     {{{0, 0, 0, 1, 1, 1, 0, 0, 0, 1, 1, 1}}})));

    EXPECT_TRUE(GetWindowLongPtrW(tool.window(), GWL_EXSTYLE) & WS_EX_ACCEPTFILES)
        << "the window must take dropped files, as DragAcceptFiles marks it";

    tool.drop({notes, photo});

    const std::string expected = stagedBytesOf(kPicture);
    EXPECT_TRUE(eventually([&] { return staged() == expected; })) << "not staged";
    EXPECT_TRUE(eventually([&] { return showsPicture(); })) << "not shown";
    EXPECT_FALSE(hasMessageBox(GetCurrentProcessId()));
}

TEST_F(DropOnTheWindow, ADroppedFolderSaysThereIsNoPictureAndKeepsTheOneShown) {
    const std::wstring photo = folder.file(L"主图.png");
    ASSERT_TRUE(test::writeFile(photo, test::pngFile(kPicture)));
    tool.drop({photo});
    const std::string expected = stagedBytesOf(kPicture);
    ASSERT_TRUE(eventually([&] { return staged() == expected; })) << "not staged";

    const std::wstring inner = folder.file(L"图片");
    ASSERT_TRUE(CreateDirectoryW(inner.c_str(), nullptr));
    tool.drop({inner});

    const std::optional<MessageBoxView> box = waitForMessageBox(GetCurrentProcessId());
    ASSERT_TRUE(box.has_value()) << "a drop without a picture must be told";
    EXPECT_EQ(utf8FromWide(box->wideText), u8"拖进来或复制的文件里没有图片。");
    EXPECT_EQ(utf8FromWide(box->wideTitle), u8"错误提示！");
    ASSERT_TRUE(closeMessageBox(box->dialog));
    EXPECT_EQ(staged(), expected) << "the staging file changed";
    EXPECT_TRUE(showsPicture()) << "the picture shown before is gone";
}

}  // namespace
}  // namespace cp::e2e
