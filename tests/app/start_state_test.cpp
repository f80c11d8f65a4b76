// The window as the user first sees it: where it stands, what it shows, where the caret is.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <string>
#include <vector>

#include "form_layout.h"
#include "platform/text_conversion.h"
#include "started_tool.h"

namespace cp::e2e {
namespace {

using C = ControlId;

bool isDigits(const std::string& text) {
    if (text.empty()) return false;
    for (char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    }
    return true;
}

TEST_F(StartedTool, OpensCentredOnTheScreenWithAFixedFrameAndItsCaption) {
    RECT frame{};
    ASSERT_TRUE(GetWindowRect(tool.window(), &frame));
    EXPECT_EQ(frame.right - frame.left, 908);
    EXPECT_EQ(frame.bottom - frame.top, 606);
    EXPECT_EQ(frame.left, (GetSystemMetrics(SM_CXSCREEN) - 908) / 2);
    EXPECT_EQ(frame.top, (GetSystemMetrics(SM_CYSCREEN) - 606) / 2);

    const LONG style = GetWindowLongA(tool.window(), GWL_STYLE);
    EXPECT_EQ(style & WS_CAPTION, WS_CAPTION);
    EXPECT_TRUE(style & WS_SYSMENU);
    EXPECT_TRUE(style & WS_MINIMIZEBOX);
    EXPECT_FALSE(style & WS_MAXIMIZEBOX) << "the window must not be maximisable";
    EXPECT_FALSE(style & WS_THICKFRAME) << "the window must not be resizable";
    EXPECT_EQ(GetParent(tool.window()), nullptr);
    EXPECT_EQ(GetWindow(tool.window(), GW_OWNER), nullptr);

    const std::string prefix = "Quillmoor商品库专用软件QQ群号：";
    const std::string caption = windowText(tool.window());
    ASSERT_EQ(caption.substr(0, prefix.size()), prefix);
    EXPECT_TRUE(isDigits(caption.substr(prefix.size()))) << "a group number ends the caption";
}

// The icon drawn at its size over white, as 0xRRGGBB, top row first; empty where it cannot be.
std::vector<std::uint32_t> drawnOnWhite(HICON icon, int side) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = side;
    info.bmiHeader.biHeight = -side;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    const HDC screen = GetDC(nullptr);
    const HDC dc = CreateCompatibleDC(screen);
    ReleaseDC(nullptr, screen);
    const HBITMAP canvas = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    std::vector<std::uint32_t> pixels;
    if (dc && canvas && bits) {
        const HGDIOBJ before = SelectObject(dc, canvas);
        const RECT all{0, 0, side, side};
        FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        if (DrawIconEx(dc, 0, 0, icon, side, side, 0, nullptr, DI_NORMAL)) {
            GdiFlush();
            const auto* drawn = static_cast<const std::uint32_t*>(bits);
            for (int i = 0; i < side * side; ++i) pixels.push_back(drawn[i] & 0xFFFFFFu);
        }
        SelectObject(dc, before);
    }
    if (canvas) DeleteObject(canvas);
    if (dc) DeleteDC(dc);
    return pixels;
}

// The icon's images are stored as Windows reads them since Vista (the larger ones PNG): the
// program's icon, loaded as its window loads it, is the orange-red ticket on a transparent ground
// at the task switcher's size and at the title bar's.
TEST_F(StartedTool, CarriesItsTicketIconAtTheTaskSwitchersAndTheTitleBarsSize) {
    const HMODULE program =
        LoadLibraryExW(tool.folder().wideExecutable().c_str(), nullptr,
                       LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    ASSERT_NE(program, nullptr) << "the program cannot be read for its resources";
    const struct {
        const char* which;
        int side;
    } icons[] = {{"large", GetSystemMetrics(SM_CXICON)}, {"small", GetSystemMetrics(SM_CXSMICON)}};
    for (const auto& icon : icons) {
        SCOPED_TRACE(icon.which);
        const auto handle = static_cast<HICON>(
            LoadImageW(program, MAKEINTRESOURCEW(1), IMAGE_ICON, icon.side, icon.side, 0));
        ASSERT_NE(handle, nullptr) << "the icon does not load";
        const std::vector<std::uint32_t> drawn = drawnOnWhite(handle, icon.side);
        DestroyIcon(handle);
        ASSERT_EQ(drawn.size(), static_cast<std::size_t>(icon.side * icon.side));
        EXPECT_EQ(drawn[0], 0xFFFFFFu) << "the ground is not transparent";
        // The ticket's stub, left of the middle: orange-red from top to bottom.
        const std::uint32_t stub = drawn[icon.side / 2 * icon.side + icon.side / 5];
        EXPECT_GT(stub >> 16 & 0xFF, 200u) << std::hex << stub;
        EXPECT_LT(stub >> 8 & 0xFF, 130u) << std::hex << stub;
        EXPECT_LT(stub & 0xFF, 90u) << std::hex << stub;
    }
    FreeLibrary(program);
}

TEST_F(StartedTool, PlacesEveryControlWhereTheFormHasIt) {
    for (const ControlPlace* place = formBegin(); place != formEnd(); ++place) {
        SCOPED_TRACE(place->name);
        const HWND control = tool.control(place->id);
        ASSERT_NE(control, nullptr);
        const HWND expectedParent = place->parent ? tool.control(*place->parent) : tool.window();
        EXPECT_EQ(GetParent(control), expectedParent);
        EXPECT_TRUE(IsWindowVisible(control));
        EXPECT_TRUE(IsWindowEnabled(control));

        const RECT rect = placeInParent(control);
        EXPECT_EQ(rect.left, place->left);
        EXPECT_EQ(rect.top, place->top);
        EXPECT_EQ(rect.right - rect.left, place->width);
        EXPECT_EQ(rect.bottom - rect.top, place->height);
    }
}

// Whatever of a control lies outside its group box is cut off, and the form has no
// overlapping controls: so the link labels must fit beside the read-out box.
TEST_F(StartedTool, ShowsEveryControlWhollyInsideItsGroupAndClearOfTheOthers) {
    for (const ControlPlace* place = formBegin(); place != formEnd(); ++place) {
        SCOPED_TRACE(place->name);
        const HWND control = tool.control(place->id);
        ASSERT_NE(control, nullptr);
        const RECT rect = placeInParent(control);
        RECT parentArea{};
        GetClientRect(GetParent(control), &parentArea);
        EXPECT_TRUE(rect.left >= 0 && rect.top >= 0 && rect.right <= parentArea.right &&
                    rect.bottom <= parentArea.bottom)
            << "at " << rect.left << "," << rect.top << " to " << rect.right << "," << rect.bottom
            << " in a parent of " << parentArea.right << "x" << parentArea.bottom;

        for (const ControlPlace* other = place + 1; other != formEnd(); ++other) {
            const HWND sibling = tool.control(other->id);
            if (!sibling || GetParent(sibling) != GetParent(control)) continue;
            const RECT otherRect = placeInParent(sibling);
            RECT overlap{};
            EXPECT_FALSE(IntersectRect(&overlap, &rect, &otherRect)) << "overlaps " << other->name;
        }
    }
}

TEST_F(StartedTool, ShowsTheCaptionsOfItsLabelsButtonsAndGroups) {
    for (const ControlPlace* place = formBegin(); place != formEnd(); ++place) {
        if (!place->caption || place->kind == Kind::editBox) continue;
        SCOPED_TRACE(place->name);
        const std::wstring caption = tool.wideText(place->id);
        if (place->id == C::标签10) {
            const std::wstring prefix = place->caption;
            ASSERT_TRUE(caption.substr(0, prefix.size()) == prefix)
                << utf8FromWide(caption).bytes();
            EXPECT_TRUE(isDigits(utf8FromWide(caption.substr(prefix.size())).bytes()))
                << "a contact number follows";
        } else {
            EXPECT_TRUE(caption == place->caption) << utf8FromWide(caption).bytes();
        }
    }
}

TEST_F(StartedTool, StartsWithTheCaretInTheTitleBoxAndAnEmptyForm) {
    EXPECT_TRUE(tool.focusReaches(C::编辑框1));
    EXPECT_EQ(tool.text(C::标签8), "提示：");
    for (const ControlPlace* place = formBegin(); place != formEnd(); ++place) {
        if (place->kind == Kind::editBox) {
            EXPECT_EQ(tool.text(place->id), "") << place->name;
        }
    }
    EXPECT_TRUE(eventually([&] {
        return showsOnly(captureScreen(tool.screenRect(C::图片框1)), faceColour());
    })) << "the picture box must show only the dialog background colour";
}

// For a person to look at: the window as it comes up, in the build folder.
TEST_F(StartedTool, LeavesAScreenshotOfTheStartedWindowInTheBuildFolder) {
    ASSERT_TRUE(tool.focusReaches(C::编辑框1));
    ASSERT_TRUE(eventually(
        [&] { return showsOnly(captureScreen(tool.screenRect(C::图片框1)), faceColour()); }));
    // The controls made last are drawn too.
    ASSERT_TRUE(tool.showsInkIn({C::标签1, C::按钮1, C::按钮2, C::标签8}));
    RECT frame{};
    ASSERT_TRUE(GetWindowRect(tool.window(), &frame));
    const ScreenArea shot = captureScreen(frame);
    ASSERT_FALSE(showsOnly(shot, faceColour()));
    const std::string path = programDirectory().bytes() + "\\..\\app-screenshot.bmp";
    EXPECT_TRUE(writeWholeFile(path, bmpFileOf(shot))) << path;
}

}  // namespace
}  // namespace cp::e2e
