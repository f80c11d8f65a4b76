// A message copied in a chat program: the rich-edit documents it puts on the clipboard
// ("QQ_Unicode_RichEdit_Format" in UTF-8, "QQ_RichEdit_Format" in GBK), whose picture elements
// name files in the chat program's cache, and the pictures among them the tool may open.
#pragma once

#include <windows.h>

#include <cstddef>
#include <string>
#include <vector>

#include "core/text/bytes.h"

namespace cp {

// A document holds a message's text and its pictures' paths: no more of it is read.
inline constexpr std::size_t kLargestChatDocument = std::size_t{4} << 20;

// The documents' bytes, up to kLargestChatDocument each; empty where the clipboard offers none.
struct ChatCopy {
    ByteBlock unicodeDocument;
    ByteBlock gbkDocument;

    bool empty() const { return unicodeDocument.empty() && gbkDocument.empty(); }
};

// Read from the clipboard, which the caller has open.
ChatCopy chatCopyOnOpenClipboard();
// Whether the clipboard, which the caller has open, offers either document: nothing is read.
bool chatCopyOffered();

// The pictures a chat copy names, in their order.
struct ChatPictures {
    // Those on a disk of this computer (platform/picture/picture_place.h), other than
    // leaveOut, the tool's own staging file, which a message the tool made names.
    std::vector<std::wstring> onThisComputer;
    // Some were on a network share: they are never opened.
    bool onTheNetwork = false;
};

// From the UTF-8 document where it names pictures, else from the GBK one (code page 936), else
// from the file: pictures of the "HTML Format" block beside them (page), where it is no larger
// than a chat program's and names no picture on the web or inside it. Read on the window's
// thread: no more than a few MiB, linearly.
ChatPictures chatPicturesOf(const ChatCopy& copy, const ByteBlock& page,
                            const std::wstring& leaveOut);

}  // namespace cp
