#include "platform/picture/web_download.h"

#include <versionhelpers.h>

#include <algorithm>
#include <memory>
#include <new>
#include <optional>
#include <utility>

#include "core/picture/web_address.h"
#include "core/text/growing_room.h"
#include "platform/picture/win_http.h"
#include "platform/scoped_handles.h"
#include "platform/text_conversion.h"

namespace cp {
namespace {

// The body is read this much at a time: between two chunks a download no longer wanted stops.
constexpr DWORD kChunkBytes = 64u << 10;
// How often the watch is asked while the network is waited for.
constexpr DWORD kWatchEveryMs = 100;
// A Location or Content-Length longer than this, in bytes of UTF-16, is not read.
constexpr DWORD kLongestHeaderBytes = 2 * (kLongestWebAddress + 1);

// What WinHTTP's callbacks tell the worker of one request. It lives until both have let go of
// it: the worker once it is done with the request, the request once its handle has closed (its
// last callback), since WinHTTP may still finish an operation, and write the chunk being read,
// after the worker has given up on it.
class Exchange {
  public:
    // Nothing without memory or an event.
    static Exchange* make() {
        auto* exchange = new (std::nothrow) Exchange();
        if (exchange && !exchange->completed_) {
            delete exchange;
            return nullptr;
        }
        return exchange;
    }
    void addReference() { InterlockedIncrement(&references_); }
    void release() {
        if (InterlockedDecrement(&references_) == 0) delete this;
    }

    // From a callback: the operation under way has ended, with error 0 where it succeeded,
    // having read `bytes` of the body into the chunk.
    void complete(DWORD error, DWORD bytes) {
        error_ = error;
        bytes_ = bytes;
        SetEvent(completed_.get());
    }

    // Read by the worker once completed() is signalled: the event orders them.
    HANDLE completed() const { return completed_.get(); }
    DWORD error() const { return error_; }
    DWORD bytes() const { return bytes_; }
    unsigned char* chunk() { return chunk_; }

  private:
    Exchange() : completed_(CreateEventW(nullptr, FALSE, FALSE, nullptr)) {}
    ~Exchange() = default;

    LONG references_ = 1;
    win::KernelHandle completed_;
    DWORD error_ = 0;
    DWORD bytes_ = 0;
    unsigned char chunk_[kChunkBytes];
};

void CALLBACK onRequestStatus(HINTERNET, DWORD_PTR context, DWORD status, void* info,
                              DWORD length) {
    auto* exchange = reinterpret_cast<Exchange*>(context);
    if (!exchange) return;  // the session's and the connection's own
    switch (status) {
        case WINHTTP_CALLBACK_STATUS_SENDREQUEST_COMPLETE:
        case WINHTTP_CALLBACK_STATUS_HEADERS_AVAILABLE:
            exchange->complete(0, 0);
            break;
        case WINHTTP_CALLBACK_STATUS_DATA_AVAILABLE:
            exchange->complete(0, info ? *static_cast<const DWORD*>(info) : 0);
            break;
        case WINHTTP_CALLBACK_STATUS_READ_COMPLETE:
            exchange->complete(0, length);
            break;
        case WINHTTP_CALLBACK_STATUS_REQUEST_ERROR: {
            const auto* result = static_cast<const WINHTTP_ASYNC_RESULT*>(info);
            exchange->complete(
                result && result->dwError ? result->dwError : ERROR_WINHTTP_INTERNAL_ERROR, 0);
            break;
        }
        case WINHTTP_CALLBACK_STATUS_HANDLE_CLOSING:
            exchange->release();
            break;
        default:
            break;
    }
}

// What a failed WinHTTP call or operation means to the user.
DownloadProblem problemOf(DWORD error) {
    switch (error) {
        case ERROR_WINHTTP_TIMEOUT:
            return DownloadProblem::timedOut;
        case ERROR_NOT_ENOUGH_MEMORY:
        case ERROR_OUTOFMEMORY:
            return DownloadProblem::noMemory;
        case ERROR_WINHTTP_SECURE_FAILURE:
        case ERROR_WINHTTP_SECURE_CERT_DATE_INVALID:
        case ERROR_WINHTTP_SECURE_CERT_CN_INVALID:
        case ERROR_WINHTTP_SECURE_INVALID_CA:
        case ERROR_WINHTTP_SECURE_CERT_REV_FAILED:
        case ERROR_WINHTTP_SECURE_CHANNEL_ERROR:
        case ERROR_WINHTTP_SECURE_INVALID_CERT:
        case ERROR_WINHTTP_SECURE_CERT_REVOKED:
        case ERROR_WINHTTP_SECURE_CERT_WRONG_USAGE:
            return DownloadProblem::untrusted;
        case ERROR_WINHTTP_INVALID_SERVER_RESPONSE:
        case ERROR_WINHTTP_CLIENT_AUTH_CERT_NEEDED:
            return DownloadProblem::refused;
        default:
            return DownloadProblem::cannotConnect;
    }
}

Download failed(DownloadProblem problem) {
    Download download;
    download.problem = problem;
    return download;
}

Download stopped() {
    Download download;
    download.stopped = true;
    return download;
}

class Deadline {
  public:
    explicit Deadline(DWORD ms) : end_(GetTickCount64() + ms) {}
    DWORD left() const {
        const ULONGLONG now = GetTickCount64();
        return now >= end_ ? 0 : static_cast<DWORD>(std::min<ULONGLONG>(end_ - now, MAXDWORD));
    }

  private:
    const ULONGLONG end_;
};

// How one step of a request ended: done, stopped by the watch, or failed.
struct Step {
    DownloadProblem problem = DownloadProblem::none;
    bool stopped = false;
    bool done() const { return problem == DownloadProblem::none && !stopped; }
    Download asDownload() const { return stopped ? cp::stopped() : failed(problem); }
};

// Where the watch and the time limit are asked while a step is waited for.
struct Waiting {
    const Deadline& deadline;
    WorkWatch& watch;
};

// Waits for event within the time limit, asking the watch at least every kWatchEveryMs.
Step awaitEvent(HANDLE event, const Waiting& waiting, std::uint64_t done, std::uint64_t total) {
    for (;;) {
        const DWORD left = waiting.deadline.left();
        if (left == 0) return Step{DownloadProblem::timedOut};
        if (WaitForSingleObject(event, std::min(left, kWatchEveryMs)) == WAIT_OBJECT_0) {
            return Step{};
        }
        if (!waiting.watch.goOn(done, total)) return Step{DownloadProblem::none, true};
    }
}

// One request: its connection and handle, and the worker's wait for each of its steps.
class Request {
  public:
    Request(const WinHttp& api, HINTERNET session, const WebAddress& where)
        : api_(api), exchange_(Exchange::make()) {
        if (!exchange_) {
            openProblem_ = DownloadProblem::noMemory;
            return;
        }
        const std::wstring host = wideFromUtf8(Utf8Text(where.host));
        const std::wstring target = wideFromUtf8(Utf8Text(where.target));
        connect_.reset(api.connect(session, host.c_str(), where.port, 0));
        static const wchar_t* kAcceptTypes[] = {L"image/png", L"image/jpeg", L"image/gif",
                                                L"image/bmp", L"image/*",    nullptr};
        if (connect_) {
            request_.reset(api.openRequest(connect_.get(), L"GET", target.c_str(), nullptr,
                                           WINHTTP_NO_REFERER, kAcceptTypes,
                                           where.secure ? WINHTTP_FLAG_SECURE : 0));
        }
        if (!request_) {
            openProblem_ = problemOf(GetLastError());
            return;
        }
        // WinHTTP never follows a redirect itself: each is judged here. The session says so
        // already; so does the request, both ways WinHTTP has.
        DWORD never = WINHTTP_OPTION_REDIRECT_POLICY_NEVER;
        api.setOption(request_.get(), WINHTTP_OPTION_REDIRECT_POLICY, &never, sizeof never);
        DWORD disabled = WINHTTP_DISABLE_REDIRECTS;
        api.setOption(request_.get(), WINHTTP_OPTION_DISABLE_FEATURE, &disabled, sizeof disabled);
        // The user's logon is never given to a picture's server or a proxy.
        DWORD high = WINHTTP_AUTOLOGON_SECURITY_LEVEL_HIGH;
        api.setOption(request_.get(), WINHTTP_OPTION_AUTOLOGON_POLICY, &high, sizeof high);
        // The request's callbacks reach the exchange from now on, its last when it closes.
        exchange_->addReference();
        DWORD_PTR context = reinterpret_cast<DWORD_PTR>(exchange_);
        if (!api.setOption(request_.get(), WINHTTP_OPTION_CONTEXT_VALUE, &context,
                           sizeof context)) {
            openProblem_ = problemOf(GetLastError());
            exchange_->release();
            request_.reset();
        }
    }
    // The request closes first: what it is doing is cancelled.
    ~Request() {
        request_.reset();
        connect_.reset();
        if (exchange_) exchange_->release();
    }
    Request(const Request&) = delete;
    Request& operator=(const Request&) = delete;

    bool opened() const { return static_cast<bool>(request_); }
    // Why it could not be opened.
    DownloadProblem openProblem() const { return openProblem_; }
    HINTERNET handle() const { return request_.get(); }

    Step send(const Waiting& waiting) {
        const BOOL started =
            api_.sendRequest(request_.get(), WINHTTP_NO_ADDITIONAL_HEADERS, 0,
                             WINHTTP_NO_REQUEST_DATA, 0, 0, reinterpret_cast<DWORD_PTR>(exchange_));
        return await(started, waiting, 0, 0);
    }
    Step receive(const Waiting& waiting) {
        return await(api_.receiveResponse(request_.get(), nullptr), waiting, 0, 0);
    }
    // The next chunk of the body into chunk(), chunkBytes() of it: 0 at the end. Only what has
    // arrived is read, once it has: a read left waiting for more than a slow server has sent
    // would hold the request's closing (under Wine) until the rest came.
    Step read(const Waiting& waiting, std::uint64_t done, std::uint64_t total) {
        const Step arrived =
            await(api_.queryDataAvailable(request_.get(), nullptr), waiting, done, total);
        if (!arrived.done() || exchange_->bytes() == 0) return arrived;
        const DWORD wanted = std::min<DWORD>(exchange_->bytes(), kChunkBytes);
        return await(api_.readData(request_.get(), exchange_->chunk(), wanted, nullptr), waiting,
                     done, total);
    }
    const unsigned char* chunk() const { return exchange_->chunk(); }
    DWORD chunkBytes() const { return exchange_->bytes(); }

    DWORD status() const {
        DWORD status = 0;
        DWORD size = sizeof status;
        api_.queryHeaders(request_.get(), WINHTTP_QUERY_STATUS_CODE | WINHTTP_QUERY_FLAG_NUMBER,
                          WINHTTP_HEADER_NAME_BY_INDEX, &status, &size, WINHTTP_NO_HEADER_INDEX);
        return status;
    }
    // The answer's header, in UTF-8; nothing where it has none, or one too long to be read.
    std::optional<std::string> header(DWORD query) const {
        DWORD size = 0;
        api_.queryHeaders(request_.get(), query, WINHTTP_HEADER_NAME_BY_INDEX,
                          WINHTTP_NO_OUTPUT_BUFFER, &size, WINHTTP_NO_HEADER_INDEX);
        if (GetLastError() != ERROR_INSUFFICIENT_BUFFER || size == 0 ||
            size > kLongestHeaderBytes) {
            return std::nullopt;
        }
        std::wstring text(size / sizeof(wchar_t) + 1, L'\0');
        if (!api_.queryHeaders(request_.get(), query, WINHTTP_HEADER_NAME_BY_INDEX, &text[0], &size,
                               WINHTTP_NO_HEADER_INDEX)) {
            return std::nullopt;
        }
        text.resize(size / sizeof(wchar_t));
        return utf8FromWide(text).bytes();
    }

  private:
    // Waits for the operation that started (or failed at once) to complete, within the time
    // limit, asking the watch meanwhile.
    Step await(BOOL started, const Waiting& waiting, std::uint64_t done, std::uint64_t total) {
        if (!started) return Step{problemOf(GetLastError())};
        const Step waited = awaitEvent(exchange_->completed(), waiting, done, total);
        if (!waited.done()) return waited;
        return Step{exchange_->error() == 0 ? DownloadProblem::none
                                            : problemOf(exchange_->error())};
    }

    const WinHttp& api_;
    Exchange* const exchange_;
    DownloadProblem openProblem_ = DownloadProblem::none;
    Internet connect_;
    Internet request_;
};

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

// The proxy the user's system names for an address: its automatic proxy script or detection
// where the settings ask for it, else its named proxy, else none. Only for an address that is
// not the computer itself.
class SystemProxy {
  public:
    SystemProxy(const WinHttp& api, WebAccess& web, const std::wstring& userAgent, DWORD longestMs)
        : api_(api), web_(web), userAgent_(userAgent), longestMs_(longestMs) {}

    // The request goes through the proxy named for where, or direct where none is; not done
    // when the time ran out or the watch stopped the download while a script was looked for.
    Step applyTo(HINTERNET request, const WebAddress& where, const Waiting& waiting) {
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

  private:
    // A script that cannot be had, or took the whole time limit, is not asked for again: every
    // later download would wait for it too. A stop gives the discovery up without judging it.
    Step applyScript(HINTERNET request, const WebAddress& where,
                     const WINHTTP_CURRENT_USER_IE_PROXY_CONFIG& settings, const Waiting& waiting,
                     bool& applied) {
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

    const WinHttp& api_;
    WebAccess& web_;
    const std::wstring& userAgent_;
    const DWORD longestMs_;
};

// The session the requests of one download share: asynchronous, so that the worker can watch
// while it waits; WinHTTP's own waits within the whole download's; redirects never followed by
// WinHTTP; the user's logon never given. The protocols are Windows' own, but on a Windows 7,
// whose WinHTTP leaves TLS 1.2 out unless asked, TLS 1.2 is added to what it offers. Nothing
// where one of these cannot be had.
Internet openSession(const WinHttp& api, const std::wstring& userAgent, DWORD longestMs) {
    Internet session(api.open(userAgent.c_str(), WINHTTP_ACCESS_TYPE_NO_PROXY,
                              WINHTTP_NO_PROXY_NAME, WINHTTP_NO_PROXY_BYPASS, WINHTTP_FLAG_ASYNC));
    if (!session) return session;
    const int ms = static_cast<int>(longestMs);
    DWORD never = WINHTTP_OPTION_REDIRECT_POLICY_NEVER;
    if (!api.setTimeouts(session.get(), ms, ms, ms, ms) ||
        !api.setOption(session.get(), WINHTTP_OPTION_REDIRECT_POLICY, &never, sizeof never) ||
        api.setStatusCallback(session.get(), onRequestStatus,
                              WINHTTP_CALLBACK_FLAG_ALL_COMPLETIONS | WINHTTP_CALLBACK_FLAG_HANDLES,
                              0) == WINHTTP_INVALID_STATUS_CALLBACK) {
        session.reset();
        return session;
    }
    DWORD high = WINHTTP_AUTOLOGON_SECURITY_LEVEL_HIGH;
    api.setOption(session.get(), WINHTTP_OPTION_AUTOLOGON_POLICY, &high, sizeof high);
    if (!IsWindows8OrGreater()) {
        // Windows 7 leaves TLS 1.2 out unless asked: it is added to what the system offers.
        DWORD protocols = 0;
        DWORD size = sizeof protocols;
        if (!api.queryOption(session.get(), WINHTTP_OPTION_SECURE_PROTOCOLS, &protocols, &size)) {
            protocols = WINHTTP_FLAG_SECURE_PROTOCOL_TLS1;
        }
        protocols |= WINHTTP_FLAG_SECURE_PROTOCOL_TLS1_2;
        api.setOption(session.get(), WINHTTP_OPTION_SECURE_PROTOCOLS, &protocols, sizeof protocols);
    }
    return session;
}

bool isRedirect(DWORD status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// What one request brought: the download's end (its body, or why there is none), or the
// Location a redirect sends the next request to.
struct Answer {
    Download download;
    std::optional<std::string> location;
};

Answer bodyOf(Request& request, const Waiting& waiting, const DownloadLimits& limits) {
    const std::optional<std::string> announced = request.header(WINHTTP_QUERY_CONTENT_LENGTH);
    const std::optional<std::uint64_t> length =
        announced ? contentLength(*announced) : std::nullopt;
    if (length && *length > limits.largestBody) return {failed(DownloadProblem::tooLarge), {}};
    const std::uint64_t total = length.value_or(0);
    Answer answer;
    ByteBlock& body = answer.download.bytes;
    // A Content-Length may lie: room is made as the bytes come, towards it.
    body.reserve(roomUpFront(length));
    for (;;) {
        if (!waiting.watch.goOn(body.size(), total)) return {stopped(), {}};
        const Step read = request.read(waiting, body.size(), total);
        if (!read.done()) return {read.asDownload(), {}};
        const DWORD got = request.chunkBytes();
        if (got == 0) return answer;
        if (got > limits.largestBody - body.size()) return {failed(DownloadProblem::tooLarge), {}};
        body.reserve(roomToGrowTo(body.capacity(), body.size() + got, length));
        body.insert(body.end(), request.chunk(), request.chunk() + got);
    }
}

Answer ask(const WinHttp& api, HINTERNET session, const WebAddress& where, SystemProxy& proxy,
           const Waiting& waiting, const DownloadLimits& limits) {
    Request request(api, session, where);
    if (!request.opened()) return {failed(request.openProblem()), {}};
    Step step = proxy.applyTo(request.handle(), where, waiting);
    if (step.done()) step = request.send(waiting);
    if (step.done()) step = request.receive(waiting);
    if (!step.done()) return {step.asDownload(), {}};
    const DWORD status = request.status();
    if (isRedirect(status)) {
        std::optional<std::string> location = request.header(WINHTTP_QUERY_LOCATION);
        if (!location) return {failed(DownloadProblem::refused), {}};
        return {Download(), std::move(location)};
    }
    // Answered with a notice, never with the user's logon.
    if (status == 401 || status == 407) return {failed(DownloadProblem::loginRequired), {}};
    if (status < 200 || status > 299) return {failed(DownloadProblem::refused), {}};
    return bodyOf(request, waiting, limits);
}

Download download(WebAccess& web, const Utf8Text& address, const std::wstring& userAgent,
                  WorkWatch& watch, const DownloadLimits& limits) {
    if (!watch.goOn(0, 0)) return stopped();
    std::optional<WebAddress> where = webAddressOf(address.bytes());
    if (!where) return failed(DownloadProblem::refused);
    const WinHttp* api = winHttp();
    if (!api) return failed(DownloadProblem::cannotConnect);
    const Internet session = openSession(*api, userAgent, limits.longestMs);
    if (!session) return failed(problemOf(GetLastError()));
    SystemProxy proxy(*api, web, userAgent, limits.longestMs);
    const Deadline deadline(limits.longestMs);
    const Waiting waiting{deadline, watch};
    for (int redirects = 0;; ++redirects) {
        Answer answer = ask(*api, session.get(), *where, proxy, waiting, limits);
        if (!answer.location) return std::move(answer.download);
        if (redirects == kMostRedirects) return failed(DownloadProblem::tooManyRedirects);
        std::optional<WebAddress> next = redirectTarget(*where, *answer.location);
        if (!next) return failed(DownloadProblem::refused);
        if (where->secure && !next->secure) return failed(DownloadProblem::httpsToHttp);
        where = std::move(next);
    }
}

}  // namespace

Download downloadPicture(WebAccess& web, const Utf8Text& address, const std::wstring& userAgent,
                         WorkWatch& watch, const DownloadLimits& limits) {
    try {
        return download(web, address, userAgent, watch, limits);
    } catch (const std::bad_alloc&) {
        return failed(DownloadProblem::noMemory);
    }
}

}  // namespace cp
