// Puts the composed message on the clipboard: the QQ rich-edit document in UTF-8 and in the
// ANSI code page, and the same message as HTML, in one open of the clipboard. No plain-text
// format is offered.
#pragma once

#include <windows.h>

#include <string>

#include "core/ansi_text.h"

namespace cp {

// The formats as QQ names them: its document in UTF-8, the same in the ANSI code page, and
// HTML for mail, documents and other chat programs.
inline constexpr char kUnicodeRichFormatName[] = "QQ_Unicode_RichEdit_Format";
inline constexpr char kRichFormatName[] = "QQ_RichEdit_Format";
inline constexpr char kHtmlFormatName[] = "HTML Format";

// One message in the encodings it is offered in; an empty text is not offered.
struct MessageDocuments {
    std::string unicodeDocument;  // UTF-8, no byte-order mark
    AnsiText ansiDocument;
    std::string html;  // the CF_HTML block, UTF-8
};

enum class PublishOutcome {
    published,
    // Another program kept the clipboard open past the brief wait: it holds what it held.
    clipboardHeld,
    // The clipboard could not take the message (no memory for it, or a format refused): it
    // holds nothing of it, and may be empty.
    notPlaced,
};

class ClipboardPublisher {
public:
  // Once, when the main window has been created; until then, or where it failed, a
  // format's id is 0, and a publish that needs it is not placed.
  void registerRichFormat();
  UINT richFormatId() const { return richFormatId_; }
  UINT unicodeRichFormatId() const { return unicodeRichFormatId_; }
  UINT htmlFormatId() const { return htmlFormatId_; }

  // Empties the clipboard and stores each offered document plus one zero byte, in the order
  // Unicode, ANSI, HTML: all of them, or (once the clipboard has been emptied) none. The
  // caller must tell the user what did not reach the clipboard, or the user would paste the
  // previous message.
  PublishOutcome publishMessage(const MessageDocuments& message) const;
  // The ANSI document alone.
  PublishOutcome publishRichPayload(const AnsiText& payload) const;

private:
    UINT richFormatId_ = 0;
    UINT unicodeRichFormatId_ = 0;
    UINT htmlFormatId_ = 0;
};

}  // namespace cp
