// The tool's window and message loop built in the test's own process, on a thread of its own
// as it runs in the tool: for what another process cannot do to the window (hand it a drop,
// hold its picture work at a band).
#pragma once

// windows.h first: the other Windows headers need its types.
// clang-format off
#include <windows.h>
#include <oleidl.h>
// clang-format on

#include <atomic>
#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/control_ids.h"
#include "app/main_window.h"

namespace cp::e2e {

class WindowInThisProcess {
  public:
    // runDirectory: the tool's folder, where its staging file goes. seams: where the test holds
    // the worker's jobs, and which messages are made on the worker.
    explicit WindowInThisProcess(const std::wstring& runDirectory, WorkSeams seams = WorkSeams());
    // Closes the window if it is still there, and waits for the message loop to end.
    ~WindowInThisProcess();
    WindowInThisProcess(const WindowInThisProcess&) = delete;
    WindowInThisProcess& operator=(const WindowInThisProcess&) = delete;

    // The main window once shown; null when it was not.
    HWND window() const { return window_; }
    HWND control(ControlId id) const;

    // The files, as a drop on the window hands them over: the window owns the list then.
    void drop(const std::vector<std::wstring>& files) const;
    // Drags data onto the picture box and drops it there, as OLE calls the window's drop target,
    // the source allowing these effects: the effect the window answers the drop with
    // (DROPEFFECT_NONE when it takes nothing).
    DWORD dragAndDrop(IDataObject* data,
                      DWORD allowed = DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK) const;
    // Waits until the window has handled every message posted to it before the call.
    bool handledEverythingPosted() const;
    // Waits, within kWorkPatience, until the window has handled every message posted to it
    // before the call (a drop among them) and no picture work goes on: the picture box's text,
    // which tells the work's progress, is empty.
    bool pictureWorkEnded() const;
    // The message loop's end and the exit code it gives, within patience; none while it runs.
    std::optional<int> exitCode(std::chrono::milliseconds patience) const;
    // Everything of the tool has ended within patience, its worker included: what the process
    // would wait for before it ends.
    bool ended(std::chrono::milliseconds patience) const;

  private:
    // The test's thread hands the window's drop target its drops, as OLE does from an
    // apartment: the multithreaded one, whose streams the worker reads without a message loop.
    struct ComOnThisThread {
        ComOnThisThread() : started(SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED))) {}
        ~ComOnThisThread() {
            if (started) CoUninitialize();
        }
        ComOnThisThread(const ComOnThisThread&) = delete;
        ComOnThisThread& operator=(const ComOnThisThread&) = delete;
        const bool started;
    };
    const ComOnThisThread com_;
    std::atomic<DWORD> threadId_{0};
    std::atomic<bool> ended_{false};
    std::atomic<bool> gone_{false};
    std::atomic<int> exitCode_{-1};
    HWND window_ = nullptr;
    // The window's drop target, which the window hands over once it exists.
    IDropTarget* dropTarget_ = nullptr;
    mutable WPARAM lastMarker_ = 0;
    std::thread thread_;
};

}  // namespace cp::e2e
