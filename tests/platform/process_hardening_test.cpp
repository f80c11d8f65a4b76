// After hardenProcess, a library beside the program is not loaded by its bare name: only the
// system folder is searched. The same library loads by its full path, so it is the search that
// leaves it out, not the library.
#include "platform/process_hardening.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

namespace {

std::wstring besideThisProgram(const wchar_t* name) {
    wchar_t path[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path, length);
    return folder.substr(0, folder.find_last_of(L"\\/") + 1) + name;
}

TEST(HardenProcess, LoadsNoLibraryFromTheProgramsOwnFolderByItsName) {
    const wchar_t kProbe[] = L"couponpaste_probe.dll";
    ASSERT_NE(GetFileAttributesW(besideThisProgram(kProbe).c_str()), INVALID_FILE_ATTRIBUTES)
        << "the probe library is not beside the test program";
    cp::hardenProcess();
    HMODULE byName = LoadLibraryW(kProbe);
    EXPECT_EQ(byName, nullptr) << "a library beside the program was loaded by its name";
    if (byName) FreeLibrary(byName);
    HMODULE byPath = LoadLibraryW(besideThisProgram(kProbe).c_str());
    EXPECT_NE(byPath, nullptr) << "the probe cannot be loaded at all, so the test shows nothing";
    if (byPath) FreeLibrary(byPath);
    EXPECT_NE(LoadLibraryW(L"version.dll"), nullptr) << "the system's own are still found";
}

}  // namespace
