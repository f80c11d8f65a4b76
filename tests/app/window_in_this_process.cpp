/*
 * Runs the tool's Application with its message loop on a thread of its own inside the test
 * process, so that the test can drive its main window directly. That thread records its id and
 * publishes the loop's exit code, then sets ended_, and sets gone_ only after the Application is
 * destroyed. The constructor waits until that thread shows a visible window of the main class, or
 * its loop has ended. Control lookups, drops and waits all go through the window_ it found.
 */
#include "window_in_this_process.h"

#include <cstring>

#include "app/application.h"
#include "app/control_ids.h"
#include "desktop.h"
#include "form_layout.h"
#include "tests/support/clipboard.h"
#include "waiting.h"

namespace cp::e2e {
namespace {

struct ShownWindowSearch {
    HWND found = nullptr;
};

// Used as the EnumThreadWindows callback: returning TRUE skips windows of another class or hidden
// ones, and returning FALSE stops at the first visible main window, which is stored in the search.
BOOL CALLBACK considerWindow(HWND window, LPARAM context) {
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    if (std::wcscmp(name, kMainWindowClass) != 0 || !IsWindowVisible(window)) return TRUE;
    reinterpret_cast<ShownWindowSearch*>(context)->found = window;
    return FALSE;
}

HWND shownWindowOf(DWORD threadId) {
    ShownWindowSearch search;
    // The result stays null when the thread shows no such window.
    EnumThreadWindows(threadId, considerWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

}  // namespace

WindowInThisProcess::WindowInThisProcess(const std::wstring& runDirectory, WorkSeams seams)
    : thread_([this, runDirectory, seams]() mutable {
          // The Application fills dropTarget_ through this pointer, and the destructor releases
          // it.
          seams.dropTarget = &dropTarget_;
          threadId_ = GetCurrentThreadId();
          {
              Application application(GetModuleHandleW(nullptr), runDirectory, seams);
              exitCode_ = application.run();
              // ended_ is set while the Application still exists, and gone_ only after its
              // destructor has returned, so ended() also waits for whatever that destructor waits
              // on.
              ended_ = true;
          }
          gone_ = true;
      }) {
    // Thread 0 would name every thread's windows: another window of the tool built in this
    // process would be taken for this one.
    eventually([this] {
        return (threadId_ != 0 && (window_ = shownWindowOf(threadId_)) != nullptr) || ended_;
    });
}

// A window shown only after the constructor stopped waiting for it is closed too; a thread that
// still shows none (a notice box of its own, say) is told to quit, so that the test ends.
WindowInThisProcess::~WindowInThisProcess() {
    HWND shown = window_;
    if (!ended_ && !shown && threadId_ != 0) shown = shownWindowOf(threadId_);
    if (!ended_ && shown) PostMessageW(shown, WM_CLOSE, 0, 0);
    if (!ended_ && !shown && threadId_ != 0) PostThreadMessageW(threadId_, WM_QUIT, 0, 0);
    thread_.join();
    if (dropTarget_) dropTarget_->Release();
}

DWORD WindowInThisProcess::dragAndDrop(IDataObject* data, DWORD allowed) const {
    if (!dropTarget_) return DROPEFFECT_NONE;
    RECT box{};
    GetWindowRect(control(ControlId::图片框1), &box);
    // The centre of the picture box, in screen coordinates as GetWindowRect gives them: a box from
    // (100,200) to (300,260) gives (200,230).
    const POINTL at{(box.left + box.right) / 2, (box.top + box.bottom) / 2};
    DWORD effect = allowed;
    if (FAILED(dropTarget_->DragEnter(data, MK_LBUTTON, at, &effect))) return DROPEFFECT_NONE;
    // The target narrows effect in place, so each call starts again from allowed.
    effect = allowed;
    if (FAILED(dropTarget_->DragOver(MK_LBUTTON, at, &effect))) return DROPEFFECT_NONE;
    // A refused DragOver ends with DragLeave and no Drop, as OLE does.
    if (effect == DROPEFFECT_NONE) {
        dropTarget_->DragLeave();
        return effect;
    }
    effect = allowed;
    if (FAILED(dropTarget_->Drop(data, 0, at, &effect))) return DROPEFFECT_NONE;
    return effect;
}

HWND WindowInThisProcess::control(ControlId id) const {
    const ControlPlace& place = placeOf(id);
    // Controls that the layout gives a parent sit inside that child window, so they are found in
    // two steps.
    HWND parent = place.parent ? GetDlgItem(window_, static_cast<int>(*place.parent)) : window_;
    return GetDlgItem(parent, static_cast<int>(id));
}

void WindowInThisProcess::drop(const std::vector<std::wstring>& files) const {
    win::GlobalBlock list = test::fileList(files);
    // Once posted, the block travels with the message to the window, so it is released here; if
    // posting fails, GlobalBlock still frees it.
    if (list && PostMessageW(window_, WM_DROPFILES, reinterpret_cast<WPARAM>(list.get()), 0)) {
        list.release();
    }
}

bool WindowInThisProcess::handledEverythingPosted() const {
    return postedMarkerTaken(control(ControlId::编辑框9), lastMarker_);
}

bool WindowInThisProcess::pictureWorkEnded() const {
    const HWND box = control(ControlId::图片框1);
    return handledEverythingPosted() && box &&
           eventually([&] { return wideWindowText(box).empty(); }, kWorkPatience);
}

bool WindowInThisProcess::ended(std::chrono::milliseconds patience) const {
    return eventually([this] { return gone_.load(); }, patience);
}

std::optional<int> WindowInThisProcess::exitCode(std::chrono::milliseconds patience) const {
    // exitCode_ is stored before ended_ is set, so once ended_ reads true it holds the loop's
    // result.
    if (!eventually([this] { return ended_.load(); }, patience)) return std::nullopt;
    return exitCode_.load();
}

}  // namespace cp::e2e
