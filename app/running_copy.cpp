#include "app/running_copy.h"

#include <algorithm>

#include "app/control_ids.h"

namespace cp {
namespace {

// How long a later start looks for the window of a copy that is still starting, and how long
// it waits each time for the claim to come free before it looks again.
constexpr DWORD kLongestLookMs = 5000;
constexpr DWORD kLookAgainAfterMs = 50;
// A window that has not answered within this is taken for hung.
constexpr UINT kAnswerWithinMs = 1000;

// Found by its class and mark, never by its caption: asking a hung window for its caption
// would hang the search.
HWND markedWindow(const std::wstring& markName) {
    HWND candidate = nullptr;
    while ((candidate = FindWindowExW(nullptr, candidate, kMainWindowClass, nullptr)) != nullptr) {
        if (GetPropW(candidate, markName.c_str())) return candidate;
    }
    return nullptr;
}

// Windows lets a process bring itself to the front only when the foreground process allows
// it; this start, which the user just made, is the foreground process.
bool cameForward(HWND window) {
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    AllowSetForegroundWindow(processId);
    DWORD_PTR answer = 0;
    return SendMessageTimeoutW(window, comeForwardMessage(), 0, 0, SMTO_ABORTIFHUNG,
                               kAnswerWithinMs, &answer) != 0 &&
           answer == static_cast<DWORD_PTR>(kCameForward);
}

}  // namespace

std::wstring folderMarkName(const std::wstring& folderKey) {
    return L"CouponPaste.Folder." + folderKey;
}

UINT comeForwardMessage() {
    return RegisterWindowMessageW(L"CouponPaste.ComeForward");
}

FolderStart startFromFolder(FolderClaim& claim, const std::wstring& folderKey) {
    if (claim.held()) return FolderStart::first;
    const std::wstring markName = folderMarkName(folderKey);
    const DWORD began = GetTickCount();
    for (;;) {
        if (HWND window = markedWindow(markName)) {
            if (cameForward(window)) return FolderStart::broughtForward;
            // A window that is gone meanwhile belonged to a copy that is ending: look again.
            if (IsWindow(window)) return FolderStart::runningCopyNotAnswering;
        }
        const DWORD looked = GetTickCount() - began;
        if (looked >= kLongestLookMs) return FolderStart::runningCopyNotAnswering;
        if (claim.takeWhenFree(std::min(kLookAgainAfterMs, kLongestLookMs - looked))) {
            return FolderStart::first;
        }
    }
}

}  // namespace cp
