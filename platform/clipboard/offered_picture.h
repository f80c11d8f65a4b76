// What a paste or a drop was offered as the product picture, read in the one order of
// core/picture/offered_kinds.h: the first kind that gives a picture is read, and no other.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "core/picture/offered_kinds.h"
#include "core/picture/picture_notices.h"
#include "core/text/bytes.h"
#include "core/text/encodings.h"
#include "platform/clipboard/chat_copy.h"
#include "platform/clipboard/virtual_file.h"
#include "platform/picture/picture_file.h"

namespace cp {

struct OfferedPicture {
    // The kind taken; none where none was offered or none gave anything.
    std::optional<OfferedKind> kind;
    // OfferedKind::png: "PNG" (or "image/png"), which the Snipping Tool, browsers and Office
    // copy and image editors drag: the exact picture, transparency and all.
    ByteBlock png;
    // OfferedKind::bitmap, where the program's own 32-bit DIB (CF_DIBV5 or CF_DIB) has alpha
    // that means something (core/picture/clipboard_dib.h), as a browser copies a picture with
    // transparent parts, its colours premultiplied: the block's bytes.
    ByteBlock premultipliedDib;
    // OfferedKind::bitmap otherwise: the bitmap or DIB as BMP file bytes.
    ByteBlock bitmap;
    // OfferedKind::chatMessage: a message copied in a chat program, its documents and the
    // "HTML Format" block beside them, whose pictures are files (platform/clipboard/chat_copy.h).
    ChatCopy chat;
    ByteBlock chatPage;
    // OfferedKind::files: the files of a list (CF_HDROP), in its order; a drop's first
    // kMostDroppedFilesOpened of them opened while the drop goes on.
    std::vector<PictureFileToTake> files;
    // OfferedKind::filesInMemory: those that may be pictures, in their order, each as a handle
    // to its bytes.
    std::vector<VirtualFile> virtualFiles;
    // OfferedKind::page: the page's "HTML Format" block, up to kLargestHtmlBlock, whose picture
    // is chosen on the worker; and the address dragged beside it, for where the page names none.
    ByteBlock page;
    // OfferedKind::address (and beside a page): a picture's web address alone
    // (core/picture/picture_address.h), to download the picture from.
    Utf8Text address;
    // tooLarge: the bitmap or DIB says, in its header, more pixels than the tool takes.
    PictureFileProblem refused = PictureFileProblem::none;
    // The clipboard's sequence number while it was open for a paste; 0 for a drop, or when the
    // clipboard was not opened.
    DWORD sequence = 0;

    bool empty() const { return !kind; }
};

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

// "PNG", else "image/png", into taken.png. False when neither gives bytes.
bool takeCopiedPng(OfferedBlocks& offered, OfferedPicture& taken);

// The offered DIB, where it is the program's own 32-bit one whose alpha means something, into
// taken.premultipliedDib. A DIB larger than the tool takes is refused from its header. False
// when it is neither taken nor refused.
bool takePremultipliedDib(OfferedBlocks& offered, OfferedPicture& taken);

}  // namespace cp
