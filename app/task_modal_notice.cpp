#include "app/task_modal_notice.h"

#include "platform/text_conversion.h"

namespace cp {

void TaskModalNotice::show(const Utf8Text& text, const Utf8Text& title) {
    show(Notice<Utf8>{text, title});
}

// The box has no owner, and the tool's window is disabled while it is up, so closing the box
// would leave no window of the tool active: the window is brought back to the front, and the
// user continues in it where they were.
void TaskModalNotice::show(const Notice<Utf8>& notice) const {
    MessageBoxW(nullptr, wideFromUtf8(notice.text).c_str(), wideFromUtf8(notice.title).c_str(),
                MB_OK | MB_TASKMODAL);
    if (window_ && IsWindow(window_) && !GetActiveWindow()) SetForegroundWindow(window_);
}

void TaskModalNotice::showFixed(Literal<Utf8> text, Literal<Utf8> title) const noexcept {
    wchar_t wideText[256];
    wchar_t wideTitle[64];
    wideFromLiteral(text, wideText);
    wideFromLiteral(title, wideTitle);
    MessageBoxW(nullptr, wideText, wideTitle, MB_OK | MB_TASKMODAL);
    if (window_ && IsWindow(window_) && !GetActiveWindow()) SetForegroundWindow(window_);
}

}  // namespace cp
