/*
 * Reads the chat program's two rich-edit documents off a clipboard the caller has open, and sorts
 * the picture paths they name by where the files lie. chatCopyOnOpenClipboard copies each
 * document, cut to kLargestChatDocument, into a ChatCopy. chatPicturesOf then takes paths from the
 * UTF-8 document, else the GBK one, else the HTML page, stopping at the first source that yields
 * any, and sorts them through placeOfPicture. chatCopyOffered only checks the formats, reading
 * nothing.
 */
#include "platform/clipboard/chat_copy.h"

#include <optional>

#include "core/picture/chat_pictures.h"
#include "core/picture/html_pictures.h"
#include "platform/clipboard/clipboard_picture.h"
#include "platform/picture/picture_file.h"
#include "platform/picture/picture_place.h"
#include "platform/text_conversion.h"

namespace cp {

namespace {

constexpr const wchar_t* kChatUnicodeDocument = L"QQ_Unicode_RichEdit_Format";
constexpr const wchar_t* kChatGbkDocument = L"QQ_RichEdit_Format";

// A name Windows cannot register gives format 0, and so the empty block; a format the clipboard
// lacks gives a null handle, which firstBytesOfBlock also turns into the empty block.
ByteBlock documentOnOpenClipboard(const wchar_t* name) {
    const UINT format = RegisterClipboardFormatW(name);
    return format ? firstBytesOfBlock(GetClipboardData(format), kLargestChatDocument) : ByteBlock();
}

std::vector<std::wstring> pathsOf(const ChatMessage<Utf8>& message) {
    std::vector<std::wstring> paths;
    for (const Utf8Text& path : message.picturePaths) paths.push_back(wideFromUtf8(path));
    return paths;
}

// A GBK path that does not convert exactly is dropped rather than kept under a wrong name; the
// UTF-8 paths above are all kept.
std::vector<std::wstring> pathsOf(const ChatMessage<Gbk>& message) {
    std::vector<std::wstring> paths;
    for (const GbkText& path : message.picturePaths) {
        if (std::optional<std::wstring> wide = wideFromNarrow(path, Fidelity::exact)) {
            paths.push_back(std::move(*wide));
        }
    }
    return paths;
}

// The local pictures of a page that names no other: one with a picture on the web or inside
// it is a card.
std::vector<std::wstring> pathsOfPage(const ByteBlock& page) {
    std::vector<std::wstring> paths;
    // A chat program's holds its text and its pictures' file: URLs, a few KiB.
    if (page.size() > kLargestPageReadOnTheWindowsThread) return paths;
    const std::vector<HtmlPicture> pictures =
        readHtmlPictures(ByteReader(page), kLargestPictureFile);
    for (const HtmlPicture& picture : pictures) {
        // One web or data picture makes the whole page a card, so none of its local paths are
        // taken, even those listed before it.
        if (picture.source == PictureSource::web || picture.source == PictureSource::data) {
            return paths;
        }
    }
    for (const Utf8Text& path : localPicturePaths(pictures)) paths.push_back(wideFromUtf8(path));
    return paths;
}

// The paths the copy names, in the first place that names any.
std::vector<std::wstring> namedPaths(const ChatCopy& copy, const ByteBlock& page) {
    // An empty result, whether the document is absent or names no picture, passes on to the next
    // source.
    std::vector<std::wstring> paths =
        pathsOf(readChatMessage<Utf8>(ByteReader(copy.unicodeDocument)));
    if (!paths.empty()) return paths;
    paths = pathsOf(readChatMessage<Gbk>(ByteReader(copy.gbkDocument)));
    if (!paths.empty()) return paths;
    return pathsOfPage(page);
}

// Ordinal comparison ignoring case (the TRUE argument), so C:\A.PNG and c:\a.png count as one
// path.
bool samePath(const std::wstring& one, const std::wstring& other) {
    return CompareStringOrdinal(one.c_str(), static_cast<int>(one.size()), other.c_str(),
                                static_cast<int>(other.size()), TRUE) == CSTR_EQUAL;
}

}  // namespace

ChatCopy chatCopyOnOpenClipboard() {
    return {documentOnOpenClipboard(kChatUnicodeDocument),
            documentOnOpenClipboard(kChatGbkDocument)};
}

bool chatCopyOffered() {
    for (const wchar_t* name : {kChatUnicodeDocument, kChatGbkDocument}) {
        const UINT format = RegisterClipboardFormatW(name);
        if (format && IsClipboardFormatAvailable(format)) return true;
    }
    return false;
}

ChatPictures chatPicturesOf(const ChatCopy& copy, const ByteBlock& page,
                            const std::wstring& leaveOut) {
    ChatPictures pictures;
    // The vector from namedPaths lives for the whole loop, so each path may be moved out of it.
    for (std::wstring& path : namedPaths(copy, page)) {
        switch (placeOfPicture(path)) {
            case PicturePlace::thisComputer:
                if (!samePath(path, leaveOut)) pictures.onThisComputer.push_back(std::move(path));
                break;
            // Only the flag is set; the path itself is not kept.
            case PicturePlace::network:
                pictures.onTheNetwork = true;
                break;
            case PicturePlace::elsewhere:
                break;
        }
    }
    return pictures;
}

}  // namespace cp
