#include "platform/picture/web_access.h"

namespace cp {

WebAccess::~WebAccess() {
    for (LPWSTR text :
         {settings_.lpszAutoConfigUrl, settings_.lpszProxy, settings_.lpszProxyBypass}) {
        if (text) GlobalFree(text);
    }
}

const WINHTTP_CURRENT_USER_IE_PROXY_CONFIG& WebAccess::proxySettings(const WinHttp& api) {
    if (!settingsRead_) {
        settingsRead_ = true;
        if (!api.getIEProxyConfigForCurrentUser(&settings_)) settings_ = {};
    }
    return settings_;
}

// A session of its own, synchronous: the script's download is not one of the requests the
// worker watches, and the discovery runs on a thread that waits for it.
HINTERNET WebAccess::scriptSession(const WinHttp& api, const std::wstring& userAgent,
                                   DWORD longestMs) {
    if (scriptSession_) return scriptSession_.get();
    scriptSession_.reset(api.open(userAgent.c_str(), WINHTTP_ACCESS_TYPE_NO_PROXY,
                                  WINHTTP_NO_PROXY_NAME, WINHTTP_NO_PROXY_BYPASS, 0));
    if (!scriptSession_) return nullptr;
    const int ms = static_cast<int>(longestMs);
    api.setTimeouts(scriptSession_.get(), ms, ms, ms, ms);
    DWORD high = WINHTTP_AUTOLOGON_SECURITY_LEVEL_HIGH;
    api.setOption(scriptSession_.get(), WINHTTP_OPTION_AUTOLOGON_POLICY, &high, sizeof high);
    return scriptSession_.get();
}

}  // namespace cp
