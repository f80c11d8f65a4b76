/*
 * Adds the fill item to the window's system menu and recognises its keys, so the menu and
 * Ctrl+Shift+V reach one command.
 */
#include "app/window_menu.h"

#include "core/text/literals.h"
#include "platform/text_conversion.h"

namespace cp {

void addFillToWindowMenu(HWND window) {
    HMENU menu = GetSystemMenu(window, FALSE);
    if (!menu) return;
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(menu, MF_STRING, kFillFromClipboardCommand,
                wideFromUtf8(literal::utf8::kFillFromClipboardMenu).c_str());
}

bool isFillFromClipboardKey(const MSG& message) {
    // A key that is down has its high bit set, making GetKeyState negative, so Alt must be up.
    return message.message == WM_KEYDOWN && message.wParam == 'V' && GetKeyState(VK_CONTROL) < 0 &&
           GetKeyState(VK_SHIFT) < 0 && GetKeyState(VK_MENU) >= 0;
}

}  // namespace cp
