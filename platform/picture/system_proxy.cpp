#include "platform/picture/system_proxy.h"

#include <memory>
#include <utility>

#include "platform/scoped_handles.h"
#include "platform/text_conversion.h"

namespace cp {

namespace {

// A proxy script's answer for one address, found on a thread of its own: WinHTTP's discovery
// waits without a way to be watched, so the worker waits for the thread instead, within the
// download's time limit and stop, and gives it up by closing its session, which cancels it
// where WinHTTP can (Wine's fetches the script in a session of its own, and ends at its own
// timeouts). The thread and the worker share this until both have let go of it.
struct ScriptAnswer {
    ScriptAnswer(const WinHttp& api, HINTERNET session, std::wstring address,
                 const WINHTTP_CURRENT_USER_IE_PROXY_CONFIG& settings)
        : api(api),
          session(session),
          address(std::move(address)),
          autoConfigUrl(settings.lpszAutoConfigUrl ? settings.lpszAutoConfigUrl : L""),
          autoDetect(settings.fAutoDetect != FALSE),
          done(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}
    ~ScriptAnswer() {
        if (proxy.lpszProxy) GlobalFree(proxy.lpszProxy);
        if (proxy.lpszProxyBypass) GlobalFree(proxy.lpszProxyBypass);
    }

    // Asked without the user's logon first: only a proxy configuration server that refuses
    // to give its script without one makes WinHTTP fail for want of it.
    void find() {
        WINHTTP_AUTOPROXY_OPTIONS options{};
        if (autoDetect) {
            options.dwFlags |= WINHTTP_AUTOPROXY_AUTO_DETECT;
            options.dwAutoDetectFlags =
                WINHTTP_AUTO_DETECT_TYPE_DHCP | WINHTTP_AUTO_DETECT_TYPE_DNS_A;
        }
        if (!autoConfigUrl.empty()) {
            options.dwFlags |= WINHTTP_AUTOPROXY_CONFIG_URL;
            options.lpszAutoConfigUrl = autoConfigUrl.c_str();
        }
        options.fAutoLogonIfChallenged = FALSE;
        found = api.getProxyForUrl(session, address.c_str(), &options, &proxy);
        if (!found && GetLastError() == ERROR_WINHTTP_LOGIN_FAILURE) {
            options.fAutoLogonIfChallenged = TRUE;
            found = api.getProxyForUrl(session, address.c_str(), &options, &proxy);
        }
        SetEvent(done.get());
    }

    const WinHttp& api;
    const HINTERNET session;
    const std::wstring address;
    const std::wstring autoConfigUrl;
    const bool autoDetect;
    win::KernelHandle done;
    BOOL found = FALSE;
    WINHTTP_PROXY_INFO proxy{};
};

DWORD WINAPI findScriptAnswer(void* parameter) {
    const std::unique_ptr<std::shared_ptr<ScriptAnswer>> answer(
        static_cast<std::shared_ptr<ScriptAnswer>*>(parameter));
    (*answer)->find();
    return 0;
}

}  // namespace

Step SystemProxy::applyTo(HINTERNET request, const WebAddress& where, const Waiting& waiting) {
    if (isLoopback(where)) return Step{};
    const WINHTTP_CURRENT_USER_IE_PROXY_CONFIG& settings = web_.proxySettings(api_);
    if ((settings.fAutoDetect || settings.lpszAutoConfigUrl) && !web_.scriptFailed()) {
        bool applied = false;
        const Step step = applyScript(request, where, settings, waiting, applied);
        if (!step.done() || applied) return step;
    }
    if (!settings.lpszProxy) return Step{};
    WINHTTP_PROXY_INFO named{WINHTTP_ACCESS_TYPE_NAMED_PROXY, settings.lpszProxy,
                             settings.lpszProxyBypass};
    api_.setOption(request, WINHTTP_OPTION_PROXY, &named, sizeof named);
    return Step{};
}

Step SystemProxy::applyScript(HINTERNET request, const WebAddress& where,
                              const WINHTTP_CURRENT_USER_IE_PROXY_CONFIG& settings,
                              const Waiting& waiting, bool& applied) {
    const HINTERNET session = web_.scriptSession(api_, userAgent_, longestMs_);
    if (!session) {
        web_.scriptFails();
        return Step{};
    }
    auto answer = std::make_shared<ScriptAnswer>(
        api_, session, wideFromUtf8(Utf8Text(wholeAddress(where))), settings);
    auto handed = std::make_unique<std::shared_ptr<ScriptAnswer>>(answer);
    const win::KernelHandle thread(
        answer->done ? CreateThread(nullptr, 0, findScriptAnswer, handed.get(), 0, nullptr)
                     : nullptr);
    if (!thread) {
        web_.scriptFails();
        return Step{};
    }
    handed.release();  // the thread's now
    const Step waited = awaitEvent(answer->done.get(), waiting, 0, 0);
    if (!waited.done()) {
        web_.closeScriptSession();
        if (!waited.stopped) web_.scriptFails();
        return waited;
    }
    if (!answer->found) {
        web_.scriptFails();
        return Step{};
    }
    api_.setOption(request, WINHTTP_OPTION_PROXY, &answer->proxy, sizeof answer->proxy);
    applied = true;
    return Step{};
}

}  // namespace cp
