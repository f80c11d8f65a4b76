#include "platform/process_hardening.h"

#include <windows.h>

#include "platform/system_function.h"

namespace cp {

namespace {

// LOAD_LIBRARY_SEARCH_SYSTEM32, which the headers give only for Windows 8 and later.
constexpr DWORD kSearchSystemFolderOnly = 0x00000800;

using SetDefaultDllDirectoriesCall = BOOL(WINAPI*)(DWORD);

// Windows 8 and later, and Windows 7 with its update KB2533623.
SetDefaultDllDirectoriesCall setDefaultDllDirectories() {
    return systemFunction<SetDefaultDllDirectoriesCall>(L"kernel32.dll",
                                                        "SetDefaultDllDirectories");
}

}  // namespace

void hardenProcess() {
    HeapSetInformation(nullptr, HeapEnableTerminationOnCorruption, nullptr, 0);
    const SetDefaultDllDirectoriesCall setDefault = setDefaultDllDirectories();
    if (!setDefault || !setDefault(kSearchSystemFolderOnly)) SetDllDirectoryW(L"");
}

}  // namespace cp
