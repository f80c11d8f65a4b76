// What the user hears of a fill from the clipboard (Ctrl+Shift+V): what to check in the boxes,
// and why a copied product card's picture could not be had. A fill whose picture is being taken
// (downloaded, or decoded) waits for it, so that both come in one notice once the form and the
// picture are as the fill leaves them.
#pragma once

#include <optional>

#include "core/message/composer.h"
#include "core/text/encodings.h"
#include "platform/work/picture_work.h"

namespace cp {

class FillNotice {
  public:
    // A fill: what to check (core/promotion/reader.h's doubtsNotice; empty: nothing), the
    // worker's job taking its picture (0: none is taken), and why its picture could not be had,
    // as known at once. The notice to show now; none while its picture is being taken, or where
    // there is nothing to tell.
    std::optional<Notice<Utf8>> filled(Utf8Text doubts, WorkId take,
                                       std::optional<Notice<Utf8>> trouble);

    // The take in progress after the worker's news or a new picture
    // (PictureStager::takeInProgress): once the waiting fill's take is no longer it, the fill's
    // notice, with trouble moved into it (what the news said went wrong with the take that
    // ended; none after a new picture replaced the fill's).
    std::optional<Notice<Utf8>> afterPicture(WorkId takeInProgress,
                                             std::optional<Notice<Utf8>>& trouble);

    // The fill's take while it is waited for; 0: none.
    WorkId take() const { return take_; }
    // Clear: the boxes are empty, nothing of the fill is left to check.
    void drop();

  private:
    std::optional<Notice<Utf8>> noticeOf(std::optional<Notice<Utf8>> trouble);

    WorkId take_ = 0;
    Utf8Text doubts_;
};

}  // namespace cp
