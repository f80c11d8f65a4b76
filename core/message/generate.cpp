#include "core/message/generate.h"

#include <utility>

#include "core/message/html_clipboard.h"
#include "core/text/literals.h"

namespace cp {
namespace {

// The body as plain text. A line break that begins the body parts the text from the picture
// above it in the documents; without the picture it would only leave an empty first line. Each
// CR LF, lone CR or lone LF after it (a copy text may hold either) is one line break in the
// HTML, and CR LF here.
Utf8Text plainTextOf(const Utf8Text& body) {
    const Literal<Utf8> lineEnd = literal::utf8::kLineEnd;
    const std::string& bytes = body.bytes();
    std::string text;
    text.reserve(bytes.size());
    std::size_t at = bytes.compare(0, lineEnd.size(), lineEnd.bytes()) == 0 ? lineEnd.size() : 0;
    for (; at < bytes.size(); ++at) {
        const char c = bytes[at];
        if (c != '\r' && c != '\n') {
            text += c;
            continue;
        }
        text.append(lineEnd.bytes(), lineEnd.size());
        if (c == '\r' && at + 1 < bytes.size() && bytes[at + 1] == '\n') ++at;
    }
    return Utf8Text(std::move(text));
}

}  // namespace

GeneratedMessage generateMessage(const ComposerInput<Utf8>& form,
                                 const RunDirectoryNames& runDirectory, GbkEncoder toGbk,
                                 HtmlPictureCopy picture) {
    GeneratedMessage out;
    CollectedPreview<Utf8> preview;
    CollectedNotice<Utf8> notice;
    ComposedMessage<Utf8> message = composeMessage(form, runDirectory.utf8, preview, notice);
    out.preview = std::move(preview.text);
    out.refusal = std::move(notice.shown);
    if (message.document.empty()) return out;
    const GbkText gbkPicturePath = form.hasPicture ? stagingImagePath(runDirectory.gbk) : GbkText();
    out.documents.gbkDocument = richEditDocument(gbkPicturePath, toGbk(message.body));
    out.documents.html = HtmlBlock(message.picturePath, message.body, std::move(picture));
    out.documents.plainText = plainTextOf(message.body);
    out.documents.unicodeDocument = std::move(message.document);
    return out;
}

std::optional<Notice<Utf8>> noticeAfterPublish(PublishOutcome outcome, bool emptied) {
    switch (outcome) {
        case PublishOutcome::published:
            return std::nullopt;
        case PublishOutcome::clipboardHeld:
            return Notice<Utf8>{literal::utf8::kClipboardHeld, literal::utf8::kErrorTitle};
        case PublishOutcome::notPlaced:
            return Notice<Utf8>{literal::utf8::kMessageNotPlaced, literal::utf8::kErrorTitle};
        case PublishOutcome::noMemory:
            return Notice<Utf8>{emptied ? literal::utf8::kGenerateNoMemoryAfterEmptying
                                        : literal::utf8::kGenerateNoMemory,
                                literal::utf8::kErrorTitle};
    }
    return std::nullopt;
}

}  // namespace cp
