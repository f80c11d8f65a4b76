// The items the tool adds to its window menu (the menu of the icon at the window's upper left).
#pragma once

#include <windows.h>

namespace cp {

// Fills the form from the clipboard's text, as Ctrl+Shift+V does. Windows keeps the lowest four
// bits of a window menu's command to itself.
inline constexpr UINT kFillFromClipboardCommand = 0x0010;

}  // namespace cp
