/*
 * Registers a self-drawn label class and paints its caption. Each label keeps its font and text
 * colour in two LONG_PTR slots of window extra bytes; WM_SETFONT and WM_GETFONT read and write the
 * font slot, and setLabelTextColour() writes the colour slot. Extra bytes start zeroed, so an
 * unset colour is black and an unset font means the stock GUI font. Changing the text, font or
 * colour invalidates without erasing, since each paint fills the whole client area.
 */
#include "app/label.h"

#include <string>

#include "app/window_object.h"
#include "platform/scoped_handles.h"

namespace cp {
namespace {

// Window extra bytes of a label.
constexpr int kFontSlot = 0;
// The colour slot follows the font slot: with an 8-byte LONG_PTR the font is at 0, the colour at
// 8, 16 bytes in all.
constexpr int kColourSlot = static_cast<int>(sizeof(LONG_PTR));
constexpr int kExtraBytes = 2 * static_cast<int>(sizeof(LONG_PTR));

HFONT labelFont(HWND label) {
    return reinterpret_cast<HFONT>(GetWindowLongPtrW(label, kFontSlot));
}

COLORREF labelTextColour(HWND label) {
    return static_cast<COLORREF>(GetWindowLongPtrW(label, kColourSlot));
}

std::wstring captionOf(HWND label) {
    // One more character for the terminator GetWindowTextW writes; the string is then cut to the
    // count actually copied.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(label)) + 1, L'\0');
    text.resize(
        static_cast<std::size_t>(GetWindowTextW(label, &text[0], static_cast<int>(text.size()))));
    return text;
}

// One line, left-aligned, vertically centred, over the 3D face colour. The whole client area
// is painted here, so the class needs no background erase.
void paintLabel(HWND label) {
    win::PaintDc paint(label);
    RECT area;
    GetClientRect(label, &area);
    FillRect(paint.get(), &area, GetSysColorBrush(COLOR_BTNFACE));
    HFONT font = labelFont(label);
    win::SelectedObject selected(
        paint.get(), font ? font : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)));
    SetBkMode(paint.get(), TRANSPARENT);
    SetTextColor(paint.get(), labelTextColour(label));
    const std::wstring caption = captionOf(label);
    DrawTextW(paint.get(), caption.c_str(), static_cast<int>(caption.size()), &area,
              DT_SINGLELINE | DT_LEFT | DT_VCENTER | DT_NOPREFIX);
}

LRESULT CALLBACK labelProc(HWND label, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT:
            try {
                paintLabel(label);
            } catch (...) {
                // No memory for the caption: the label stays blank until its next paint.
            }
            return 0;
        case WM_ERASEBKGND:
            return 1;
        case WM_SETFONT:
            SetWindowLongPtrW(label, kFontSlot, static_cast<LONG_PTR>(wParam));
            // The low word of lParam is the caller's redraw flag.
            if (LOWORD(lParam)) InvalidateRect(label, nullptr, FALSE);
            return 0;
        case WM_GETFONT:
            return static_cast<LRESULT>(GetWindowLongPtrW(label, kFontSlot));
        case WM_SETTEXT: {
            // The default procedure stores the caption first, so the repaint draws the new text.
            const LRESULT result = DefWindowProcW(label, message, wParam, lParam);
            InvalidateRect(label, nullptr, FALSE);
            return result;
        }
        default:
            return DefWindowProcW(label, message, wParam, lParam);
    }
}

}  // namespace

bool registerLabelClass(HINSTANCE instance) {
    WNDCLASSEXW cls{};
    cls.cbSize = sizeof(cls);
    cls.lpfnWndProc = labelProc;
    cls.cbWndExtra = kExtraBytes;
    cls.hInstance = instance;
    cls.hCursor = LoadCursor(nullptr, IDC_ARROW);
    cls.lpszClassName = kLabelClass;
    return registerWindowClass(cls);
}

void setLabelTextColour(HWND label, COLORREF colour) {
    SetWindowLongPtrW(label, kColourSlot, static_cast<LONG_PTR>(colour));
    // Repaint so the new colour shows at once.
    InvalidateRect(label, nullptr, FALSE);
}

}  // namespace cp
