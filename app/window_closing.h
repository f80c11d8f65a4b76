// The window's close: at once, or, while a message's blocks are being made, once the message the
// user pressed for is placed, within a bound that covers the worker's end too.
#pragma once

#include <windows.h>

namespace cp {

class MessageDelivery;
class Worker;

class WindowClosing {
  public:
    // The close's timer on the window; the window's other timers take other ids.
    static constexpr UINT_PTR kCloseAnywayTimer = 2;

    WindowClosing(Worker& worker, MessageDelivery& delivery)
        : worker_(worker), delivery_(delivery) {}
    WindowClosing(const WindowClosing&) = delete;
    WindowClosing& operator=(const WindowClosing&) = delete;

    // WM_CLOSE. eventsHeld: the window is being built or rescaled.
    void ask(HWND window, bool eventsHeld);
    // After the worker's news is taken in: a close that waited goes once the message is placed.
    void afterWork(HWND window, bool eventsHeld);
    // The window goes: a message left on the clipboard would name a staging file that is deleted
    // with it, so it is taken off first. At kCloseAnywayTimer, all the same.
    void goAway(HWND window, bool eventsHeld);

  private:
    // A close asked for while a message's blocks are being made waits for them (bounded): the
    // message the user pressed for is placed first. False: the close goes ahead now.
    bool closeWhenMessageIsPlaced(HWND window);

    Worker& worker_;
    MessageDelivery& delivery_;
    // The window was asked to close while a message's blocks were being made.
    bool asked_ = false;
};

}  // namespace cp
