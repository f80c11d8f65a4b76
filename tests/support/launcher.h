// Other programs that the tests and the benchmarks start: the tool, its second copy, the
// peer, the floors of the benchmarks. Each is owned by a scoped process handle and runs in a
// job of its own that ends it, and every program it started, when the owner closes the job:
// at the owner's end of scope, or when the owner's process ends, even by a crash.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "platform/scoped_handles.h"
#include "platform/text_conversion.h"

namespace cp::test {

// The folder of the running program (the build's bin folder), without a trailing backslash,
// as the ANSI calls name it: the tool's run directory, found the tool's way.
SystemCodePageText programDirectory();

// A shown top-level window of the process, of windowClass when one is given; null when
// there is none.
HWND shownWindowOf(DWORD processId, const wchar_t* windowClass = nullptr);

class LaunchedProcess {
  public:
    LaunchedProcess() = default;
    // Starts executable with arguments after its quoted path, in workingDirectory (this
    // process's own when empty). On failure the object is empty and GetLastError says why.
    explicit LaunchedProcess(const std::wstring& executable,
                             const std::wstring& arguments = std::wstring(),
                             const std::wstring& workingDirectory = std::wstring());
    // The same with texts as the ANSI calls give them.
    explicit LaunchedProcess(const SystemCodePageText& executable,
                             const SystemCodePageText& arguments = SystemCodePageText(),
                             const SystemCodePageText& workingDirectory = SystemCodePageText());
    // A process that still runs is ended by force.
    ~LaunchedProcess() { stop(nullptr, 0); }
    LaunchedProcess(LaunchedProcess&&) = default;
    LaunchedProcess& operator=(LaunchedProcess&&) = default;

    explicit operator bool() const { return static_cast<bool>(process_); }
    HANDLE handle() const { return process_.get(); }
    DWORD id() const { return id_; }
    bool running() const;
    // Waits up to patienceMs for the end; the exit code, or nothing while it still runs.
    std::optional<DWORD> exitCode(DWORD patienceMs) const;
    // Asks window (when given) to close, waits up to patienceMs and then ends the process by
    // force with forcedExitCode. Returns at once when the process has ended already.
    void stop(HWND window, DWORD patienceMs, UINT forcedExitCode = 1) const;

  private:
    win::KernelHandle job_;
    win::KernelHandle process_;
    DWORD id_ = 0;
};

}  // namespace cp::test
