// The window's actions: what its buttons, boxes and menu do, and what it tells of them.

#include <new>
#include <optional>
#include <utility>

#include "app/build_options.h"
#include "app/main_window.h"
#include "core/message/hints.h"
#include "core/text/literals.h"
#include "platform/text_conversion.h"

namespace cp {

// A generate needs the picture shown, or the one being taken, ready with its copy for the HTML:
// until then it waits, and the read-out box says so.
void MainWindow::generate() {
    copyText_.finish();  // the form as the user sees it, whole
    Notices told;
    try {
        delivery_.press(formText_.readForm(picture_.holdsPicture()), window_, told);
    } catch (const std::bad_alloc&) {
        tellMessageNotMade();
        return;
    }
    workProgress_.show(window_);
    tell(told);
}

// Said without taking memory: what the clipboard holds, emptied by the press or as it was.
void MainWindow::tellMessageNotMade() noexcept {
    notice_.showFixed(delivery_.drop() ? literal::utf8::kGenerateNoMemoryAfterEmptying
                                       : literal::utf8::kGenerateNoMemory,
                      literal::utf8::kErrorTitle);
}

bool MainWindow::releaseStagingFile() {
    switch (delivery_.withdrawMessageNamingThePicture(window_)) {
        case Withdrawal::notThere:
            return true;
        case Withdrawal::withdrawn:
            readOut_.show(wideFromUtf8(literal::utf8::kMessageWithdrawn));
            return true;
        case Withdrawal::clipboardHeld:
            return false;
    }
    return false;
}

// What went wrong at once with a picture given, and the notice of a fill whose picture it
// replaced.
void MainWindow::tellPictureGiven(PictureNews news) {
    workProgress_.show(window_);
    Notices told;
    if (news.trouble) told.push_back(std::move(*news.trouble));
    std::optional<Notice<Utf8>> replaced;
    if (std::optional<Notice<Utf8>> fill = promotionFill_.afterPicture(replaced)) {
        told.push_back(std::move(*fill));
    }
    tell(told);
}

void MainWindow::clearForm() {
    copyText_.cancel();
    delivery_.drop();
    promotionFill_.drop();
    stager_.clearPicture();
    workProgress_.show(window_);
    formText_.clear();
}

void MainWindow::pastePicture() {
    tellPictureGiven(stager_.pastePicture(window_));
}

void MainWindow::showCouponBoxHint() {
    formText_.showHint(&hintForCouponBox<Utf8>);
}
void MainWindow::showOrderBoxHint() {
    formText_.showHint(&hintForOrderBox<Utf8>);
}
void MainWindow::showComboBoxHint() {
    formText_.showHint(&hintForComboBox<Utf8>);
}

void MainWindow::fillFromClipboard() {
    std::optional<Notice<Utf8>> notice = promotionFill_.fillFromClipboard(window_, *this);
    workProgress_.show(window_);
    if (notice) notice_.show(*notice);
}

// The caret goes to the title, for the user to read the form before generating.
void MainWindow::fill(const ComposerInput<Utf8>& fields) {
    formText_.writeForm(fields, copyText_);
    SetFocus(control(kTitleBox));
}

// In the default browser; an open Internet Explorer window, if any, owns the request.
void MainWindow::openTutorialPage() {
    HWND browser = FindWindowExW(nullptr, nullptr, nullptr, L"Microsoft Internet Explorer");
    ShellExecuteW(browser, L"open", kTutorialPageAddress, nullptr, nullptr, SW_SHOWNORMAL);
}

}  // namespace cp
