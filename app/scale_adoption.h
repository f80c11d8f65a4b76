// The form taken to a display's new scale: the window was moved to a display of another scale,
// or the scale changed.
#pragma once

#include <windows.h>

#include <array>

#include "app/control_table.h"
#include "app/display_scale.h"

namespace cp {

// Every control goes to its place and font at dpi, the window to the rectangle Windows suggests.
// Texts, picture and focus stay. fonts: the form's fonts, which become dpi's.
void adoptDpi(HWND window, const std::array<HWND, kControlCount>& controls, int dpi,
              const RECT& windowRect, FormFonts& fonts);

}  // namespace cp
