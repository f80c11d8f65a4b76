#include "app/message_delivery.h"

#include <utility>
#include <variant>

#include "core/text/literals.h"
#include "platform/text_conversion.h"

namespace cp {

void MessageDelivery::press(ComposerInput<Utf8> form, HWND owner, Notices& told) {
    // A newer press: the message of an earlier one is no longer wanted.
    blocksJob_ = 0;
    waitingForm_.reset();
    if (parts_.stager.isPreparing()) {
        if (!emptyClipboard(owner, told)) return;
        waitingForm_ = std::move(form);
        parts_.readOut.show(wideFromUtf8(literal::utf8::kGenerateWaitsForPicture));
        return;
    }
    send(std::move(form), owner, told);
}

// The composer runs once, on the texts as the user typed them, and decides alone; the document
// for QQ versions that read only GBK carries the same message, and the HTML carries the picture
// inside it.
void MessageDelivery::send(ComposerInput<Utf8> form, HWND owner, Notices& told) {
    const SharedBytes shown = parts_.box.heldBytes();
    form.hasPicture = shown && !shown->empty();
    GeneratedMessage message =
        generateMessage(form, parts_.runDirectory, &gbkFromUtf8, parts_.stager.htmlCopy());
    if (message.refusal) {
        parts_.readOut.show(wideFromUtf8(message.preview));
        told.push_back(std::move(*message.refusal));
        emptied_ = false;
        return;
    }
    if (messageBlockBytes(message.documents) <= parts_.largestMadeAtOnce) {
        parts_.readOut.show(wideFromUtf8(message.preview));
        placed(parts_.publisher.publishMessage(owner, message.documents), told);
        return;
    }
    if (!emptyClipboard(owner, told)) {
        parts_.readOut.show(wideFromUtf8(message.preview));
        return;
    }
    blocksJob_ = parts_.worker.give(
        job::MakeMessageBlocks{parts_.publisher.formats(), std::move(message.documents)});
    waitingPreview_ = std::move(message.preview);
    parts_.readOut.show(wideFromUtf8(literal::utf8::kMessageBeingPrepared));
}

bool MessageDelivery::emptyClipboard(HWND owner, Notices& told) {
    if (emptied_) return true;
    if (!parts_.publisher.claim(owner)) {
        told.push_back(*noticeAfterPublish(PublishOutcome::clipboardHeld));
        return false;
    }
    emptied_ = true;
    return true;
}

void MessageDelivery::placed(PublishOutcome outcome, Notices& told) {
    if (std::optional<Notice<Utf8>> notice = noticeAfterPublish(outcome, emptied_)) {
        told.push_back(std::move(*notice));
    }
    emptied_ = false;
}

void MessageDelivery::absorb(WorkNews& news, HWND owner,
                             std::optional<Notice<Utf8>>& pictureTrouble, Notices& told) {
    for (WorkReport& report : news.reports) {
        auto* made = std::get_if<report::MessageBlocksMade>(&report.what);
        if (!made || report.job != blocksJob_) continue;
        blocksJob_ = 0;
        const PublishOutcome outcome = parts_.publisher.place(owner, std::move(made->blocks));
        parts_.readOut.show(wideFromUtf8(waitingPreview_));
        placed(outcome, told);
    }
    // Ended without its blocks: there was no memory for them.
    if (blocksJob_ != 0 && blocksJob_ <= news.finishedThrough) {
        blocksJob_ = 0;
        parts_.readOut.show(wideFromUtf8(waitingPreview_));
        placed(PublishOutcome::noMemory, told);
    }
    if (waitingForm_ && pictureTrouble) {
        // Never the previous picture in place of the one the user gave.
        waitingForm_.reset();
        emptied_ = false;
        parts_.readOut.show(std::wstring());
        pictureTrouble->text += literal::utf8::kLineEnd;
        pictureTrouble->text += literal::utf8::kGenerateDropped;
    }
    if (waitingForm_ && !parts_.stager.isPreparing()) {
        ComposerInput<Utf8> form = std::move(*waitingForm_);
        waitingForm_.reset();
        send(std::move(form), owner, told);
    }
}

bool MessageDelivery::drop() {
    waitingForm_.reset();
    blocksJob_ = 0;
    return std::exchange(emptied_, false);
}

}  // namespace cp
