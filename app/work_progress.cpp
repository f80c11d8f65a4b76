/*
 * Shows a picture's background work in the box and the cursor: show starts a half-second timer
 * while the stager prepares, showOverdue marks the work as shown once that timer fires, and each
 * change makes the control under the mouse set its cursor again.
 */
#include "app/work_progress.h"

#include <optional>

#include "app/message_delivery.h"
#include "app/picture_box.h"
#include "app/picture_stager.h"

namespace cp {
namespace {

constexpr UINT kShowWorkAfterMs = 500;

}  // namespace

void WorkProgress::show(HWND window) {
    const bool preparing = stager_.isPreparing();
    // Ended work clears the timer and the overdue mark, so the next picture waits its own half
    // second before its work is shown.
    if (!preparing) {
        KillTimer(window, kShowWorkTimer);
        workTimerSet_ = false;
        workOverdue_ = false;
    } else if (!workOverdue_ && !workTimerSet_) {
        workTimerSet_ = SetTimer(window, kShowWorkTimer, kShowWorkAfterMs, nullptr) != 0;
    }
    picture_.showWork(preparing ? std::optional<int>(stager_.percentDone()) : std::nullopt,
                      workOverdue_ || delivery_.waitsForPicture());
    refreshCursor(window);
}

void WorkProgress::showOverdue(HWND window) {
    KillTimer(window, kShowWorkTimer);
    workTimerSet_ = false;
    workOverdue_ = true;
    show(window);
}

bool WorkProgress::setCursor(WORD hit) const {
    // The busy cursor is set only over the client area; false leaves the frame's cursors to
    // WM_SETCURSOR's default handling.
    if ((stager_.isPreparing() || delivery_.makesBlocks()) && hit == HTCLIENT) {
        SetCursor(LoadCursor(nullptr, IDC_APPSTARTING));
        return true;
    }
    return false;
}

// Windows sets the cursor again only when the mouse moves: the control under it is asked now.
void WorkProgress::refreshCursor(HWND window) const {
    POINT at{};
    if (!GetCursorPos(&at)) return;
    HWND under = WindowFromPoint(at);
    if (!under || (under != window && !IsChild(window, under))) return;
    const LRESULT hit = SendMessageW(under, WM_NCHITTEST, 0, MAKELPARAM(at.x, at.y));
    SendMessageW(under, WM_SETCURSOR, reinterpret_cast<WPARAM>(under),
                 MAKELPARAM(static_cast<WORD>(hit), WM_MOUSEMOVE));
}

}  // namespace cp
