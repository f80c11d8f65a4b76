// Puts the composed message on the clipboard: the QQ rich-edit document in UTF-8 and in GBK,
// and the same message as HTML, in one open of the clipboard. No plain-text format is offered.
#pragma once

#include <windows.h>

#include "core/generate.h"

namespace cp {

// The formats as QQ names them: its document in UTF-8, the same in GBK, and HTML for mail,
// documents and other chat programs.
inline constexpr wchar_t kUnicodeRichFormatName[] = L"QQ_Unicode_RichEdit_Format";
inline constexpr wchar_t kRichFormatName[] = L"QQ_RichEdit_Format";
inline constexpr wchar_t kHtmlFormatName[] = L"HTML Format";

class ClipboardPublisher {
  public:
    // How the open clipboard takes one block: SetClipboardData, or a stand-in of a test that
    // makes it fail where the test says.
    using StoreBlock = HANDLE(WINAPI*)(UINT format, HANDLE block);

    explicit ClipboardPublisher(StoreBlock store = &SetClipboardData) : store_(store) {}

    // Registers all three formats, once, when the main window has been created; until then, or
    // where it failed, a format's id is 0, and a publish that needs it is not placed.
    void registerRichFormat();
    UINT richFormatId() const { return richFormatId_; }
    UINT unicodeRichFormatId() const { return unicodeRichFormatId_; }
    UINT htmlFormatId() const { return htmlFormatId_; }

    // Opens the clipboard for owner, which then owns what it holds, empties it and stores each
    // offered document plus one zero byte, in the order Unicode, GBK, HTML: all of them, or
    // (once the clipboard has been emptied) none. A format that is not registered, or a block
    // that cannot be had, leaves the clipboard as it was. The caller must tell the user what did
    // not reach the clipboard, or the user would paste the previous message.
    PublishOutcome publishMessage(HWND owner, const MessageDocuments& message) const;

  private:
    StoreBlock store_;
    UINT richFormatId_ = 0;
    UINT unicodeRichFormatId_ = 0;
    UINT htmlFormatId_ = 0;
};

}  // namespace cp
