#include "app/window_closing.h"

#include "app/message_delivery.h"
#include "platform/work/worker.h"

namespace cp {
namespace {

// A close that waits for a message's blocks goes ahead after this all the same.
constexpr UINT kCloseAnywayAfterMs = Worker::kLongestWaitAtTheEndMs;

}  // namespace

void WindowClosing::ask(HWND window, bool eventsHeld) {
    // One bound for all a close waits for: the message, then the worker.
    worker_.endWithin(Worker::kLongestWaitAtTheEndMs);
    if (!closeWhenMessageIsPlaced(window)) goAway(window, eventsHeld);
}

void WindowClosing::afterWork(HWND window, bool eventsHeld) {
    if (asked_ && !delivery_.makesBlocks() && window) goAway(window, eventsHeld);
}

// Windows takes the clipboard's ownership from a window as it destroys it, before its
// WM_DESTROY: the message is still known for the tool's only until then.
void WindowClosing::goAway(HWND window, bool eventsHeld) {
    if (!eventsHeld) delivery_.withdrawMessageNamingThePicture(window);
    DestroyWindow(window);
}

bool WindowClosing::closeWhenMessageIsPlaced(HWND window) {
    if (!delivery_.makesBlocks()) return false;
    if (asked_) return true;
    asked_ = true;
    // Nothing more is typed or pressed into a window that is going; it goes on answering.
    EnableWindow(window, FALSE);
    return SetTimer(window, kCloseAnywayTimer, kCloseAnywayAfterMs, nullptr) != 0;
}

}  // namespace cp
