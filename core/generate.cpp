/*
 * Composes a message once, in UTF-8, and derives three clipboard forms from it. It then turns the
 * outcome of putting them on the clipboard into the notice the user sees. The preview and any
 * refusal come from the composition. A refused form yields only those two, with no documents.
 */
#include "core/generate.h"

#include <utility>

#include "core/html_clipboard.h"
#include "core/literals.h"

namespace cp {

GeneratedMessage generateMessage(const ComposerInput<Utf8>& form,
                                 const RunDirectoryNames& runDirectory, GbkEncoder toGbk,
                                 WebPicture picture) {
    GeneratedMessage out;
    CollectedPreview<Utf8> preview;
    CollectedNotice<Utf8> notice;
    ComposedMessage<Utf8> message = composeMessage(form, runDirectory.utf8, preview, notice);
    out.preview = std::move(preview.text);
    out.refusal = std::move(notice.shown);
    // The composer leaves the document empty only when it refuses the form, so the documents stay
    // empty too.
    if (message.document.empty()) return out;
    const GbkText gbkPicturePath = form.hasPicture ? stagingImagePath(runDirectory.gbk) : GbkText();
    // The GBK document is rebuilt from the UTF-8 body converted by toGbk, with the picture path
    // made from the GBK run directory.
    out.documents.gbkDocument = richEditDocument(gbkPicturePath, toGbk(message.body));
    out.documents.html = HtmlBlock(message.picturePath, message.body, std::move(picture));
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
    // Reached only for a value outside the four named outcomes.
    return std::nullopt;
}

}  // namespace cp
