// Starts the CouponPaste.exe named on the command line the way a double-click in Explorer
// does (from its own folder), waits until its main window shows, closes the window as its
// Close button does and checks that the program ends with exit code 0. Given the other build
// of the same folder too, it starts that one while the first runs, as a user who opens both
// programs of the unpacked release: the other build must end with exit code 0 without a window
// of its own, leaving the first program's window the only one. The release package's test runs
// it on the unpacked programs, from a folder whose name is Chinese (GBK here).
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "tests/app/tool_session.h"
#include "tests/app/waiting.h"
#include "tests/support/launcher.h"

namespace {

using namespace std::chrono_literals;

// A program unpacked a moment ago may be scanned or loaded slowly on its first start.
constexpr auto kStartPatience = 60s;
constexpr DWORD kEndPatienceMs = 10000;

int fail(const char* what) {
    std::printf("FAILED: %s (error %lu)\n", what, GetLastError());
    return 1;
}

std::string folderOf(const std::string& path) {
    const auto separator = path.find_last_of("\\/");
    return separator == std::string::npos ? std::string() : path.substr(0, separator);
}

// As the ANSI arguments name it, from its own folder, as Explorer starts it.
cp::test::LaunchedProcess startedFromItsFolder(const char* path) {
    const cp::SystemCodePageText program(path);
    return cp::test::LaunchedProcess(program, cp::SystemCodePageText(),
                                     cp::SystemCodePageText(folderOf(program.bytes())));
}

// The other build started beside the running one: it must end with 0 and show no window.
int checkOtherBuild(const char* path, HWND firstWindow) {
    const cp::test::LaunchedProcess other = startedFromItsFolder(path);
    if (!other) return fail("the other build could not be started");
    bool showedWindow = false;
    const bool ended = cp::e2e::eventually(
        [&] {
            showedWindow = showedWindow || cp::e2e::findShownMainWindow(other.id()) != nullptr;
            return !other.running();
        },
        kStartPatience);
    if (!ended) return fail("the other build still runs beside the first");
    if (showedWindow) return fail("the other build showed a window of its own");
    const std::optional<DWORD> exitCode = other.exitCode(0);
    if (!exitCode || *exitCode != 0) {
        std::printf("FAILED: the other build ended with exit code %lu, not 0\n",
                    exitCode.value_or(STILL_ACTIVE));
        return 1;
    }
    if (cp::e2e::shownMainWindows() != std::vector<HWND>{firstWindow}) {
        return fail("the first program's window is not the only one");
    }
    std::printf("the other build ended with exit code 0, the first window is the only one\n");
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        std::printf(
            "usage: package_start_check WINDOWS_PATH_OF_COUPONPASTE_EXE "
            "[WINDOWS_PATH_OF_THE_OTHER_BUILD_IN_THE_SAME_FOLDER]\n");
        return 2;
    }
    const cp::test::LaunchedProcess tool = startedFromItsFolder(argv[1]);
    if (!tool) return fail("the program could not be started");

    HWND window = nullptr;
    const bool shown = cp::e2e::eventually(
        [&] {
            window = cp::e2e::findShownMainWindow(tool.id());
            return window != nullptr || !tool.running();
        },
        kStartPatience);
    if (!shown || window == nullptr) {
        return fail(shown ? "the program ended without showing its window"
                          : "the program showed no window");
    }
    std::printf("the main window is shown\n");
    if (argc == 3) {
        if (const int failed = checkOtherBuild(argv[2], window)) return failed;
    }

    if (!PostMessageA(window, WM_CLOSE, 0, 0)) return fail("WM_CLOSE could not be sent");
    const std::optional<DWORD> exitCode = tool.exitCode(kEndPatienceMs);
    if (!exitCode) return fail("the program did not end after WM_CLOSE");
    if (*exitCode != 0) {
        std::printf("FAILED: the program ended with exit code %lu, not 0\n", *exitCode);
        return 1;
    }
    std::printf("PASSED: the program closed with exit code 0\n");
    return 0;
}
