// The picture's work in the box, once it has gone on for a moment or a generate waits for it,
// and in the cursor: the arrow with the hourglass, over the window and every control in it,
// while a picture or a message is being prepared in the background.
#pragma once

#include <windows.h>

namespace cp {

class MessageDelivery;
class PictureBox;
class PictureStager;

class WorkProgress {
  public:
    // Work on a picture that goes on longer than this timer's wait shows its progress; the
    // window's other timers take other ids.
    static constexpr UINT_PTR kShowWorkTimer = 1;

    WorkProgress(PictureBox& picture, const PictureStager& stager, const MessageDelivery& delivery)
        : picture_(picture), stager_(stager), delivery_(delivery) {}
    WorkProgress(const WorkProgress&) = delete;
    WorkProgress& operator=(const WorkProgress&) = delete;

    // The work as it stands now, in the window's box and cursor.
    void show(HWND window);
    // At kShowWorkTimer: the work has gone on long enough to be shown.
    void showOverdue(HWND window);
    // At WM_SETCURSOR, with its hit-test code: true when the cursor is set.
    bool setCursor(WORD hit) const;

  private:
    void refreshCursor(HWND window) const;

    PictureBox& picture_;
    const PictureStager& stager_;
    const MessageDelivery& delivery_;
    // The picture's work has gone on long enough to be shown.
    bool workOverdue_ = false;
    bool workTimerSet_ = false;
};

}  // namespace cp
