// What the worker's downloads share for as long as it runs: the system's proxy settings, read
// once, and the session that discovered a proxy script, which WinHTTP keeps the script in, so
// that one discovery serves every download; a discovery that failed or took longer than a
// download waits is not waited for again.
#pragma once

// windows.h first: the other Windows headers need its types.
// clang-format off
#include <windows.h>
#include <winhttp.h>
// clang-format on

#include <string>

#include "platform/picture/win_http.h"

namespace cp {

class WebAccess {
  public:
    WebAccess() = default;
    ~WebAccess();
    WebAccess(const WebAccess&) = delete;
    WebAccess& operator=(const WebAccess&) = delete;

    // The system's proxy settings for the user (automatic detection, a script's address, a
    // named proxy and what bypasses it), read at the first download.
    const WINHTTP_CURRENT_USER_IE_PROXY_CONFIG& proxySettings(const WinHttp& api);

    // The session scripts are found in, made at the first discovery; none where it cannot be.
    HINTERNET scriptSession(const WinHttp& api, const std::wstring& userAgent, DWORD longestMs);
    // A discovery in it was given up: closing it cancels the discovery; the next one makes
    // another.
    void closeScriptSession() { scriptSession_.reset(); }

    bool scriptFailed() const { return scriptFailed_; }
    void scriptFails() { scriptFailed_ = true; }

  private:
    bool settingsRead_ = false;
    WINHTTP_CURRENT_USER_IE_PROXY_CONFIG settings_{};
    Internet scriptSession_;
    bool scriptFailed_ = false;
};

}  // namespace cp
