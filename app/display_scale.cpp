#include "app/display_scale.h"

#include "platform/system_function.h"

namespace cp {
namespace {

constexpr int kOwnLabelFontHeight = 12;

using GetDpiForWindowFn = UINT(WINAPI*)(HWND);

GetDpiForWindowFn lookUpGetDpiForWindow() {
    return systemFunction<GetDpiForWindowFn>(L"user32.dll", "GetDpiForWindow");
}

HFONT stockGuiFont() {
    return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

// The stock font keeps the system DPI's size; another DPI gets a copy of it scaled.
HFONT createGuiFontAt(int dpi) {
    const int system = systemDpi();
    if (dpi == system) return nullptr;
    LOGFONTW font{};
    if (GetObjectW(stockGuiFont(), sizeof font, &font) != sizeof font) return nullptr;
    font.lfHeight = MulDiv(font.lfHeight, dpi, system);
    font.lfWidth = MulDiv(font.lfWidth, dpi, system);
    return CreateFontIndirectW(&font);
}

// No face name: the system picks its default face for the height. The Chinese character set
// asks for one that has the caption's characters, as a Chinese Windows picks it for the
// system's own; left to the system's character set, a Windows set to another language picks a
// face without them.
HFONT createOwnLabelFontAt(int dpi) {
    return CreateFontW(scaleToDpi(kOwnLabelFontHeight, dpi), 0, 0, 0, FW_NORMAL, FALSE, FALSE,
                       FALSE, GB2312_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                       DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, L"");
}

}  // namespace

int systemDpi() {
    const win::WindowDc screen(nullptr);
    const int dpi = screen ? GetDeviceCaps(screen.get(), LOGPIXELSX) : 0;
    return dpi > 0 ? dpi : kLayoutDpi;
}

int dpiOfWindow(HWND window) {
    static const GetDpiForWindowFn getDpiForWindow = lookUpGetDpiForWindow();
    const UINT dpi = getDpiForWindow ? getDpiForWindow(window) : 0;
    return dpi > 0 ? static_cast<int>(dpi) : systemDpi();
}

SIZE windowSizeAt(int dpi) {
    return {scaleToDpi(kWindowWidth, dpi), scaleToDpi(kWindowHeight, dpi)};
}

RECT controlRectAt(const ControlSpec& row, int dpi) {
    const int left = scaleToDpi(row.left, dpi);
    const int top = scaleToDpi(row.top, dpi);
    return {left, top, left + scaleToDpi(row.width, dpi), top + scaleToDpi(row.height, dpi)};
}

RECT centredWindowRectAt(int dpi) {
    const SIZE size = windowSizeAt(dpi);
    const int left = (GetSystemMetrics(SM_CXSCREEN) - size.cx) / 2;
    const int top = (GetSystemMetrics(SM_CYSCREEN) - size.cy) / 2;
    return {left, top, left + size.cx, top + size.cy};
}

FormFonts::FormFonts(int dpi)
    : scaledGuiFont_(createGuiFontAt(dpi)), ownLabelFont_(createOwnLabelFontAt(dpi)) {}

HFONT FormFonts::guiFont() const {
    return scaledGuiFont_ ? static_cast<HFONT>(scaledGuiFont_.get()) : stockGuiFont();
}

HFONT FormFonts::ownLabelFont() const {
    return ownLabelFont_ ? static_cast<HFONT>(ownLabelFont_.get()) : stockGuiFont();
}

HFONT fontFor(const FormFonts& fonts, const ControlSpec& row) {
    return (row.extras & kOwnFont) ? fonts.ownLabelFont() : fonts.guiFont();
}

}  // namespace cp
