// Ctrl+Shift+V, and the window menu's item: the clipboard's text read as a promotion text into
// the form, a copied product card's or chat message's picture taken with it, and what the user
// should check told in one notice with why the picture could not be had. A fill whose picture is
// being taken (downloaded, or decoded) waits for it, so that both come in one notice once the form
// and the picture are as the fill leaves them.
#pragma once

#include <windows.h>

#include <optional>

#include "app/picture_stager.h"
#include "core/message/composer.h"
#include "core/text/encodings.h"
#include "platform/work/worker.h"

namespace cp {

class PromotionFill {
  public:
    // What a fill does to the window: all seven boxes replaced with fields, the hint back to
    // neutral, the caret to the title.
    class Form {
      public:
        virtual void fill(const ComposerInput<Utf8>& fields) = 0;

      protected:
        ~Form() = default;
    };

    explicit PromotionFill(PictureStager& stager) : stager_(stager) {}

    // Reads the clipboard for owner, no more of its text than a promotion text can be (a page
    // copied by mistake must not hold the window), into form: every box is replaced, so nothing
    // of the previous item stays; a card's picture is taken as a pasted one, a chat message's as
    // a file of this computer (one on the network is never opened, and said so), a text alone
    // leaves the picture shown; a text that holds no item changes nothing. The notice to show now;
    // none while the card's picture is being taken, or where there is nothing to tell.
    std::optional<Notice<Utf8>> fillFromClipboard(HWND owner, Form& form);

    // After the worker's news or a picture given: once the waiting fill's picture is no longer
    // the one being taken, the fill's notice, with trouble moved into it (what the news said went
    // wrong with the take that ended; none after a new picture replaced the fill's).
    std::optional<Notice<Utf8>> afterPicture(std::optional<Notice<Utf8>>& trouble);

    // Clear: the boxes are empty, nothing of the fill is left to check.
    void drop();

  private:
    void stopTheEarlierTake();
    std::optional<Notice<Utf8>> waitForThePicture();
    std::optional<Notice<Utf8>> noticeOf(std::optional<Notice<Utf8>> trouble);

    PictureStager& stager_;
    // The fill's take while it is waited for; 0: none.
    WorkId take_ = 0;
    Utf8Text doubts_;
};

}  // namespace cp
