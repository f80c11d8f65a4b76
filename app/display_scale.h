// The display's scale as the window sees it: its DPI, where the window and its controls go at
// that DPI, and the form's fonts there. The control table and the window's outer size are laid
// out for 96 DPI; at any other DPI each figure is scaled from them, so the form keeps its
// proportions and every caption stays whole at 125, 150 or 200 %.
#pragma once

#include <windows.h>

#include "app/control_table.h"
#include "platform/scoped_handles.h"

namespace cp {

inline constexpr int kLayoutDpi = 96;
// The window's outer size, frame and title bar included, at kLayoutDpi.
inline constexpr int kWindowWidth = 908;
inline constexpr int kWindowHeight = 606;

// WM_DPICHANGED, which older headers do not name: the window was moved to a display of another
// scale, or the scale changed.
inline constexpr UINT kDpiChangedMessage = 0x02E0;

// The system DPI: the screen's LOGPIXELSX, kLayoutDpi when the screen does not say.
int systemDpi();

// The DPI of the display the window is on. GetDpiForWindow (Windows 10, version 1607 on) is
// looked up once, at run time, so that the tool still starts on Windows 7, where the system
// DPI serves.
int dpiOfWindow(HWND window);

// A figure of the 96-DPI layout at dpi.
inline int scaleToDpi(int value, int dpi) {
    return MulDiv(value, dpi, kLayoutDpi);
}

// The window's outer size at dpi.
SIZE windowSizeAt(int dpi);

// The control's rectangle in its parent's client area at dpi; each of left, top, width and
// height is scaled on its own, as the table gives it.
RECT controlRectAt(const ControlSpec& row, int dpi);

// The window's outer rectangle at dpi, centred on the primary screen (its full size, not the
// work area).
RECT centredWindowRectAt(int dpi);

// The form's two fonts at one DPI: the default GUI font's face with its height scaled from
// the system DPI (at the system DPI the stock font itself), and 标签6's own font, a 12-pixel
// cell at 96 DPI with no face name, so that the system picks its default face for the height.
class FormFonts {
  public:
    FormFonts() = default;
    explicit FormFonts(int dpi);

    // Never null: the stock font stands in for one that could not be made.
    HFONT guiFont() const;
    HFONT ownLabelFont() const;

  private:
    win::GdiObject scaledGuiFont_;
    win::GdiObject ownLabelFont_;
};

// The font a control of the table takes.
HFONT fontFor(const FormFonts& fonts, const ControlSpec& row);

}  // namespace cp
