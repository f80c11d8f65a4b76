#include "platform/picture/win_http.h"

#include <string>

namespace cp {

namespace {

// LOAD_LIBRARY_SEARCH_SYSTEM32, which the headers give only for Windows 8 and later.
constexpr DWORD kSearchSystemFolderOnly = 0x00000800;

// A Windows 7 without the update that brought the flag refuses it: the library is named by its
// full path in the system folder then.
HMODULE loadFromTheSystemFolder(const wchar_t* name) {
    if (HMODULE module = LoadLibraryExW(name, nullptr, kSearchSystemFolderOnly)) return module;
    wchar_t folder[MAX_PATH] = {};
    const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return nullptr;
    const std::wstring path = std::wstring(folder, length) + L"\\" + name;
    return LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
}

template <typename Function>
bool find(HMODULE module, const char* name, Function& function) {
    function =
        reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
    return function != nullptr;
}

struct Loaded {
    Loaded() {
        const HMODULE module = loadFromTheSystemFolder(L"winhttp.dll");
        complete = module && find(module, "WinHttpOpen", table.open) &&
                   find(module, "WinHttpCloseHandle", table.closeHandle) &&
                   find(module, "WinHttpConnect", table.connect) &&
                   find(module, "WinHttpOpenRequest", table.openRequest) &&
                   find(module, "WinHttpSetOption", table.setOption) &&
                   find(module, "WinHttpQueryOption", table.queryOption) &&
                   find(module, "WinHttpSetTimeouts", table.setTimeouts) &&
                   find(module, "WinHttpSetStatusCallback", table.setStatusCallback) &&
                   find(module, "WinHttpSendRequest", table.sendRequest) &&
                   find(module, "WinHttpReceiveResponse", table.receiveResponse) &&
                   find(module, "WinHttpQueryDataAvailable", table.queryDataAvailable) &&
                   find(module, "WinHttpReadData", table.readData) &&
                   find(module, "WinHttpQueryHeaders", table.queryHeaders) &&
                   find(module, "WinHttpGetIEProxyConfigForCurrentUser",
                        table.getIEProxyConfigForCurrentUser) &&
                   find(module, "WinHttpGetProxyForUrl", table.getProxyForUrl);
    }
    WinHttp table{};
    bool complete = false;
};

}  // namespace

// Made once, on the first download's thread, and never changed after: C++ makes the first
// call's initialisation safe against a second thread.
const WinHttp* winHttp() {
    static const Loaded loaded;
    return loaded.complete ? &loaded.table : nullptr;
}

}  // namespace cp
