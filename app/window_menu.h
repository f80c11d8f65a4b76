// The items the tool adds to its window menu (the menu of the icon at the window's upper left), and
// the keys that do the same.
#pragma once

#include <windows.h>

namespace cp {

// Fills the form from the clipboard's text, as Ctrl+Shift+V does. Windows keeps the lowest four
// bits of a window menu's command to itself.
inline constexpr UINT kFillFromClipboardCommand = 0x0010;

// The fill's item, below a separator, at the foot of the window's menu.
void addFillToWindowMenu(HWND window);
// Ctrl+Shift+V, the fill's keys.
bool isFillFromClipboardKey(const MSG& message);

}  // namespace cp
