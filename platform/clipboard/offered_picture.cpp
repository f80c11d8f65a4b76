/*
 * Reads two of the offered kinds from any OfferedBlocks, a clipboard's or a drop's, into an
 * OfferedPicture. The PNG is tried under two names in turn. The DIB is judged from its header and
 * alpha while its block is locked, and its bytes are copied only once that lock's scope has
 * closed.
 */
#include "platform/clipboard/offered_picture.h"

#include "core/picture/clipboard_dib.h"
#include "platform/clipboard/clipboard_picture.h"
#include "platform/picture/picture_file.h"
#include "platform/scoped_handles.h"

namespace cp {

bool takeCopiedPng(OfferedBlocks& offered, OfferedPicture& taken) {
    for (const wchar_t* name : {L"PNG", L"image/png"}) {
        const UINT format = RegisterClipboardFormatW(name);
        // Each turn overwrites png, so a failed second name leaves it empty; a name that cannot be
        // registered (0) gives no bytes.
        taken.png = format ? bytesOfBlock(offered.block(format)) : ByteBlock();
        if (!taken.png.empty()) return true;
    }
    return false;
}

bool takePremultipliedDib(OfferedBlocks& offered, OfferedPicture& taken) {
    const UINT own = offered.ownBitmapFormat();
    if (own != CF_DIB && own != CF_DIBV5) return false;
    const HGLOBAL block = offered.block(own);
    if (!block) return false;
    {
        const win::GlobalLockGuard lock(block);
        if (!lock.data()) return false;
        const std::optional<ClipboardDib> dib = readClipboardDib(
            ByteReader(static_cast<const unsigned char*>(lock.data()), GlobalSize(block)));
        if (!dib) return false;
        if (!fitsTheTool(dib->picture.width, dib->picture.height)) {
            // A refusal returns true with no bytes, so the caller can count it as an answer and
            // stop.
            taken.refused = PictureFileProblem::tooLarge;
            return true;
        }
        if (judgeAlpha(*dib) != DibAlpha::premultiplied) return false;
    }
    taken.premultipliedDib = bytesOfBlock(block);
    return !taken.premultipliedDib.empty();
}

}  // namespace cp
