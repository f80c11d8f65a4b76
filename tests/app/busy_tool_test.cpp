// The harness writes and reads the tool's boxes however busy the tool is. A tool that has not
// taken a message for five seconds is one that Windows calls hung, and a send that gives up on
// such a tool (SMTO_ABORTIFHUNG) would skip a write or read an empty text: the harness waits
// for the tool to take the message instead.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "started_tool.h"

namespace cp::e2e {
namespace {

using C = ControlId;

// One paragraph of copy text, about `characters` long: Wine's edit box takes time that grows
// with the square of a paragraph's length to wrap it.
std::wstring oneParagraph(size_t characters) {
    const std::wstring piece = L"加厚珊瑚绒毛毯 双人床盖毯 soft and warm ";
    std::wstring text;
    while (text.size() < characters) text += piece;
    return text;
}

// Keeps the tool busy with a megabyte-scale paragraph set into the copy-text box from a thread
// of the test, until Windows calls the tool hung; the paragraph grows until it does.
class BusyTool {
  public:
    explicit BusyTool(const ToolSession& tool) : tool_(tool) {}
    ~BusyTool() {
        if (sender_.joinable()) sender_.join();
    }
    BusyTool(const BusyTool&) = delete;
    BusyTool& operator=(const BusyTool&) = delete;

    // True once the tool has been busy for more than five seconds with a message waiting.
    bool keepBusy() {
        for (size_t characters = 128 * 1024; characters <= 2 * 1024 * 1024; characters *= 2) {
            paragraph_ = oneParagraph(characters);
            done_ = false;
            sender_ = std::thread([this] {
                DWORD_PTR ignored = 0;
                taken_ =
                    SendMessageTimeoutW(tool_.control(C::编辑框7), WM_SETTEXT, 0,
                                        reinterpret_cast<LPARAM>(paragraph_.c_str()), SMTO_NORMAL,
                                        static_cast<UINT>(kWorkPatience.count()), &ignored) != 0;
                done_ = true;
            });
            // Windows calls a thread hung that has a message waiting and has taken none for five
            // seconds: one is posted, for the tool to take once it is free.
            eventually([&] { return tool_.window() && IsWindow(tool_.window()); });
            PostMessageW(tool_.window(), WM_NULL, 0, 0);
            if (eventually([&] { return done_ || IsHungAppWindow(tool_.window()); },
                           kWorkPatience) &&
                !done_) {
                return true;
            }
            sender_.join();
        }
        return false;
    }

    // Waits for the busy work to end; whether the tool took the paragraph.
    bool finished() {
        if (sender_.joinable()) sender_.join();
        return taken_;
    }

  private:
    const ToolSession& tool_;
    std::wstring paragraph_;
    std::thread sender_;
    std::atomic<bool> done_{false};
    std::atomic<bool> taken_{false};
};

TEST_F(StartedTool, BoxesAreWrittenAndReadWhileTheToolIsBusyForSecondsOnEnd) {
    BusyTool busy(tool);
    ASSERT_TRUE(busy.keepBusy()) << "the tool could not be kept busy for five seconds";
    DWORD_PTR ignored = 0;
    EXPECT_EQ(SendMessageTimeoutW(tool.window(), WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 1000, &ignored),
              0)
        << "a send that gives up on a hung tool must have given up: the tool was not busy enough";

    const std::wstring title = L"珊瑚绒毛毯";
    EXPECT_TRUE(tool.setWideText(C::编辑框1, title));
    const std::wstring read = tool.wideText(C::编辑框1);
    EXPECT_TRUE(read == title) << "read " << read.size() << " characters";
    EXPECT_TRUE(busy.finished()) << "the tool did not take the paragraph";
}

}  // namespace
}  // namespace cp::e2e
