#include "platform/picture_stager.h"

#include "core/literals.h"
#include "platform/bmp_bytes.h"
#include "platform/staging_file.h"
#include "platform/text_conversion.h"

namespace cp {

void pastePicture(HWND owner, PictureHolder& box, const std::wstring& stagingPath,
                  NoticeBox& notice) {
    box.setPicture(captureClipboardBitmap(owner));
    // The file is written from what the box holds, so the two cannot disagree; a screenshot
    // is large, so neither step copies it.
    const ByteBlock& stored = box.heldBytes();
    if (writeWholeFile(stagingPath, stored) || stored.empty()) return;
    // A shown picture whose file holds another one would go out as the wrong product.
    clearPicture(box);
    notice.show(concatText(literal::utf8::kPictureNotSaved, utf8FromWide(stagingPath)),
                literal::utf8::kErrorTitle);
}

void clearPicture(PictureHolder& box) {
    box.setPicture(ByteBlock());
}

}  // namespace cp
