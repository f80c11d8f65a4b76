// A drop's picture, once the drop is over: the program it came from is not kept waiting while
// the picture is taken or a notice is shown. The inbox is the window's drop sink; it posts what
// a drop brings to the window, which takes it from the message.
#pragma once

// windows.h first: the other Windows headers need its types.
// clang-format off
#include <windows.h>
#include <oleidl.h>
// clang-format on

#include <memory>

#include "platform/clipboard/drop_target.h"
#include "platform/scoped_handles.h"

namespace cp {

class DropInbox final : private DropSink {
  public:
    // message: what the inbox posts to the window. seam: where a test is handed the drop target
    // (with a reference the test releases), for the test to drive as OLE would; null in the tool.
    DropInbox(UINT message, IDropTarget** seam) : message_(message), seam_(seam) {}
    DropInbox(const DropInbox&) = delete;
    DropInbox& operator=(const DropInbox&) = delete;

    // Registers the window as a drop target.
    void open(HWND window);
    // Before the window is destroyed: drops are revoked, and a drop not yet taken is let go.
    void close();

    using HandedPicture = std::unique_ptr<OfferedPicture>;

    // What a posted drop brings: its picture, which the window then owns, or none when reading
    // the drop failed, for want of memory where ranOutOfMemory says so.
    static HandedPicture take(LPARAM lParam) {
        return HandedPicture(reinterpret_cast<OfferedPicture*>(lParam));
    }
    static bool ranOutOfMemory(WPARAM wParam) { return wParam == kDropNoMemory; }

  private:
    // The picture goes in lParam; wParam says whether a failed drop ran out of memory.
    static constexpr WPARAM kDropNoMemory = 1;

    void pictureDropped(OfferedPicture dropped) override;
    void dropFailed(bool noMemory) override;

    const UINT message_;
    IDropTarget** const seam_;
    HWND window_ = nullptr;
    win::ComPtr<DropTarget> target_;
};

}  // namespace cp
