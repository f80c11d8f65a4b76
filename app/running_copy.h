// The copy of the tool that already runs from a folder, as a later start from the same folder
// finds it: its main window carries the folder's mark, and is asked to come to the front
// instead of a second window being opened on the folder's staging file.
#pragma once

#include <windows.h>

#include <string>

#include "app/folder_claim.h"

namespace cp {

// --- the running copy's window ---

// The name of the property that marks the main window of the copy run from the folder.
std::wstring folderMarkName(const std::wstring& folderKey);
// The message that asks that window to come to the front; the window answers kCameForward.
UINT comeForwardMessage();
inline constexpr LRESULT kCameForward = 1;

// --- a start from the folder ---

enum class FolderStart {
    // No other copy runs from the folder: this one holds its claim and opens its window.
    first,
    // The copy that runs from it has come to the front.
    broughtForward,
    // A copy runs from it but did not answer in time, or showed no window in time.
    runningCopyNotAnswering,
};

// Where the claim is held by another copy, looks for that copy's window for a few seconds, as
// it may still be starting, and asks it to come to the front; the claim may come free meanwhile
// (that copy was ending), and then this copy is the first.
FolderStart startFromFolder(FolderClaim& claim, const std::wstring& folderKey);

}  // namespace cp
