#include "platform/picture/web_download.h"

#include <versionhelpers.h>

#include <algorithm>
#include <memory>
#include <new>
#include <optional>
#include <utility>

#include "core/picture/web_address.h"
#include "core/text/growing_room.h"
#include "platform/picture/download_wait.h"
#include "platform/picture/system_proxy.h"
#include "platform/picture/win_http.h"
#include "platform/scoped_handles.h"
#include "platform/text_conversion.h"

namespace cp {
namespace {

// The body is read this much at a time: between two chunks a download no longer wanted stops.
constexpr DWORD kChunkBytes = 64u << 10;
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
    if (length && *length > limits.largestBody) return {failedDownload(DownloadProblem::tooLarge), {}};
    const std::uint64_t total = length.value_or(0);
    Answer answer;
    ByteBlock& body = answer.download.bytes;
    // A Content-Length may lie: room is made as the bytes come, towards it.
    body.reserve(roomUpFront(length));
    for (;;) {
        if (!waiting.watch.goOn(body.size(), total)) return {stoppedDownload(), {}};
        const Step read = request.read(waiting, body.size(), total);
        if (!read.done()) return {read.asDownload(), {}};
        const DWORD got = request.chunkBytes();
        if (got == 0) return answer;
        if (got > limits.largestBody - body.size()) return {failedDownload(DownloadProblem::tooLarge), {}};
        body.reserve(roomToGrowTo(body.capacity(), body.size() + got, length));
        body.insert(body.end(), request.chunk(), request.chunk() + got);
    }
}

Answer ask(const WinHttp& api, HINTERNET session, const WebAddress& where, SystemProxy& proxy,
           const Waiting& waiting, const DownloadLimits& limits) {
    Request request(api, session, where);
    if (!request.opened()) return {failedDownload(request.openProblem()), {}};
    Step step = proxy.applyTo(request.handle(), where, waiting);
    if (step.done()) step = request.send(waiting);
    if (step.done()) step = request.receive(waiting);
    if (!step.done()) return {step.asDownload(), {}};
    const DWORD status = request.status();
    if (isRedirect(status)) {
        std::optional<std::string> location = request.header(WINHTTP_QUERY_LOCATION);
        if (!location) return {failedDownload(DownloadProblem::refused), {}};
        return {Download(), std::move(location)};
    }
    // Answered with a notice, never with the user's logon.
    if (status == 401 || status == 407) return {failedDownload(DownloadProblem::loginRequired), {}};
    if (status < 200 || status > 299) return {failedDownload(DownloadProblem::refused), {}};
    return bodyOf(request, waiting, limits);
}

Download download(WebAccess& web, const Utf8Text& address, const std::wstring& userAgent,
                  WorkWatch& watch, const DownloadLimits& limits) {
    if (!watch.goOn(0, 0)) return stoppedDownload();
    std::optional<WebAddress> where = webAddressOf(address.bytes());
    if (!where) return failedDownload(DownloadProblem::refused);
    const WinHttp* api = winHttp();
    if (!api) return failedDownload(DownloadProblem::cannotConnect);
    const Internet session = openSession(*api, userAgent, limits.longestMs);
    if (!session) return failedDownload(problemOf(GetLastError()));
    SystemProxy proxy(*api, web, userAgent, limits.longestMs);
    const Deadline deadline(limits.longestMs);
    const Waiting waiting{deadline, watch};
    for (int redirects = 0;; ++redirects) {
        Answer answer = ask(*api, session.get(), *where, proxy, waiting, limits);
        if (!answer.location) return std::move(answer.download);
        if (redirects == kMostRedirects) return failedDownload(DownloadProblem::tooManyRedirects);
        std::optional<WebAddress> next = redirectTarget(*where, *answer.location);
        if (!next) return failedDownload(DownloadProblem::refused);
        if (where->secure && !next->secure) return failedDownload(DownloadProblem::httpsToHttp);
        where = std::move(next);
    }
}

}  // namespace

Download downloadPicture(WebAccess& web, const Utf8Text& address, const std::wstring& userAgent,
                         WorkWatch& watch, const DownloadLimits& limits) {
    try {
        return download(web, address, userAgent, watch, limits);
    } catch (const std::bad_alloc&) {
        return failedDownload(DownloadProblem::noMemory);
    }
}

}  // namespace cp
