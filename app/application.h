// The process: fixes the run directory, claims it, builds and shows the window, runs the
// message loop until the window has been closed. A start from a folder where a copy of the tool
// runs already brings that copy's window to the front and builds no window of its own.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "app/folder_claim.h"
#include "app/main_window.h"
#include "platform/clipboard/clipboard_publisher.h"

namespace cp {

class Application {
  public:
    // The run directory is the program's folder, or the one given; seams are where a test
    // reaches into the window's work.
    explicit Application(HINSTANCE instance);
    Application(HINSTANCE instance, std::wstring runDirectory, WorkSeams seams = WorkSeams());
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The process exit code: WM_QUIT's (0 when the window was closed), 0 when the copy that
    // runs from the folder came to the front, or one of the three below.
    int run();

    static constexpr int kWindowNotBuilt = 1;
    static constexpr int kMessageLoopFailed = 2;
    // A copy runs from the folder but did not come to the front; the user has been told.
    static constexpr int kRunningCopyNotAnswering = 3;

  private:
    int runWindow();
    int runMessageLoop();

    std::wstring runDirectory_;
    std::wstring folderKey_;
    // Held from the start until the window and its work have ended: declared before them.
    std::optional<FolderClaim> claim_;
    ClipboardPublisher publisher_;
    MainWindow window_;
};

}  // namespace cp
