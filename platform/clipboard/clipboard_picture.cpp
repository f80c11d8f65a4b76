#include "platform/clipboard/clipboard_picture.h"

#include <algorithm>
#include <new>
#include <optional>
#include <utility>

#include "core/picture/clipboard_dib.h"
#include "core/picture/dropped_files.h"
#include "core/picture/picture_address.h"
#include "core/picture/web_address.h"
#include "platform/clipboard/clipboard_opening.h"
#include "platform/clipboard/clipboard_text.h"
#include "platform/picture/bmp_bytes.h"
#include "platform/picture/picture_file.h"
#include "platform/text_conversion.h"

namespace cp {

namespace {

// The open clipboard's blocks; they stay the clipboard's, never freed here.
class ClipboardBlocks final : public OfferedBlocks {
  public:
    HGLOBAL block(UINT format) override { return GetClipboardData(format); }
    UINT ownBitmapFormat() override {
        // Windows lists the formats it makes after those it was given.
        for (UINT format = EnumClipboardFormats(0); format != 0;
             format = EnumClipboardFormats(format)) {
            if (format == CF_BITMAP || format == CF_DIB || format == CF_DIBV5) return format;
        }
        return 0;
    }
};

// The offered DIB, where it is the program's own 32-bit one whose alpha means something: its
// block's bytes into taken.premultipliedDib. A DIB larger than the tool takes is refused from
// its header.
void takePremultipliedDib(OfferedBlocks& offered, ClipboardPicture& taken) {
    const UINT own = offered.ownBitmapFormat();
    if (own != CF_DIB && own != CF_DIBV5) return;
    const HGLOBAL block = offered.block(own);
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
    taken.premultipliedDib = bytesOfBlock(block);
}

// The bitmap's size, from its header, is within what the tool takes.
bool bitmapFitsTheTool(HBITMAP bitmap) {
    BITMAP header{};
    if (GetObjectW(bitmap, sizeof header, &header) != sizeof header) return true;
    return header.bmWidth >= 0 && header.bmHeight >= 0 &&
           fitsTheTool(static_cast<std::uint64_t>(header.bmWidth),
                       static_cast<std::uint64_t>(header.bmHeight));
}

// The open clipboard's text where it is a picture's web address alone; empty otherwise. A text
// longer than any address the tool downloads is none, and is not read whole.
Utf8Text addressOnOpenClipboard() {
    const std::wstring text = textOfOpenClipboard(kLongestWebAddress + 1);
    if (text.size() > kLongestWebAddress) return Utf8Text();
    std::optional<Utf8Text> address = pictureAddress(utf8FromWide(text));
    return address ? std::move(*address) : Utf8Text();
}

}  // namespace

ClipboardPicture takeClipboardPicture(HWND owner, bool pastPng) {
    ClipboardPicture taken;
    const win::OpenClipboardGuard clipboard = openClipboardBriefly(owner);
    if (!clipboard.isOpen()) return taken;
    taken.sequence = GetClipboardSequenceNumber();
    // The handles stay the clipboard's: used only while it is open, never deleted.
    ClipboardBlocks offered;
    if (takeExactPicture(offered, pastPng, taken)) return taken;
    if (const auto bitmap = static_cast<HBITMAP>(GetClipboardData(CF_BITMAP))) {
        if (bitmapFitsTheTool(bitmap)) {
            taken.bitmap = bitmapToBmpBytes(bitmap);
        } else {
            taken.refused = PictureFileProblem::tooLarge;
        }
    } else if (taken.chat = chatCopyOnOpenClipboard(); !taken.chat.empty()) {
        taken.chatPage = htmlBlockOnOpenClipboard();
    } else if (const auto files = static_cast<HDROP>(GetClipboardData(CF_HDROP))) {
        taken.files = filesOf(files);
    } else {
        taken.address = addressOnOpenClipboard();
    }
    return taken;
}

ByteBlock firstBytesOfBlock(HGLOBAL block, std::size_t most) {
    if (!block) return {};
    const win::GlobalLockGuard lock(block);
    if (!lock.data()) return {};
    const auto* bytes = static_cast<const unsigned char*>(lock.data());
    try {
        return ByteBlock(bytes, bytes + std::min<SIZE_T>(GlobalSize(block), most));
    } catch (const std::bad_alloc&) {
        return {};
    }
}

ByteBlock htmlBlockBytes(HGLOBAL block) {
    return firstBytesOfBlock(block, kLargestHtmlBlock);
}

ByteBlock htmlBlockOnOpenClipboard() {
    const UINT html = RegisterClipboardFormatW(L"HTML Format");
    return htmlBlockBytes(html ? GetClipboardData(html) : nullptr);
}

std::optional<ByteBlock> blockBytes(HGLOBAL block, std::uint64_t most) {
    const SIZE_T size = GlobalSize(block);
    if (size > most) return std::nullopt;
    const win::GlobalLockGuard lock(block);
    if (!lock.data()) return ByteBlock();
    const auto* bytes = static_cast<const unsigned char*>(lock.data());
    return ByteBlock(bytes, bytes + size);
}

ByteBlock bytesOfBlock(HGLOBAL block) {
    if (!block) return {};
    try {
        return blockBytes(block, kLargestPictureFile).value_or(ByteBlock());
    } catch (const std::bad_alloc&) {
        return {};
    }
}

bool takeExactPicture(OfferedBlocks& offered, bool pastPng, ClipboardPicture& taken) {
    if (!pastPng) {
        for (const wchar_t* name : {L"PNG", L"image/png"}) {
            const UINT format = RegisterClipboardFormatW(name);
            taken.png = format ? bytesOfBlock(offered.block(format)) : ByteBlock();
            if (!taken.png.empty()) return true;
        }
    }
    takePremultipliedDib(offered, taken);
    return !taken.premultipliedDib.empty() || taken.refused != PictureFileProblem::none;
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
