// A piece of a page with many large pictures inside it (data: pictures of megabytes each), dropped
// on the window or filled from with Ctrl+Shift+V: the picture the rules choose is taken, chosen
// from each one's header, and the form is filled beside it. The window is built here, in the
// test's own process, where the test can hand it a drop.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "app/control_ids.h"
#include "app/main_window.h"
#include "app/window_menu.h"
#include "core/message/html_clipboard.h"
#include "core/text/base64.h"
#include "desktop.h"
#include "held_work.h"
#include "platform/text_conversion.h"
#include "tests/support/clipboard.h"
#include "tests/support/data_object.h"
#include "tests/support/html_format.h"
#include "tests/support/picture_files.h"
#include "tests/support/temporary_folder.h"
#include "waiting.h"
#include "window_in_this_process.h"

namespace cp::e2e {
namespace {

// Pictures of 3 MiB each, eleven of them beside the one taken: a page of about 45 MiB of HTML.
constexpr std::size_t kPadding = std::size_t{3} << 20;
constexpr int kOthers = 11;

std::string stagedBytesOf(const test::Picture& picture) {
    std::vector<std::uint32_t> rgb;
    for (const std::uint32_t argb : picture.argb) rgb.push_back(argb & 0xFFFFFF);
    const std::vector<unsigned char> bmp = test::bmp24File(picture.width, picture.height, rgb);
    return std::string(bmp.begin(), bmp.end());
}

// A PNG whose header says side x side, followed by a private chunk of kPadding bytes and no
// pixels: megabytes that only its header makes a picture of.
std::string paddedPng(std::uint32_t side) {
    std::string png("\x89PNG\r\n\x1A\n\0\0\0\x0DIHDR", 16);
    for (const std::uint32_t value : {side, side}) {
        for (const int shift : {24, 16, 8, 0}) png += static_cast<char>(value >> shift);
    }
    png += std::string("\x08\x02\0\0\0\0\0\0\0", 9);  // 8-bit RGB, then a CRC
    for (const int shift : {24, 16, 8, 0}) png += static_cast<char>(kPadding >> shift);
    png += "paDd" + std::string(kPadding, 'Z') + std::string(4, '\0');
    return png;
}

std::string dataImg(const std::string& png) {
    std::string out = "<img src=\"data:image/png;base64,";
    appendBase64(out, reinterpret_cast<const unsigned char*>(png.data()), png.size());
    return out + "\">";
}

class ManyLargePictures : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(folder.made());
        ASSERT_TRUE(tool.window()) << "the window was not shown";
    }
    std::optional<std::string> staged() const {
        return readWholeFile(folder.file(L"待发图片.bmp"));
    }

    const test::TemporaryFolder folder{L"couponpaste page " +
                                       std::to_wstring(GetCurrentProcessId()) + L" ✨"};
    HeldWork gate;
    const WindowInThisProcess tool{folder.path(), WorkSeams{&gate}};
};

// A drop takes the first picture of the item's size inside the page, whatever follows it.
TEST_F(ManyLargePictures, ADropTakesThePagesFirstPictureInside) {
    const test::Picture first = test::halves(240);
    std::string fragment = dataImg(test::pngFile(first));
    for (int i = 0; i < kOthers; ++i) fragment += dataImg(paddedPng(800));
    const win::ComPtr<IDataObject> data = test::dataObjectOffering(
        {{test::registeredFormat(L"HTML Format"), test::browserHtmlBlock(fragment)}});

    gate.hold();
    ASSERT_EQ(tool.dragAndDrop(data.get()), static_cast<DWORD>(DROPEFFECT_COPY));
    ASSERT_NE(gate.awaitJobAfter(0), 0u) << "the drop gave the worker nothing";
    EXPECT_TRUE(sendAndWait(tool.window(), WM_NULL, 0, 0).has_value())
        << "the window does not answer while the worker holds the page";
    gate.letGo();

    ASSERT_TRUE(tool.pictureWorkEnded());
    EXPECT_EQ(staged(), stagedBytesOf(first));
    EXPECT_FALSE(hasMessageBox(GetCurrentProcessId()));
}

// Ctrl+Shift+V takes the card's item picture: past the icons before it, however large their
// bytes, and before the large pictures after it.
TEST_F(ManyLargePictures, AFillTakesTheItemPictureAmongThem) {
    const test::Picture item = test::halves(240);
    std::string fragment;
    for (int i = 0; i < kOthers / 2; ++i) fragment += dataImg(paddedPng(40));
    fragment += dataImg(test::pngFile(item));
    for (int i = kOthers / 2; i < kOthers; ++i) fragment += dataImg(paddedPng(800));
    const std::wstring text =
        L"珊瑚绒毛毯\r\n【券后价】39.90元\r\n【下单链接】https://m.tb.cn/h.VjIsNQI";
    ASSERT_TRUE(test::putOnClipboard(
        {{CF_UNICODETEXT, std::string(reinterpret_cast<const char*>(text.c_str()),
                                      (text.size() + 1) * sizeof(wchar_t))},
         {test::registeredFormat(L"HTML Format"), test::browserHtmlBlock(fragment)}}));

    gate.hold();
    ASSERT_TRUE(PostMessageW(tool.window(), WM_SYSCOMMAND, kFillFromClipboardCommand, 0));
    ASSERT_TRUE(tool.handledEverythingPosted());
    ASSERT_NE(gate.awaitJobAfter(0), 0u) << "the fill gave the worker nothing";
    EXPECT_EQ(wideWindowText(tool.control(ControlId::编辑框6)), L"https://m.tb.cn/h.VjIsNQI")
        << "the form is filled while the page's picture is still being read";
    gate.letGo();

    ASSERT_TRUE(tool.pictureWorkEnded());
    EXPECT_EQ(staged(), stagedBytesOf(item));
    EXPECT_EQ(wideWindowText(tool.control(ControlId::编辑框1)), L"珊瑚绒毛毯");
    EXPECT_FALSE(hasMessageBox(GetCurrentProcessId()));
}

}  // namespace
}  // namespace cp::e2e
