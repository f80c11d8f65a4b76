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
        Discard()(reinterpret_cast<DroppedPicture*>(pending.lParam));
    }
}

// Handed over in the message itself: nothing of the window is touched during the drop.
void DropInbox::pictureDropped(DroppedPicture dropped) {
    HandedPicture handed(new DroppedPicture(std::move(dropped)));
    if (PostMessageW(window_, message_, 0, reinterpret_cast<LPARAM>(handed.get()))) {
        handed.release();
    }
}

DroppedPicture DropInbox::unpacked(DroppedPicture& handed) {
    return std::move(handed);
}

void DropInbox::Discard::operator()(DroppedPicture* picture) const {
    delete picture;
}

void DropInbox::dropFailed(bool noMemory) {
    PostMessageW(window_, message_, noMemory ? kDropNoMemory : 0, 0);
}

}  // namespace cp
