// Other programs driven from outside, the tool among them: started and waited on until their
// window is shown and painted, their controls pressed, written and read, their memory and their
// message boxes read.
#pragma once

// windows.h first: the other Windows headers need its types.
// clang-format off
#include <windows.h>
#include <psapi.h>
// clang-format on

#include <string>

#include "app/control_ids.h"
#include "bench/wine_bench/report.h"
#include "tests/support/code_page_text.h"
#include "tests/support/launcher.h"

namespace cp::bench {

inline constexpr DWORD kPatienceMs = 60000;

bool roundTrip(HWND window);

// Shown, every part painted, and taking messages again.
bool waitUntilPainted(HWND window);

// A program of the bench folder, started and shown.
class Started {
  public:
    explicit Started(const std::string& executable) : process_(SystemCodePageText(executable)) {
        if (!process_) fail("cannot start " + executable);
    }
    ~Started() { close(); }
    Started(const Started&) = delete;
    Started& operator=(const Started&) = delete;

    // Waits for the first idle moment, then until the window is shown and fully painted.
    void waitUntilReady() {
        WaitForInputIdle(process_.handle(), kPatienceMs);
        const auto deadline = Clock::now() + std::chrono::milliseconds(kPatienceMs);
        while (!(window_ = test::shownWindowOf(process_.id()))) {
            if (Clock::now() > deadline) fail("no window shown");
            Sleep(1);
        }
        if (!waitUntilPainted(window_)) fail("the window was never painted");
    }

    void close() const { process_.stop(window_, kPatienceMs); }

    HWND window() const { return window_; }
    HANDLE process() const { return process_.handle(); }

  private:
    test::LaunchedProcess process_;
    HWND window_ = nullptr;
};

HWND controlOf(HWND mainWindow, ControlId group, ControlId id);

// Presses a button of the tool the way a click does; returns once its action is done.
void press(HWND button);

void setText(HWND box, const std::string& text);

void setWideText(HWND box, const std::wstring& text);

std::string textOf(HWND box);

PROCESS_MEMORY_COUNTERS memoryOf(HANDLE process);

// The text of a message box the tool's window raised, or empty.
std::string noticeOf(HWND tool);

}  // namespace cp::bench
