// The text the clipboard holds, as a promotion text is copied: every character, as UTF-16.
#pragma once

#include <windows.h>

#include <string>

namespace cp {

// CF_UNICODETEXT up to its first zero, within the block's GlobalSize; empty when the clipboard
// cannot be opened within the brief wait, or holds no text. The clipboard is opened for owner
// and left as it was.
std::wstring takeClipboardText(HWND owner);

}  // namespace cp
