/*
 * Holds a fill's doubts and the take it waits on. filled stores them, and afterPicture or drop
 * ends the wait. afterPicture joins any trouble with the stored doubts into one notice.
 */
#include "app/fill_notice.h"

#include <utility>

#include "core/text/literals.h"

namespace cp {

std::optional<Notice<Utf8>> FillNotice::filled(Utf8Text doubts, WorkId take,
                                               std::optional<Notice<Utf8>> trouble) {
    doubts_ = std::move(doubts);
    take_ = take;
    // With a take to wait for, the doubts are kept and the trouble given here is dropped;
    // afterPicture's trouble takes its place later.
    if (take_ != 0) return std::nullopt;
    return noticeOf(std::move(trouble));
}

std::optional<Notice<Utf8>> FillNotice::afterPicture(WorkId takeInProgress,
                                                     std::optional<Notice<Utf8>>& trouble) {
    // Nothing waits, or its take is still running. Otherwise the notice is given once, and take_
    // is reset so that a second call returns nothing.
    if (take_ == 0 || take_ == takeInProgress) return std::nullopt;
    take_ = 0;
    return noticeOf(std::exchange(trouble, std::nullopt));
}

void FillNotice::drop() {
    take_ = 0;
    doubts_.clear();
}

// The picture's trouble first, then what to check; titled as what to check where there is any.
std::optional<Notice<Utf8>> FillNotice::noticeOf(std::optional<Notice<Utf8>> trouble) {
    Utf8Text doubts = std::exchange(doubts_, Utf8Text());
    if (doubts.empty()) return trouble;
    if (!trouble) return Notice<Utf8>{std::move(doubts), literal::utf8::kFillDoubtsTitle};
    Utf8Text text = std::move(trouble->text);
    text += literal::utf8::kLineEnd;
    text += doubts;
    return Notice<Utf8>{std::move(text), literal::utf8::kFillDoubtsTitle};
}

}  // namespace cp
