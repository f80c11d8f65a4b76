#include "core/generate.h"

#include <utility>

#include "core/html_clipboard.h"
#include "core/literals.h"

namespace cp {

GeneratedMessage generateMessage(const ComposerInput& form, const RunDirectoryNames& runDirectory,
                                 GbkEncoder toGbk, WebPicture picture) {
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
    out.documents.html = HtmlBlock(message.picturePath, message.body, std::move(picture));
    out.documents.unicodeDocument = std::move(message.document);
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
