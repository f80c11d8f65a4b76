// What the clipboard offers as the product picture: a bitmap (a screenshot, a picture copied
// in another program) or, where it holds none, a list of files (files copied in Explorer), or a
// picture's web address copied alone.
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
#include "platform/clipboard/chat_copy.h"

namespace cp {

struct ClipboardPicture {
    // The registered format "PNG" (or "image/png"), which the Snipping Tool, browsers and
    // Office copy: the exact picture, transparency and all.
    ByteBlock png;
    // Where there is no "PNG": the clipboard's own 32-bit DIB (CF_DIBV5 or CF_DIB) whose alpha
    // means something (core/picture/clipboard_dib.h), as a browser copies a picture with
    // transparent parts, its colours premultiplied: the block's bytes.
    ByteBlock premultipliedDib;
    // Where there is neither: the CF_BITMAP as BMP file bytes; empty when the clipboard cannot
    // be opened within the brief wait, holds no bitmap, or the bitmap cannot be converted.
    ByteBlock bitmap;
    // Where it holds no bitmap: a message copied in a chat program, its documents and the
    // "HTML Format" block beside them, whose pictures are files (platform/clipboard/chat_copy.h).
    ChatCopy chat;
    ByteBlock chatPage;
    // The files of a CF_HDROP, in its order, where the clipboard holds neither.
    std::vector<std::wstring> files;
    // Where it holds neither: its text, where that is a picture's web address alone
    // (core/picture/picture_address.h), to download the picture from.
    Utf8Text address;
    // tooLarge: the clipboard's bitmap or DIB says, in its header, more pixels than the tool
    // takes; nothing else is taken then.
    PictureFileProblem refused = PictureFileProblem::none;
    // The clipboard's sequence number while it was open for the take; 0 when it was not opened.
    DWORD sequence = 0;

    // Nothing was taken: no picture, no files, no address, and none refused.
    bool empty() const {
        return png.empty() && premultipliedDib.empty() && bitmap.empty() && chat.empty() &&
               files.empty() && address.empty() && refused == PictureFileProblem::none;
    }
};

// What the clipboard offers as the picture, the most exact first: "PNG", a DIB with
// meaningful alpha, the bitmap, a chat program's copied message, a list of files, a picture's
// address. pastPng: the "PNG" proved
// damaged and is passed over. The clipboard is opened for owner and left as it was.
ClipboardPicture takeClipboardPicture(HWND owner, bool pastPng = false);

// The blocks of global memory a picture is offered in: the open clipboard's, or those of a drop's
// data object.
class OfferedBlocks {
  public:
    // The format's block, or none; it stays the giver's and is good until the next call.
    virtual HGLOBAL block(UINT format) = 0;
    // Of CF_BITMAP, CF_DIB and CF_DIBV5, which Windows makes from one another, the one offered
    // first: the one the program gave. 0 when none is offered.
    virtual UINT ownBitmapFormat() = 0;

  protected:
    ~OfferedBlocks() = default;
};

// The most exact pictures offered, into taken: a "PNG" (or "image/png", unless pastPng), else a
// DIB, as the program's own format, whose alpha means something. A DIB larger than the tool takes
// is refused from its header. False when neither is taken or refused.
bool takeExactPicture(OfferedBlocks& offered, bool pastPng, ClipboardPicture& taken);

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
