#include "platform/clipboard_picture.h"

#include <new>

#include "core/clipboard_dib.h"
#include "core/dropped_files.h"
#include "platform/bmp_bytes.h"
#include "platform/clipboard_opening.h"
#include "platform/picture_file.h"
#include "platform/text_conversion.h"

namespace cp {

namespace {

// The bytes of a block, GlobalSize of them; empty where there is none, or one larger than any
// picture file the tool reads, or no memory for them.
ByteBlock bytesOf(HANDLE block) {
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

// Of the bitmap's formats, which Windows makes from one another, the one the copying program
// gave: Windows lists the formats it makes after those it was given.
UINT ownBitmapFormat() {
    for (UINT format = EnumClipboardFormats(0); format != 0;
         format = EnumClipboardFormats(format)) {
        if (format == CF_BITMAP || format == CF_DIB || format == CF_DIBV5) return format;
    }
    return 0;
}

// The clipboard's own DIB, where it is a 32-bit one whose alpha means something: its block's
// bytes into taken.premultipliedDib. A DIB larger than the tool takes is refused from its header.
void takePremultipliedDib(ClipboardPicture& taken) {
    const UINT own = ownBitmapFormat();
    if (own != CF_DIB && own != CF_DIBV5) return;
    const HANDLE block = GetClipboardData(own);
    if (!block) return;
    {
        const win::GlobalLockGuard lock(block);
        if (!lock.data()) return;
        const std::optional<ClipboardDib> dib = readClipboardDib(
            ByteReader(static_cast<const unsigned char*>(lock.data()), GlobalSize(block)));
        if (!dib) return;
        if (!fitsTheTool(dib->picture.width, dib->picture.height)) {
            taken.refused = PictureFileProblem::tooLarge;
            return;
        }
        if (judgeAlpha(*dib) != DibAlpha::premultiplied) return;
    }
    taken.premultipliedDib = bytesOf(block);
}

// The bitmap's size, from its header, is within what the tool takes.
bool bitmapFitsTheTool(HBITMAP bitmap) {
    BITMAP header{};
    if (GetObjectW(bitmap, sizeof header, &header) != sizeof header) return true;
    return header.bmWidth >= 0 && header.bmHeight >= 0 &&
           fitsTheTool(static_cast<std::uint64_t>(header.bmWidth),
                       static_cast<std::uint64_t>(header.bmHeight));
}

}  // namespace

ClipboardPicture takeClipboardPicture(HWND owner, bool pastPng) {
    ClipboardPicture taken;
    const win::OpenClipboardGuard clipboard = openClipboardBriefly(owner);
    if (!clipboard.isOpen()) return taken;
    taken.sequence = GetClipboardSequenceNumber();
    // The handles stay the clipboard's: used only while it is open, never deleted.
    if (!pastPng) {
        for (const wchar_t* name : {L"PNG", L"image/png"}) {
            const UINT format = RegisterClipboardFormatW(name);
            taken.png = format ? bytesOf(GetClipboardData(format)) : ByteBlock();
            if (!taken.png.empty()) return taken;
        }
    }
    takePremultipliedDib(taken);
    if (!taken.premultipliedDib.empty() || taken.refused != PictureFileProblem::none) return taken;
    if (const auto bitmap = static_cast<HBITMAP>(GetClipboardData(CF_BITMAP))) {
        if (bitmapFitsTheTool(bitmap)) {
            taken.bitmap = bitmapToBmpBytes(bitmap);
        } else {
            taken.refused = PictureFileProblem::tooLarge;
        }
    } else if (const auto files = static_cast<HDROP>(GetClipboardData(CF_HDROP))) {
        taken.files = filesOf(files);
    }
    return taken;
}

std::vector<std::wstring> filesOf(HDROP list) {
    std::vector<std::wstring> files;
    const win::GlobalLockGuard lock(list);
    if (!lock.data()) return files;
    const std::optional<DroppedFiles> dropped = readDroppedFiles(
        ByteReader(static_cast<const unsigned char*>(lock.data()), GlobalSize(list)));
    if (!dropped) return files;
    for (const std::u16string& path : dropped->widePaths) {
        if (!path.empty()) files.emplace_back(path.begin(), path.end());
    }
    for (const std::string& path : dropped->ansiPaths) {
        if (!path.empty()) files.push_back(wideFromSystemCodePage(SystemCodePageText(path)));
    }
    return files;
}

}  // namespace cp
