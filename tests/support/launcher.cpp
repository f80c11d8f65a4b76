/*
 * Starts the programs the tests need and finds their windows. The wide constructor puts each
 * process in a fresh job with JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE before it runs a single
 * instruction. The object then owns the job and process handles, and the destructor's stop ends
 * what still runs. stop asks politely through WM_CLOSE first and uses TerminateProcess only after
 * patienceMs has passed.
 */
#include "tests/support/launcher.h"

#include <cwchar>

#include "platform/run_directory.h"
#include "tests/support/code_page_text.h"

namespace cp::test {
namespace {

// How long an end by force may take to show.
constexpr DWORD kForcedEndMs = 5000;

// The state of one EnumWindows pass, carried through its LPARAM; found stays null unless a window
// matches.
struct WindowSearch {
    DWORD processId;
    const wchar_t* windowClass;
    HWND found;
};

BOOL CALLBACK considerWindow(HWND window, LPARAM context) {
    auto& search = *reinterpret_cast<WindowSearch*>(context);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    // Returning TRUE goes on with the enumeration, so windows of other processes and hidden ones
    // are passed over.
    if (owner != search.processId || !IsWindowVisible(window)) return TRUE;
    if (search.windowClass) {
        wchar_t name[256] = {};
        GetClassNameW(window, name, 256);
        if (std::wcscmp(name, search.windowClass) != 0) return TRUE;
    }
    search.found = window;
    // FALSE stops the enumeration, so the first match in EnumWindows' order is the one reported.
    return FALSE;
}

// A job that ends every process in it when its last handle is closed.
HANDLE endedWhenClosed() {
    HANDLE job = CreateJobObjectA(nullptr, nullptr);
    if (!job) return nullptr;
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
    limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
    // If the limit cannot be set, the job is closed, so no job without kill-on-close is ever
    // handed out.
    if (!SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limits, sizeof limits)) {
        CloseHandle(job);
        return nullptr;
    }
    return job;
}

}  // namespace

SystemCodePageText programDirectory() {
    return systemCodePageFromWide(runDirectory());
}

HWND shownWindowOf(DWORD processId, const wchar_t* windowClass) {
    WindowSearch search{processId, windowClass, nullptr};
    EnumWindows(considerWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

LaunchedProcess::LaunchedProcess(const SystemCodePageText& executable,
                                 const SystemCodePageText& arguments,
                                 const SystemCodePageText& workingDirectory)
    : LaunchedProcess(wideFromSystemCodePage(executable), wideFromSystemCodePage(arguments),
                      wideFromSystemCodePage(workingDirectory)) {}

LaunchedProcess::LaunchedProcess(const std::wstring& executable, const std::wstring& arguments,
                                 const std::wstring& workingDirectory) {
    // On every early return below, this handle closes the job, and kill-on-close ends anything
    // already in it.
    win::KernelHandle job(endedWhenClosed());
    if (!job) return;
    // The quoted path leads the command line. With C:\bin\tool.exe and -x it reads
    // "C:\bin\tool.exe" -x, so the child's argv[0] survives spaces in the path.
    std::wstring commandLine = L"\"" + executable + L"\"";
    if (!arguments.empty()) commandLine += L" " + arguments;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    // Suspended until it is in the job, so that nothing it starts escapes it.
    if (!CreateProcessW(
            executable.c_str(), &commandLine[0], nullptr, nullptr, FALSE, CREATE_SUSPENDED, nullptr,
            workingDirectory.empty() ? nullptr : workingDirectory.c_str(), &startup, &started)) {
        return;
    }
    win::KernelHandle process(started.hProcess);
    const win::KernelHandle thread(started.hThread);
    if (!AssignProcessToJobObject(job.get(), process.get())) {
        // The error is saved and restored around TerminateProcess, so the caller's GetLastError
        // reports the failed assignment.
        const DWORD error = GetLastError();
        TerminateProcess(process.get(), 1);
        SetLastError(error);
        return;
    }
    // The first thread resumes only once the process is inside the job.
    ResumeThread(thread.get());
    // The members are set only after every step has succeeded, so any failure leaves the object
    // empty and operator bool false.
    job_ = std::move(job);
    process_ = std::move(process);
    id_ = started.dwProcessId;
}

bool LaunchedProcess::running() const {
    // A zero-timeout wait returns WAIT_TIMEOUT only while the process has not ended.
    return process_ && WaitForSingleObject(process_.get(), 0) == WAIT_TIMEOUT;
}

std::optional<DWORD> LaunchedProcess::exitCode(DWORD patienceMs) const {
    DWORD code = 0;
    // Nothing is returned when there is no process, when the wait times out, or when the code
    // cannot be read.
    if (!process_ || WaitForSingleObject(process_.get(), patienceMs) != WAIT_OBJECT_0 ||
        !GetExitCodeProcess(process_.get(), &code)) {
        return std::nullopt;
    }
    return code;
}

void LaunchedProcess::stop(HWND window, DWORD patienceMs, UINT forcedExitCode) const {
    if (!running()) return;
    // PostMessageA does not wait for the window, so the wait below gives it time to close.
    if (window) PostMessageA(window, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(process_.get(), patienceMs) == WAIT_OBJECT_0) return;
    TerminateProcess(process_.get(), forcedExitCode);
    // Termination is asynchronous, so this waits up to kForcedEndMs for the process to be gone.
    WaitForSingleObject(process_.get(), kForcedEndMs);
}

}  // namespace cp::test
