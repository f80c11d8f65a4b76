#include "platform/clipboard_picture.h"

#include "platform/bmp_bytes.h"
#include "platform/clipboard_opening.h"

namespace cp {

ClipboardPicture takeClipboardPicture(HWND owner) {
    ClipboardPicture taken;
    const win::OpenClipboardGuard clipboard = openClipboardBriefly(owner);
    if (!clipboard.isOpen()) return taken;
    // The handles stay the clipboard's: used only while it is open, never deleted.
    if (const auto bitmap = static_cast<HBITMAP>(GetClipboardData(CF_BITMAP))) {
        taken.bitmap = bitmapToBmpBytes(bitmap);
    } else if (const auto files = static_cast<HDROP>(GetClipboardData(CF_HDROP))) {
        taken.files = filesOf(files);
    }
    return taken;
}

std::vector<std::wstring> filesOf(HDROP list) {
    std::vector<std::wstring> files;
    const UINT count = DragQueryFileW(list, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
        const UINT length = DragQueryFileW(list, i, nullptr, 0);
        std::wstring path(length + 1, L'\0');
        path.resize(DragQueryFileW(list, i, &path[0], length + 1));
        if (!path.empty()) files.push_back(std::move(path));
    }
    return files;
}

}  // namespace cp
