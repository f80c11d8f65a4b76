#include "app/folder_claim.h"

namespace cp {
namespace {

// Local\: the copies of one user's session share a folder's staging file and clipboard.
std::wstring mutexName(const std::wstring& folderKey) {
    return L"Local\\CouponPaste.Folder." + folderKey;
}

// An abandoned claim is taken like a free one: its copy has ended.
bool taken(DWORD waited) {
    return waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED;
}

}  // namespace

FolderClaim::FolderClaim(const std::wstring& folderKey)
    : mutex_(CreateMutexW(nullptr, FALSE, mutexName(folderKey).c_str())) {
    held_ = !mutex_ || taken(WaitForSingleObject(mutex_.get(), 0));
}

FolderClaim::~FolderClaim() {
    if (held_ && mutex_) ReleaseMutex(mutex_.get());
}

bool FolderClaim::takeWhenFree(DWORD ms) {
    if (!held_) held_ = taken(WaitForSingleObject(mutex_.get(), ms));
    return held_;
}

}  // namespace cp
