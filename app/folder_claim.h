// The claim of the folder the tool runs from: the first copy started from a folder holds it
// for its whole life, so that a later start from the same folder, of either build, knows that
// a copy runs there already and opens no window on the folder's staging file.
#pragma once

#include <windows.h>

#include <string>

#include "platform/scoped_handles.h"

namespace cp {

// A mutex named for the folder's key in the session's namespace, owned while the claim holds.
class FolderClaim {
  public:
    // Takes the claim when no other copy holds it: one left behind by a copy that crashed is
    // free. A claim that cannot be made at all counts as held: the tool then runs as if it were
    // the only copy, rather than not at all.
    explicit FolderClaim(const std::wstring& folderKey);
    // Lets go of the claim, if held.
    ~FolderClaim();
    FolderClaim(const FolderClaim&) = delete;
    FolderClaim& operator=(const FolderClaim&) = delete;

    bool held() const { return held_; }
    // Waits up to ms for the copy that holds the claim to let go, and takes it then; true when
    // this copy holds it.
    bool takeWhenFree(DWORD ms);

  private:
    win::KernelHandle mutex_;
    bool held_ = false;
};

}  // namespace cp
