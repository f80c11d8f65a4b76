#include "core/generate.h"

#include <utility>

#include "core/html_clipboard.h"
#include "core/literals.h"

namespace cp {

GeneratedMessage composeForClipboard(const ComposerInput& form,
                                     const RunDirectoryNames& runDirectory, GbkEncoder toGbk) {
    GeneratedMessage out;
    CollectedPreview preview;
    CollectedNotice notice;
    ComposedMessage message = composeMessage<Utf8>(form, runDirectory.utf8, preview, notice);
    out.preview = std::move(preview.text);
    out.refusal = std::move(notice.shown);
    if (message.document.empty()) return out;
    const AnsiText gbkPicturePath =
        form.hasPicture ? stagingImagePath<Gbk>(runDirectory.gbk) : AnsiText();
    out.documents.gbkDocument = richEditDocument<Gbk>(gbkPicturePath, toGbk(message.body));
    out.documents.unicodeDocument = std::move(message.document);
    out.html = {std::move(message.picturePath), std::move(message.body)};
    return out;
}

Utf8Text htmlDocument(const HtmlMakings& makings, const ByteBlock& picturePng) {
    if (makings.picturePath.empty() && makings.body.empty()) return Utf8Text();
    return htmlClipboardBlock(makings.picturePath, makings.body, picturePng);
}

GeneratedMessage generateMessage(const ComposerInput& form, const RunDirectoryNames& runDirectory,
                                 GbkEncoder toGbk, const ByteBlock& picturePng) {
    GeneratedMessage out = composeForClipboard(form, runDirectory, toGbk);
    out.documents.html = htmlDocument(out.html, picturePng);
    return out;
}

std::optional<Notice> noticeAfterPublish(PublishOutcome outcome) {
    switch (outcome) {
        case PublishOutcome::published:
            return std::nullopt;
        case PublishOutcome::clipboardHeld:
            return Notice{literal::utf8::kClipboardHeld, literal::utf8::kErrorTitle};
        case PublishOutcome::notPlaced:
            return Notice{literal::utf8::kMessageNotPlaced, literal::utf8::kErrorTitle};
        case PublishOutcome::noMemory:
            return Notice{literal::utf8::kGenerateNoMemory, literal::utf8::kErrorTitle};
    }
    return std::nullopt;
}

}  // namespace cp
