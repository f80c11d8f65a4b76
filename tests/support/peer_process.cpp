#include "tests/support/peer_process.h"

#include <cstdlib>

namespace cp::test {

namespace {

constexpr DWORD kPeerTimeoutMs = 20000;

// Unique for this process and moment, so peers of different test programs never meet.
std::string uniqueEventPrefix() {
    LARGE_INTEGER now{};
    QueryPerformanceCounter(&now);
    return "CouponPastePeer-" + std::to_string(GetCurrentProcessId()) + "-" +
           std::to_string(now.QuadPart);
}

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
    if (!readyEvent_ || !releaseEvent_ || !spanMapping_) return;
    // The program's name and the prefix are ASCII, the same bytes in every code page.
    process_ = LaunchedProcess(programDirectory() + SystemCodePageText("\\test-peer.exe"),
                               SystemCodePageText(prefix + " ") + command);
    if (!process_) return;
    const HANDLE readyOrGone[] = {readyEvent_.get(), process_.handle()};
    ready_ = WaitForMultipleObjects(2, readyOrGone, FALSE, kPeerTimeoutMs) == WAIT_OBJECT_0;
}

PeerProcess::~PeerProcess() {
    release();
    process_.stop(nullptr, kPeerTimeoutMs, 3);
}

void PeerProcess::release() const {
    if (releaseEvent_) SetEvent(releaseEvent_.get());
}

DWORD PeerProcess::exitCode() const {
    return process_.exitCode(kPeerTimeoutMs).value_or(STILL_ACTIVE);
}

std::optional<PeerProcess::HoldSpan> PeerProcess::clipboardHold() const {
    if (exitCode() != 0 || !spanMapping_) return std::nullopt;
    const void* view = MapViewOfFile(spanMapping_.get(), FILE_MAP_READ, 0, 0, sizeof(HoldSpan));
    if (!view) return std::nullopt;
    HoldSpan span = *static_cast<const HoldSpan*>(view);
    UnmapViewOfFile(view);
    if (span.from == 0 || span.until < span.from) return std::nullopt;
    return span;
}

namespace {

// What the peer wrote for command PATH, PATH a fresh temporary file; nothing when it failed.
std::optional<std::string> peerReport(const std::string& command) {
    char folder[MAX_PATH] = {};
    if (GetTempPathA(MAX_PATH, folder) == 0) return std::nullopt;
    // ASCII, the same bytes in every code page.
    const std::string path = std::string(folder) + uniqueEventPrefix() + ".report";
    std::string report;
    {
        const PeerProcess peer(SystemCodePageText(command + " \"" + path + "\""));
        if (!peer.isReady() || peer.exitCode() != 0) return std::nullopt;
        const win::File file(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!file) return std::nullopt;
        report.resize(GetFileSize(file.get(), nullptr));
        DWORD read = 0;
        if (!report.empty() &&
            (!ReadFile(file.get(), &report[0], static_cast<DWORD>(report.size()), &read, nullptr) ||
             read != report.size())) {
            return std::nullopt;
        }
    }
    DeleteFileA(path.c_str());
    return report;
}

}  // namespace

std::optional<std::wstring> textPastedByAnotherProgram() {
    const std::optional<std::string> pasted = peerReport("paste-into-edit");
    if (!pasted || pasted->size() % sizeof(wchar_t) != 0) return std::nullopt;
    return std::wstring(reinterpret_cast<const wchar_t*>(pasted->data()),
                        pasted->size() / sizeof(wchar_t));
}

std::optional<std::vector<SeenFormat>> clipboardSeenByAnotherProgram() {
    const std::optional<std::string> report = peerReport("save-clipboard");
    if (!report) return std::nullopt;
    const std::string& seen = *report;
    std::vector<SeenFormat> formats;
    std::size_t at = 0;
    while (at < seen.size()) {
        const std::size_t lineEnd = seen.find('\n', at);
        const std::size_t space = seen.rfind(' ', lineEnd);
        if (lineEnd == std::string::npos || space == std::string::npos || space < at) {
            return std::nullopt;
        }
        const std::size_t size = std::strtoul(seen.c_str() + space + 1, nullptr, 10);
        if (seen.size() - (lineEnd + 1) < size) return std::nullopt;
        SeenFormat format{seen.substr(at, space - at), seen.substr(lineEnd + 1, size)};
        at = lineEnd + 1 + size;
        const bool madeFromUnicodeText = format.name == "#" + std::to_string(CF_TEXT) ||
                                         format.name == "#" + std::to_string(CF_OEMTEXT) ||
                                         format.name == "#" + std::to_string(CF_LOCALE);
        if (!madeFromUnicodeText) formats.push_back(std::move(format));
    }
    return formats;
}

std::vector<std::string> messageFormatNames() {
    return {"QQ_Unicode_RichEdit_Format", "QQ_RichEdit_Format", "HTML Format",
            "#" + std::to_string(CF_UNICODETEXT)};
}

}  // namespace cp::test
