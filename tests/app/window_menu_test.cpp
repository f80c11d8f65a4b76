// The window menu (the menu of the icon at the window's upper left) offers the fill from the
// clipboard by its name and its keys; choosing it fills the form as Ctrl+Shift+V does. Another
// process cannot read the window's menu under Wine, so the window is built here.
#include <gtest/gtest.h>
#include <windows.h>

#include <optional>
#include <string>

#include "app/control_ids.h"
#include "desktop.h"
#include "platform/text_conversion.h"
#include "tests/support/clipboard.h"
#include "tests/support/temporary_folder.h"
#include "waiting.h"
#include "window_in_this_process.h"

namespace cp::e2e {
namespace {

// The item, found by its text as the user sees it: its command; none when there is no such item.
std::optional<UINT> fillItemOf(HWND window) {
    const HMENU menu = GetSystemMenu(window, FALSE);
    const int count = menu ? GetMenuItemCount(menu) : -1;
    for (int at = 0; at < count; ++at) {
        wchar_t text[64] = {};
        GetMenuStringW(menu, static_cast<UINT>(at), text, 64, MF_BYPOSITION);
        if (std::wstring(text) == L"从剪贴板填写商品信息\tCtrl+Shift+V") {
            return GetMenuItemID(menu, at);
        }
    }
    return std::nullopt;
}

TEST(WindowMenu, OffersTheFillFromTheClipboardAndChoosingItFillsTheForm) {
    const test::TemporaryFolder folder{L"couponpaste menu " +
                                       std::to_wstring(GetCurrentProcessId())};
    ASSERT_TRUE(folder.made());
    const WindowInThisProcess tool{folder.path()};
    ASSERT_TRUE(tool.window()) << "the window was not shown";
    ASSERT_TRUE(test::putUnicodeTextOnClipboard(
        L"珊瑚绒毛毯\r\n【券后价】39.90元\r\n【下单链接】https://m.tb.cn/h.VjIsNQI"));

    const std::optional<UINT> command = fillItemOf(tool.window());
    ASSERT_TRUE(command.has_value()) << "no such item in the window menu";
    // As a click on the item sends it.
    ASSERT_TRUE(PostMessageW(tool.window(), WM_SYSCOMMAND, *command, 0));

    EXPECT_TRUE(eventually([&] {
        return wideWindowText(tool.control(ControlId::编辑框6)) == L"https://m.tb.cn/h.VjIsNQI";
    })) << "the form was not filled";
    EXPECT_EQ(wideWindowText(tool.control(ControlId::编辑框1)), L"珊瑚绒毛毯");
    EXPECT_EQ(wideWindowText(tool.control(ControlId::编辑框3)), L"39.90");
}

}  // namespace
}  // namespace cp::e2e
