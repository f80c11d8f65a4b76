// What a press of the generate button makes of the form: the preview the read-out box shows,
// the message a refusal raises, and the message in each format the clipboard offers. One run
// of the composer decides, on the exact text the user typed (UTF-8); the document for QQ
// versions that read only GBK carries the same message in GBK.
#pragma once

#include <optional>

#include "core/message/composer.h"
#include "core/message/html_clipboard.h"
#include "core/text/bytes.h"
#include "core/text/encodings.h"

namespace cp {

// The message in each format the clipboard offers, in the order QQ reads them. An empty text
// is not offered.
struct MessageDocuments {
    Utf8Text unicodeDocument;  // "QQ_Unicode_RichEdit_Format": the rich-edit document, UTF-8
    GbkText gbkDocument;       // "QQ_RichEdit_Format": the same document in GBK
    HtmlBlock html;            // "HTML Format": the CF_HTML block, UTF-8
    // The message's text as the HTML shows it, for programs that paste plain text only
    // (CF_UNICODETEXT, in UTF-16 there): every character as typed, each line ending in CR LF,
    // without the picture and without the line break that parts the text from it.
    Utf8Text plainText;
};

// The run directory named two ways: by its real name, and as GBK names it
// (core/message/composer.h's documents name the staging picture inside it).
struct RunDirectoryNames {
    Utf8Text utf8;
    GbkText gbk;
};

// A text in UTF-8 made GBK: a character that GBK lacks as its best fit there or "?". The
// platform's conversion, given so that the core stays free of it.
using GbkEncoder = GbkText (*)(const Utf8Text& text);

struct GeneratedMessage {
    Utf8Text preview;
    // The composer's refusal, which the user must see; nothing is published then.
    std::optional<Notice<Utf8>> refusal;
    // All empty after a refusal.
    MessageDocuments documents;
};

// form holds the seven boxes' texts in UTF-8. The GBK document is the UTF-8 run's message: its
// text through toGbk, its picture at runDirectory.gbk. A character GBK lacks changes nothing
// but its own place in that text. For a form whose characters GBK has all, it is byte for
// byte what the composer's GBK run makes of the same form, but for an order link with
// parameters and without "https://": the rules cut its host from the link's seventh byte,
// which is another character in each encoding when Chinese comes first.
// picture: the picture's PNG or JPEG for the HTML Format, which then carries the picture inside
// it; none where none could be made, and the HTML names the staging file instead. Its base64 is
// made only as the HTML block is written out.
GeneratedMessage generateMessage(const ComposerInput<Utf8>& form,
                                 const RunDirectoryNames& runDirectory, GbkEncoder toGbk,
                                 HtmlPictureCopy picture = HtmlPictureCopy());

// What became of a message handed to the clipboard.
enum class PublishOutcome {
    published,
    // Another program kept the clipboard open past the brief wait: it holds what it held.
    clipboardHeld,
    // The clipboard could not take the message (no memory for it, or a format refused): it
    // holds nothing of it, and may be empty.
    notPlaced,
    // No memory to make the message's documents: the clipboard was not touched.
    noMemory,
};

// What the user must be told after a publish, or nothing: a message that did not reach the
// clipboard leaves the previous one there, or none, and a paste would send the wrong product.
// emptied: the press had emptied the clipboard already, which then holds nothing of the
// previous message.
std::optional<Notice<Utf8>> noticeAfterPublish(PublishOutcome outcome, bool emptied = false);

}  // namespace cp
