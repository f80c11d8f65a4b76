#include "platform/clipboard_picture.h"

#include <new>

#include "platform/bmp_bytes.h"
#include "platform/clipboard_opening.h"
#include "platform/picture_file.h"

namespace cp {

namespace {

// The bytes of a registered format's block, GlobalSize of them; empty where there is none, or
// one larger than any picture file the tool reads.
ByteBlock blockBytes(const wchar_t* formatName) {
    const UINT format = RegisterClipboardFormatW(formatName);
    const HGLOBAL block = format ? static_cast<HGLOBAL>(GetClipboardData(format)) : nullptr;
    if (!block) return {};
    const SIZE_T size = GlobalSize(block);
    if (size == 0 || size > kLargestPictureFile) return {};
    const win::GlobalLockGuard lock(block);
    if (!lock.data()) return {};
    const auto* bytes = static_cast<const unsigned char*>(lock.data());
    try {
        return ByteBlock(bytes, bytes + size);
    } catch (const std::bad_alloc&) {
        return {};
    }
}

}  // namespace

ClipboardPicture takeClipboardPicture(HWND owner, bool pastPng) {
    ClipboardPicture taken;
    const win::OpenClipboardGuard clipboard = openClipboardBriefly(owner);
    if (!clipboard.isOpen()) return taken;
    // The handles stay the clipboard's: used only while it is open, never deleted.
    if (!pastPng) {
        for (const wchar_t* name : {L"PNG", L"image/png"}) {
            taken.png = blockBytes(name);
            if (!taken.png.empty()) return taken;
        }
    }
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
