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
    restaged_ = false;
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
// inside it. The documents name the staging file only while it holds the picture shown.
void MessageDelivery::send(ComposerInput<Utf8> form, HWND owner, Notices& told) {
    const SharedBytes shown = parts_.box.heldBytes();
    form.hasPicture = shown && !shown->empty();
    if (form.hasPicture && !parts_.stager.stagingFileHoldsShownPicture()) {
        restage(std::move(form), owner, told);
        return;
    }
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
        placed(parts_.publisher.publishMessage(owner, message.documents), form.hasPicture, told);
        return;
    }
    if (!emptyClipboard(owner, told)) {
        parts_.readOut.show(wideFromUtf8(message.preview));
        return;
    }
    blocksJob_ = parts_.worker.give(
        job::MakeMessageBlocks{parts_.publisher.formats(), std::move(message.documents)});
    waitingPreview_ = std::move(message.preview);
    waitingNamesPicture_ = form.hasPicture;
    parts_.readOut.show(wideFromUtf8(literal::utf8::kMessageBeingPrepared));
}

// Once for a press: a file that is changed again as soon as it is written is not chased.
void MessageDelivery::restage(ComposerInput<Utf8> form, HWND owner, Notices& told) {
    if (restaged_) {
        Notice<Utf8> notSaved = parts_.stager.pictureNotSaved();
        dropWaitingMessage(notSaved);
        told.push_back(std::move(notSaved));
        return;
    }
    if (!emptyClipboard(owner, told)) return;
    restaged_ = true;
    parts_.stager.restageShownPicture();
    waitingForm_ = std::move(form);
    parts_.readOut.show(wideFromUtf8(literal::utf8::kGenerateWaitsForPicture));
}

// Its press emptied the clipboard, which the notice says too.
void MessageDelivery::dropWaitingMessage(Notice<Utf8>& why) {
    waitingForm_.reset();
    parts_.readOut.show(std::wstring());
    if (!std::exchange(emptied_, false)) return;
    why.text += literal::utf8::kLineEnd;
    why.text += literal::utf8::kGenerateDropped;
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

// The sequence number is read once the clipboard is closed again: where another program has
// changed it since, that program owns the clipboard, and the message is no longer taken for
// the tool's. A message not placed leaves the last one's record, which the clipboard's owner
// and sequence number then tell apart from what it holds.
void MessageDelivery::placed(PublishOutcome outcome, bool namesPicture, Notices& told) {
    if (outcome == PublishOutcome::published) {
        placedNamesPicture_ = namesPicture;
        placedSequence_ = GetClipboardSequenceNumber();
    }
    if (std::optional<Notice<Utf8>> notice = noticeAfterPublish(outcome, emptied_)) {
        told.push_back(std::move(*notice));
    }
    emptied_ = false;
}

Withdrawal MessageDelivery::withdrawMessageNamingThePicture(HWND owner) {
    if (!placedNamesPicture_) return Withdrawal::notThere;
    const Withdrawal withdrawal = parts_.publisher.withdraw(owner, placedSequence_);
    if (withdrawal != Withdrawal::clipboardHeld) placedNamesPicture_ = false;
    return withdrawal;
}

void MessageDelivery::placeMessagesMade(WorkNews& news, HWND owner, Notices& told) {
    for (WorkReport& report : news.reports) {
        auto* made = std::get_if<report::MessageBlocksMade>(&report.what);
        if (!made || report.job != blocksJob_) continue;
        blocksJob_ = 0;
        const PublishOutcome outcome = parts_.publisher.place(owner, std::move(made->blocks));
        parts_.readOut.show(wideFromUtf8(waitingPreview_));
        placed(outcome, waitingNamesPicture_, told);
    }
    // Ended without its blocks: there was no memory for them.
    if (blocksJob_ != 0 && blocksJob_ <= news.finishedThrough) {
        blocksJob_ = 0;
        parts_.readOut.show(wideFromUtf8(waitingPreview_));
        placed(PublishOutcome::noMemory, false, told);
    }
}

void MessageDelivery::afterPicture(HWND owner, std::optional<Notice<Utf8>>& pictureTrouble,
                                   Notices& told) {
    // Never the previous picture in place of the one the user gave.
    if (waitingForm_ && pictureTrouble) dropWaitingMessage(*pictureTrouble);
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
