#include "platform/clipboard/clipboard_text.h"

#include <algorithm>

#include "platform/clipboard/clipboard_opening.h"
#include "platform/clipboard/clipboard_picture.h"
#include "platform/scoped_handles.h"

namespace cp {

std::wstring textOfOpenClipboard(std::size_t most) {
    // The block stays the clipboard's: used only while it is open.
    const HANDLE block = GetClipboardData(CF_UNICODETEXT);
    if (!block) return std::wstring();
    const win::GlobalLockGuard lock(block);
    if (!lock.data()) return std::wstring();
    const auto* text = static_cast<const wchar_t*>(lock.data());
    // A program may leave the closing zero out; the block's size bounds the text then.
    const wchar_t* end = text + std::min<std::size_t>(GlobalSize(block) / sizeof(wchar_t), most);
    return std::wstring(text, std::find(text, end, L'\0'));
}

CopiedCard takeCopiedCard(HWND owner, std::size_t most) {
    CopiedCard card;
    const win::OpenClipboardGuard clipboard = openClipboardBriefly(owner);
    if (!clipboard.isOpen()) {
        card.text.kind = ClipboardText::Kind::held;
        return card;
    }
    card.text.text = textOfOpenClipboard(most);
    if (card.text.text.empty()) return card;
    card.text.kind = ClipboardText::Kind::text;
    card.page = htmlBlockOnOpenClipboard();
    card.chat = chatCopyOnOpenClipboard();
    return card;
}

}  // namespace cp
