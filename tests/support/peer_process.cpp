/*
 * Starts the helper program test-peer.exe and works with it through three kernel objects named
 * with one prefix made for this process. Two are manual-reset events, one waited on for readiness
 * and one set to end a hold early; the third is a shared mapping that holds the span of a
 * clipboard hold. The constructor passes the prefix as the peer's first argument, then waits until
 * the peer is ready or has exited; exitCode, clipboardHold and the destructor wait for the peer to
 * end. clipboardSeenByAnotherProgram runs the save-clipboard command and parses the file the peer
 * writes.
 */
#include "tests/support/peer_process.h"

#include <cstdlib>

namespace cp::test {

namespace {

constexpr DWORD kPeerTimeoutMs = 20000;

// Unique for this process and moment, so peers of different test programs never meet.
std::string uniqueEventPrefix() {
    // The process id keeps concurrent test programs apart, and the counter keeps successive peers
    // of one program apart.
    LARGE_INTEGER now{};
    QueryPerformanceCounter(&now);
    return "CouponPastePeer-" + std::to_string(GetCurrentProcessId()) + "-" +
           std::to_string(now.QuadPart);
}

// Manual-reset and initially unset: once set, it stays set for every waiter.
win::File createEvent(const std::string& name) {
    return win::File(CreateEventA(nullptr, TRUE, FALSE, name.c_str()));
}

}  // namespace

PeerProcess::PeerProcess(const SystemCodePageText& command) {
    const std::string prefix = uniqueEventPrefix();
    readyEvent_ = createEvent(prefix + ".ready");
    releaseEvent_ = createEvent(prefix + ".release");
    spanMapping_ = win::File(CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0,
                                                sizeof(HoldSpan), (prefix + ".span").c_str()));
    // Without all three objects no peer is started, and ready_ stays false.
    if (!readyEvent_ || !releaseEvent_ || !spanMapping_) return;
    // The program's name and the prefix are ASCII, the same bytes in every code page.
    process_ = LaunchedProcess(programDirectory() + SystemCodePageText("\\test-peer.exe"),
                               SystemCodePageText(prefix + " ") + command);
    if (!process_) return;
    // Also waiting on the process means a peer that exits early ends the wait at once instead of
    // after 20 seconds; only the ready event counts as ready.
    const HANDLE readyOrGone[] = {readyEvent_.get(), process_.handle()};
    ready_ = WaitForMultipleObjects(2, readyOrGone, FALSE, kPeerTimeoutMs) == WAIT_OBJECT_0;
}

PeerProcess::~PeerProcess() {
    // Releasing first lets a holding peer end now instead of running out its own time.
    release();
    process_.stop(nullptr, kPeerTimeoutMs, 3);
}

void PeerProcess::release() const {
    if (releaseEvent_) SetEvent(releaseEvent_.get());
}

DWORD PeerProcess::exitCode() const {
    // A timeout gives STILL_ACTIVE, which is nonzero, so the checks for 0 treat it as failure.
    return process_.exitCode(kPeerTimeoutMs).value_or(STILL_ACTIVE);
}

std::optional<PeerProcess::HoldSpan> PeerProcess::clipboardHold() const {
    // exitCode waits for the peer to end, so the span has been written in full; a failed peer
    // gives nothing.
    if (exitCode() != 0 || !spanMapping_) return std::nullopt;
    const void* view = MapViewOfFile(spanMapping_.get(), FILE_MAP_READ, 0, 0, sizeof(HoldSpan));
    if (!view) return std::nullopt;
    HoldSpan span = *static_cast<const HoldSpan*>(view);
    UnmapViewOfFile(view);
    // A page-file mapping starts zeroed, so a from of 0 means the peer never wrote its span.
    if (span.from == 0 || span.until < span.from) return std::nullopt;
    return span;
}

std::optional<std::vector<SeenFormat>> clipboardSeenByAnotherProgram() {
    char folder[MAX_PATH] = {};
    if (GetTempPathA(MAX_PATH, folder) == 0) return std::nullopt;
    // ASCII, the same bytes in every code page.
    const std::string path = std::string(folder) + uniqueEventPrefix() + ".clipboard";
    std::string seen;
    {
        // In this block the file handle closes and then the peer ends, both before the file is
        // deleted.
        const PeerProcess peer(SystemCodePageText("save-clipboard \"" + path + "\""));
        if (!peer.isReady() || peer.exitCode() != 0) return std::nullopt;
        const win::File file(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!file) return std::nullopt;
        seen.resize(GetFileSize(file.get(), nullptr));
        DWORD read = 0;
        if (!seen.empty() &&
            (!ReadFile(file.get(), &seen[0], static_cast<DWORD>(seen.size()), &read, nullptr) ||
             read != seen.size())) {
            return std::nullopt;
        }
    }
    DeleteFileA(path.c_str());
    std::vector<SeenFormat> formats;
    std::size_t at = 0;
    while (at < seen.size()) {
        const std::size_t lineEnd = seen.find('\n', at);
        // Each record is a line "NAME SIZE" followed by SIZE raw bytes. The last space before the
        // newline ends the name, so a name may hold spaces: "#1 5\nhello" gives the name "#1" and
        // the bytes "hello".
        const std::size_t space = seen.rfind(' ', lineEnd);
        if (lineEnd == std::string::npos || space == std::string::npos || space < at) {
            return std::nullopt;
        }
        const std::size_t size = std::strtoul(seen.c_str() + space + 1, nullptr, 10);
        // A size larger than what remains after the line means the file was cut short.
        if (seen.size() - (lineEnd + 1) < size) return std::nullopt;
        formats.push_back({seen.substr(at, space - at), seen.substr(lineEnd + 1, size)});
        at = lineEnd + 1 + size;
    }
    return formats;
}

}  // namespace cp::test
