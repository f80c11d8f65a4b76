#include "platform/clipboard_text.h"

#include <algorithm>

#include "platform/clipboard_opening.h"
#include "platform/scoped_handles.h"

namespace cp {

std::wstring takeClipboardText(HWND owner) {
    const win::OpenClipboardGuard clipboard = openClipboardBriefly(owner);
    if (!clipboard.isOpen()) return std::wstring();
    // The block stays the clipboard's: used only while it is open.
    const HANDLE block = GetClipboardData(CF_UNICODETEXT);
    if (!block) return std::wstring();
    const win::GlobalLockGuard lock(block);
    if (!lock.data()) return std::wstring();
    const auto* text = static_cast<const wchar_t*>(lock.data());
    // A program may leave the closing zero out; the block's size bounds the text then.
    const wchar_t* end = text + GlobalSize(block) / sizeof(wchar_t);
    return std::wstring(text, std::find(text, end, L'\0'));
}

}  // namespace cp
