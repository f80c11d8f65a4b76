// WinHTTP, reached through one table of its functions. The library is loaded at the first
// download, from the system folder only: the tool is run from folders that others can write
// (Downloads, a shared drive), and WinHTTP is not one of the libraries Windows always takes from
// its own folder, so an import of it would load a winhttp.dll lying beside the program before
// the program's first line runs.
#pragma once

// windows.h first: the other Windows headers need its types.
// clang-format off
#include <windows.h>
#include <winhttp.h>
// clang-format on

#include "platform/scoped_handles.h"

namespace cp {

struct WinHttp {
    decltype(&::WinHttpOpen) open;
    decltype(&::WinHttpCloseHandle) closeHandle;
    decltype(&::WinHttpConnect) connect;
    decltype(&::WinHttpOpenRequest) openRequest;
    decltype(&::WinHttpSetOption) setOption;
    decltype(&::WinHttpQueryOption) queryOption;
    decltype(&::WinHttpSetTimeouts) setTimeouts;
    decltype(&::WinHttpSetStatusCallback) setStatusCallback;
    decltype(&::WinHttpSendRequest) sendRequest;
    decltype(&::WinHttpReceiveResponse) receiveResponse;
    decltype(&::WinHttpQueryDataAvailable) queryDataAvailable;
    decltype(&::WinHttpReadData) readData;
    decltype(&::WinHttpQueryHeaders) queryHeaders;
    decltype(&::WinHttpGetIEProxyConfigForCurrentUser) getIEProxyConfigForCurrentUser;
    decltype(&::WinHttpGetProxyForUrl) getProxyForUrl;
};

// The table, the library loaded from the system folder at the first call; none where it or one
// of these functions cannot be had. The library stays loaded for the life of the process:
// WinHTTP's own threads may still be finishing a closed request's last callback.
const WinHttp* winHttp();

// A WinHTTP session, connection or request; closing a request cancels what it is doing. Only
// a handle the table opened is ever held, so the table is there to close it.
struct InternetTraits {
    static HINTERNET invalid() { return nullptr; }
    static bool isValid(HINTERNET h) { return h != nullptr; }
    static void close(HINTERNET h) { winHttp()->closeHandle(h); }
};
using Internet = win::Scoped<HINTERNET, InternetTraits>;

}  // namespace cp
