#include "platform/clipboard/clipboard_text.h"

#include <algorithm>

#include "platform/clipboard/clipboard_opening.h"
#include "platform/scoped_handles.h"

namespace cp {

ClipboardText takeClipboardText(HWND owner, std::size_t most) {
    ClipboardText taken;
    const win::OpenClipboardGuard clipboard = openClipboardBriefly(owner);
    if (!clipboard.isOpen()) {
        taken.kind = ClipboardText::Kind::held;
        return taken;
    }
    // The block stays the clipboard's: used only while it is open.
    const HANDLE block = GetClipboardData(CF_UNICODETEXT);
    if (!block) return taken;
    const win::GlobalLockGuard lock(block);
    if (!lock.data()) return taken;
    const auto* text = static_cast<const wchar_t*>(lock.data());
    // A program may leave the closing zero out; the block's size bounds the text then.
    const wchar_t* end = text + std::min<std::size_t>(GlobalSize(block) / sizeof(wchar_t), most);
    taken.text.assign(text, std::find(text, end, L'\0'));
    taken.kind = taken.text.empty() ? ClipboardText::Kind::none : ClipboardText::Kind::text;
    return taken;
}

}  // namespace cp
