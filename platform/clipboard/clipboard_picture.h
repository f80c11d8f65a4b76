// What the clipboard offers as the product picture (a screenshot, a picture copied in another
// program, files copied in Explorer, a chat program's message, a picture's web address copied
// alone), and the reading of its blocks.
#pragma once

// windows.h first: the other Windows headers need its types.
// clang-format off
#include <windows.h>
#include <shellapi.h>
// clang-format on

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/picture/picture_notices.h"
#include "core/text/bytes.h"
#include "core/text/encodings.h"
#include "platform/clipboard/offered_picture.h"

namespace cp {

// What the clipboard offers as the picture, read in the one order (core/picture/offered_kinds.h):
// a chat program's copied message, a list of files, "PNG", a DIB with meaningful alpha or the
// bitmap, a picture's address. pastPng: the "PNG" proved damaged and is passed over. The
// clipboard is opened for owner and left as it was.
OfferedPicture takeClipboardPicture(HWND owner, bool pastPng = false);

// The bytes of a global block, GlobalSize of them, at most `most`: nothing past that, and empty
// where the block cannot be locked. Throws std::bad_alloc when memory is short.
std::optional<ByteBlock> blockBytes(HGLOBAL block, std::uint64_t most);

// The bytes of a block, GlobalSize of them; empty where there is none, or one larger than any
// picture file the tool reads, or no memory for them.
ByteBlock bytesOfBlock(HGLOBAL block);

// The most of an "HTML Format" block taken: a piece of a page with many pictures inside, far
// more than a product card. Only this much is copied while the clipboard is open or the drop
// goes on; its pictures are read from the copy.
inline constexpr std::size_t kLargestHtmlBlock = std::size_t{64} << 20;

// A page's block is read on the window's thread only up to this size: a card's or a chat
// program's text and its pictures' addresses. A larger one carries its pictures inside, and only
// the worker reads it.
inline constexpr std::size_t kLargestPageReadOnTheWindowsThread = std::size_t{1} << 20;

// The first `most` bytes of a block, within its GlobalSize; none where there is no block, it
// cannot be locked or memory is short.
ByteBlock firstBytesOfBlock(HGLOBAL block, std::size_t most);

// The first kLargestHtmlBlock bytes of an "HTML Format" block, as firstBytesOfBlock gives them.
ByteBlock htmlBlockBytes(HGLOBAL block);
// The same of the clipboard's "HTML Format", which the caller has open.
ByteBlock htmlBlockOnOpenClipboard();

// The paths of a file list (a drop, or the clipboard's CF_HDROP), in its order, read from the
// list's bytes (core/picture/dropped_files.h); the list stays its owner's.
std::vector<std::wstring> filesOf(HDROP list);

}  // namespace cp
