// Files dropped on the window. Another process cannot hand the window a drop (a drop's file
// list is memory of the process that receives it), so the window is built here, in the test's
// own process; the test hands it the files as Windows does, with WM_DROPFILES.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "app/control_ids.h"
#include "desktop.h"
#include "platform/text_conversion.h"
#include "tests/support/clipboard.h"
#include "tests/support/picture_files.h"
#include "tests/support/temporary_folder.h"
#include "user_input.h"
#include "waiting.h"
#include "window_in_this_process.h"

namespace cp::e2e {
namespace {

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
        GetWindowRect(tool.control(ControlId::图片框1), &box);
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
    const std::wstring another = folder.file(L"细节图.png");
    ASSERT_TRUE(test::writeFile(notes, "not a picture"));
    ASSERT_TRUE(test::writeFile(photo, test::gifFile(6, 2, {0xFF0000, 0x0000FF},
                                                     {{{0, 0, 0, 1, 1, 1, 0, 0, 0, 1, 1, 1}}})));
    // A picture too, after the first: green over black, which is not taken.
    const std::string anotherPng =
        test::pngFile({2, 2, {0xFF00FF00, 0xFF00FF00, 0xFF000000, 0xFF000000}});
    ASSERT_FALSE(anotherPng.empty()) << "the PNG encoder failed";
    ASSERT_TRUE(test::writeFile(another, anotherPng));

    EXPECT_TRUE(GetWindowLongPtrW(tool.window(), GWL_EXSTYLE) & WS_EX_ACCEPTFILES)
        << "the window must take dropped files, as DragAcceptFiles marks it";

    tool.drop({notes, photo, another});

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
    EXPECT_EQ(utf8FromWide(box->wideText).bytes(), u8"拖进来或复制的文件里没有图片。");
    EXPECT_EQ(utf8FromWide(box->wideTitle).bytes(), u8"错误提示！");
    ASSERT_TRUE(closeMessageBox(box->dialog));
    EXPECT_EQ(staged(), expected) << "the staging file changed";
    EXPECT_TRUE(showsPicture()) << "the picture shown before is gone";
}

}  // namespace
}  // namespace cp::e2e
