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

bool offered(UINT format) {
    return format != 0 && IsClipboardFormatAvailable(format);
}

bool offered(const wchar_t* name) {
    return offered(RegisterClipboardFormatW(name));
}

// What the open clipboard offers, from its formats alone: nothing is read. A paste reads no
// page: a card's picture is the fill's (Ctrl+Shift+V), beside its text.
OfferedKinds kindsOnOpenClipboard(bool pastPng) {
    OfferedKinds kinds;
    if (chatCopyOffered()) kinds.add(OfferedKind::chatMessage);
    if (offered(CF_HDROP)) kinds.add(OfferedKind::files);
    if (!pastPng && (offered(L"PNG") || offered(L"image/png"))) kinds.add(OfferedKind::png);
    if (offered(CF_BITMAP) || offered(CF_DIB) || offered(CF_DIBV5)) {
        kinds.add(OfferedKind::bitmap);
    }
    if (offered(CF_UNICODETEXT) || offered(CF_TEXT)) kinds.add(OfferedKind::address);
    return kinds;
}

// The clipboard's bitmap: a DIB whose alpha means something as its bytes, else the bitmap as
// BMP file bytes; one larger than the tool takes is refused from its header.
bool takeBitmapOfOpenClipboard(ClipboardBlocks& offered, OfferedPicture& taken) {
    if (takePremultipliedDib(offered, taken)) return true;
    const auto bitmap = static_cast<HBITMAP>(GetClipboardData(CF_BITMAP));
    if (!bitmap) return false;
    if (!bitmapFitsTheTool(bitmap)) {
        taken.refused = PictureFileProblem::tooLarge;
        return true;
    }
    taken.bitmap = bitmapToBmpBytes(bitmap);
    return !taken.bitmap.empty();
}

// The kind read into taken; false where it gives nothing.
bool takeFromOpenClipboard(OfferedKind kind, ClipboardBlocks& offered, OfferedPicture& taken) {
    switch (kind) {
        case OfferedKind::chatMessage:
            taken.chat = chatCopyOnOpenClipboard();
            if (taken.chat.empty()) return false;
            taken.chatPage = htmlBlockOnOpenClipboard();
            return true;
        case OfferedKind::files:
            if (const auto list = static_cast<HDROP>(GetClipboardData(CF_HDROP))) {
                for (std::wstring& path : filesOf(list)) {
                    taken.files.push_back({std::move(path), win::File(), {}});
                }
            }
            return !taken.files.empty();
        case OfferedKind::png:
            return takeCopiedPng(offered, taken);
        case OfferedKind::bitmap:
            return takeBitmapOfOpenClipboard(offered, taken);
        case OfferedKind::address:
            taken.address = addressOnOpenClipboard();
            return !taken.address.empty();
        case OfferedKind::filesInMemory:
        case OfferedKind::page:
            break;
    }
    return false;
}

}  // namespace

OfferedPicture takeClipboardPicture(HWND owner, bool pastPng) {
    OfferedPicture taken;
    const win::OpenClipboardGuard clipboard = openClipboardBriefly(owner);
    if (!clipboard.isOpen()) return taken;
    taken.sequence = GetClipboardSequenceNumber();
    // The handles stay the clipboard's: used only while it is open, never deleted.
    ClipboardBlocks offered;
    for (OfferedKind kind : kindsToTry(kindsOnOpenClipboard(pastPng))) {
        if (takeFromOpenClipboard(kind, offered, taken)) {
            taken.kind = kind;
            break;
        }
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
