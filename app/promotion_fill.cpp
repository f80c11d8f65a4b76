#include "app/promotion_fill.h"

#include <utility>

#include "core/picture/html_pictures.h"
#include "core/promotion/reader.h"
#include "core/text/literals.h"
#include "platform/clipboard/clipboard_picture.h"
#include "platform/clipboard/clipboard_text.h"
#include "platform/text_conversion.h"

namespace cp {

namespace {

// A browser puts a picture's alt text (a shop's logo, "店铺") in the copied text as a line of its
// own, which is then no title. Read here only from a page of a card's usual size.
std::vector<Utf8Text> altTextsOf(const ByteBlock& page) {
    if (page.size() > kLargestPageReadOnTheWindowsThread) return {};
    return pictureAltTexts(ByteReader(page));
}

}  // namespace

std::optional<Notice<Utf8>> PromotionFill::fillFromClipboard(HWND owner, Form& form) {
    CopiedCard copied = takeCopiedCard(owner, kPromotionTextLimit + 1);
    if (copied.text.kind != ClipboardText::Kind::text) {
        return Notice<Utf8>{copied.text.kind == ClipboardText::Kind::held
                                ? literal::utf8::kFillClipboardHeld
                                : literal::utf8::kFillClipboardHoldsNoText,
                            literal::utf8::kNothingToSendTitle};
    }
    const Utf8Text text = utf8FromWide(copied.text.text);
    const std::optional<PromotionReading> reading =
        readPromotionTextWithinLimit(text, altTextsOf(copied.page));
    if (!reading) {
        Utf8Text told(literal::utf8::kNoItemInText);
        if (text.size() > kPromotionTextLimit) {
            told += literal::utf8::kLineEnd;
            told += literal::utf8::kDoubtTextCut;
        }
        return Notice<Utf8>{std::move(told), literal::utf8::kNothingToSendTitle};
    }
    form.fill(reading->fields);
    doubts_ = reading->doubts.empty() ? Utf8Text() : doubtsNotice(reading->doubts);
    ChatPictures chat = chatPicturesOf(copied.chat, copied.page, stager_.stagingPath());
    if (!chat.onThisComputer.empty()) {
        stager_.takeChatPicture(std::move(chat.onThisComputer));
        return waitForThePicture();
    }
    if (chat.onTheNetwork) {
        stopTheEarlierTake();
        return noticeOf(
            Notice<Utf8>{literal::utf8::kChatPictureOnTheNetwork, literal::utf8::kErrorTitle});
    }
    if (copied.page.empty()) {
        stopTheEarlierTake();
        return noticeOf(std::nullopt);
    }
    // A page's block is read on the worker, and the fill waits for what it finds there.
    stager_.takeCardPicture(std::move(copied.page));
    return waitForThePicture();
}

// A picture an earlier fill is still taking belongs to another item: a text alone stops it.
void PromotionFill::stopTheEarlierTake() {
    stager_.stopTake(take_);
    take_ = 0;
}

// The fill's notice waits for the picture, a picture or none.
std::optional<Notice<Utf8>> PromotionFill::waitForThePicture() {
    take_ = stager_.takeInProgress();
    return std::nullopt;
}

std::optional<Notice<Utf8>> PromotionFill::afterPicture(std::optional<Notice<Utf8>>& trouble) {
    if (take_ == 0 || take_ == stager_.takeInProgress()) return std::nullopt;
    take_ = 0;
    return noticeOf(std::exchange(trouble, std::nullopt));
}

void PromotionFill::drop() {
    take_ = 0;
    doubts_.clear();
}

// The picture's trouble first, then what to check; titled as what to check where there is any.
std::optional<Notice<Utf8>> PromotionFill::noticeOf(std::optional<Notice<Utf8>> trouble) {
    Utf8Text doubts = std::exchange(doubts_, Utf8Text());
    if (doubts.empty()) return trouble;
    if (!trouble) return Notice<Utf8>{std::move(doubts), literal::utf8::kFillDoubtsTitle};
    Utf8Text text = std::move(trouble->text);
    text += literal::utf8::kLineEnd;
    text += doubts;
    return Notice<Utf8>{std::move(text), literal::utf8::kFillDoubtsTitle};
}

}  // namespace cp
