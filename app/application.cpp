#include "app/application.h"

#include <commctrl.h>
#include <ole2.h>

#include <utility>

#include "app/running_copy.h"
#include "app/task_modal_notice.h"
#include "core/text/literals.h"
#include "platform/folder_key.h"
#include "platform/run_directory.h"

namespace cp {

Application::Application(HINSTANCE instance) : Application(instance, cp::runDirectory()) {}

Application::Application(HINSTANCE instance, std::wstring runDirectory, WorkSeams seams)
    : runDirectory_(std::move(runDirectory)),
      folderKey_(folderKey(runDirectory_)),
      window_(instance, runDirectory_, folderKey_, publisher_, seams) {}

// The folder is claimed before anything is built: a second copy builds no window, and so
// never touches the folder's staging file or the clipboard.
int Application::run() {
    claim_.emplace(folderKey_);
    switch (startFromFolder(*claim_, folderKey_)) {
        case FolderStart::first:
            return runWindow();
        case FolderStart::broughtForward:
            return 0;
        case FolderStart::runningCopyNotAnswering:
            break;
    }
    TaskModalNotice().showFixed(literal::utf8::kRunningCopyNotAnswering,
                                literal::utf8::kErrorTitle);
    return kRunningCopyNotAnswering;
}

// OLE on the window's thread, for the drops: it pumps the window's messages meanwhile. The
// picture worker keeps its own apartment.
int Application::runWindow() {
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    const bool ole = SUCCEEDED(OleInitialize(nullptr));
    int code = kWindowNotBuilt;
    if (window_.build()) {
        window_.show();
        code = runMessageLoop();
    }
    if (ole) OleUninitialize();
    return code;
}

// No IsDialogMessage: the window's own pre-translation handles Tab and Esc, and Enter is left
// to the boxes (a line break in the two multi-line ones, nothing elsewhere).
int Application::runMessageLoop() {
    MSG message{};
    BOOL got;
    while ((got = GetMessageW(&message, nullptr, 0, 0)) > 0) {
        if (window_.preTranslate(message)) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return got == 0 ? static_cast<int>(message.wParam) : kMessageLoopFailed;
}

}  // namespace cp
