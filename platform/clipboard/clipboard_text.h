// The text the clipboard holds, as a promotion text is copied: every character, as UTF-16.
#pragma once

#include <windows.h>

#include <cstddef>
#include <string>

namespace cp {

// The clipboard's text, as a fill reads it.
struct ClipboardText {
    enum class Kind {
        text,
        // Another program held the clipboard past the brief wait: nothing was read.
        held,
        // The clipboard holds no text.
        none,
    };
    Kind kind = Kind::none;
    std::wstring text;
};

// CF_UNICODETEXT up to its first zero, within the block's GlobalSize, and no more than most
// UTF-16 units of it. The clipboard is opened for owner and left as it was.
ClipboardText takeClipboardText(HWND owner, std::size_t most);

}  // namespace cp
