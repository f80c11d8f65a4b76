// The proxy the user's system names for a download's address, found within the download's time
// limit and stop.
#pragma once

// windows.h first: the other Windows headers need its types.
// clang-format off
#include <windows.h>
#include <winhttp.h>
// clang-format on

#include <string>

#include "core/picture/web_address.h"
#include "platform/picture/download_wait.h"
#include "platform/picture/web_access.h"
#include "platform/picture/win_http.h"

namespace cp {

// The proxy the user's system names for an address: its automatic proxy script or detection
// where the settings ask for it, else its named proxy, else none. Only for an address that is
// not the computer itself.
class SystemProxy {
  public:
    SystemProxy(const WinHttp& api, WebAccess& web, const std::wstring& userAgent, DWORD longestMs)
        : api_(api), web_(web), userAgent_(userAgent), longestMs_(longestMs) {}

    // The request goes through the proxy named for where, or direct where none is; not done
    // when the time ran out or the watch stopped the download while a script was looked for.
    Step applyTo(HINTERNET request, const WebAddress& where, const Waiting& waiting);

  private:
    // A script that cannot be had, or took the whole time limit, is not asked for again: every
    // later download would wait for it too. A stop gives the discovery up without judging it.
    Step applyScript(HINTERNET request, const WebAddress& where,
                     const WINHTTP_CURRENT_USER_IE_PROXY_CONFIG& settings, const Waiting& waiting,
                     bool& applied);

    const WinHttp& api_;
    WebAccess& web_;
    const std::wstring& userAgent_;
    const DWORD longestMs_;
};

}  // namespace cp
