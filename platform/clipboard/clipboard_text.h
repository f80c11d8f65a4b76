// The text the clipboard holds, as a promotion text is copied: every character, as UTF-16; and
// beside it the picture of a product card copied in a browser, which its "HTML Format" names.
#pragma once

#include <windows.h>

#include <cstddef>
#include <string>

#include "core/text/bytes.h"
#include "platform/clipboard/chat_copy.h"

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

// A piece of a page copied whole, a message copied in a chat program, or a text alone: its text
// (CF_UNICODETEXT up to its first zero, within the block's GlobalSize, and no more than most
// UTF-16 units of it), its "HTML Format" block (up to kLargestHtmlBlock) and a chat program's
// documents, copied in the same open of the clipboard; their pictures are read from the copies
// once the clipboard is closed. None where there is none. The clipboard is opened for owner and
// left as it was.
struct CopiedCard {
    ClipboardText text;
    ByteBlock page;
    ChatCopy chat;
};
CopiedCard takeCopiedCard(HWND owner, std::size_t most);

// The text of the clipboard, which the caller has open, no more than most UTF-16 units of it.
std::wstring textOfOpenClipboard(std::size_t most);

}  // namespace cp
