#include "app/drop_inbox.h"

#include <utility>

namespace cp {

void DropInbox::open(HWND window) {
    window_ = window;
    *target_.receive() = new DropTarget(window_, *this);
    target_->registerWindow();
    if (seam_) {
        target_->AddRef();
        *seam_ = target_.get();
    }
}

void DropInbox::close() {
    if (target_) target_->revoke();
    target_.reset();
    // A window never opened was posted nothing.
    if (!window_) return;
    // A drop not yet taken is let go.
    MSG pending{};
    while (PeekMessageW(&pending, window_, message_, message_, PM_REMOVE)) {
        take(pending.lParam);
    }
}

// Handed over in the message itself: nothing of the window is touched during the drop.
void DropInbox::pictureDropped(OfferedPicture dropped) {
    auto handed = std::make_unique<OfferedPicture>(std::move(dropped));
    if (PostMessageW(window_, message_, 0, reinterpret_cast<LPARAM>(handed.get()))) {
        handed.release();
    }
}

void DropInbox::dropFailed(bool noMemory) {
    PostMessageW(window_, message_, noMemory ? kDropNoMemory : 0, 0);
}

}  // namespace cp
