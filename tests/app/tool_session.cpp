/*
 * Runs the tool under test: RunFolder makes a fresh temporary folder holding a copy of the built
 * executable and removes it afterwards, and ToolSession starts that copy, waits for its main
 * window and then works its controls. Controls are found by dialog id from the form table, through
 * their group box when they have one, so every lookup needs the window found by awaitWindow. Input
 * reaches the tool two ways: messages sent or posted straight to a control, and real keyboard and
 * mouse input that first brings the window to the front. The destructor stops the process,
 * releasing a held mouse button first.
 */
#include "tool_session.h"

// windows.h first: the other Windows headers need its types.
// clang-format off
#include <windows.h>
#include <tlhelp32.h>
// clang-format on

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "form_layout.h"
#include "platform/run_directory.h"
#include "platform/scoped_handles.h"
#include "tests/support/code_page_text.h"
#include "user_input.h"

namespace cp::e2e {
namespace {

// GetTempPathW can give short 8.3 names; the long form is used when it fits, otherwise the path
// comes back unchanged.
std::wstring longPath(const std::wstring& path) {
    wchar_t buffer[MAX_PATH] = {};
    const DWORD length = GetLongPathNameW(path.c_str(), buffer, MAX_PATH);
    return length > 0 && length < MAX_PATH ? std::wstring(buffer, length) : path;
}

// A new, empty folder below the temporary folder, its name ending in nameEnding.
std::wstring makeFreshFolder(const std::wstring& nameEnding) {
    wchar_t temp[MAX_PATH] = {};
    const DWORD length = GetTempPathW(MAX_PATH, temp);
    // A length of MAX_PATH or more is the size the buffer would have needed, so the path did not
    // fit.
    if (length == 0 || length >= MAX_PATH) return std::wstring();
    std::wstring parent = longPath(std::wstring(temp, length));
    if (!parent.empty() && parent.back() == L'\\') parent.pop_back();
    const std::wstring base =
        parent + L"\\couponpaste-e2e-" + std::to_wstring(GetCurrentProcessId()) + L"-";
    for (int attempt = 0; attempt < 1000; ++attempt) {
        const std::wstring candidate = base + std::to_wstring(attempt) + nameEnding;
        // A name left over from an earlier run moves on to the next number; any other error gives
        // up and returns an empty path, which leaves the RunFolder not ready.
        if (CreateDirectoryW(candidate.c_str(), nullptr)) return candidate;
        if (GetLastError() != ERROR_ALREADY_EXISTS) break;
    }
    return std::wstring();
}

}  // namespace

HWND findShownMainWindow(DWORD processId) {
    return test::shownWindowOf(processId, kMainWindowClass);
}

namespace {

// This test program and the programs it started: a copy of the tool that the user, or another
// test run, has open beside the tests is none of them.
std::vector<DWORD> thisProgramAndItsChildren() {
    // Only direct children are collected, not their children; the first entry is always this
    // process, which the loop compares against.
    std::vector<DWORD> ours = {GetCurrentProcessId()};
    const win::File snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof entry;
    // When the snapshot cannot be made the loop never runs and only this process is returned.
    for (BOOL more = snapshot && Process32FirstW(snapshot.get(), &entry); more;
         more = Process32NextW(snapshot.get(), &entry)) {
        if (entry.th32ParentProcessID == ours.front()) ours.push_back(entry.th32ProcessID);
    }
    return ours;
}

}  // namespace

// By class alone: a window's caption is asked of its thread, which may not answer.
std::vector<HWND> shownMainWindows() {
    const std::vector<DWORD> ours = thisProgramAndItsChildren();
    std::vector<HWND> shown;
    HWND window = nullptr;
    // With no parent, FindWindowExW walks the top-level windows of the class, each search resuming
    // after the previous match.
    while ((window = FindWindowExW(nullptr, window, kMainWindowClass, nullptr)) != nullptr) {
        DWORD process = 0;
        GetWindowThreadProcessId(window, &process);
        if (IsWindowVisible(window) && std::find(ours.begin(), ours.end(), process) != ours.end()) {
            shown.push_back(window);
        }
    }
    return shown;
}

RunFolder::RunFolder(const std::wstring& nameEnding)
    : widePath_(makeFreshFolder(nameEnding)),
      path_(test::systemCodePageFromWide(widePath_).bytes()) {
    // The built program can be open for a moment elsewhere (a virus scanner, Wine's loader
    // for the test before): a copy that fails at once is tried again for a while.
    const std::wstring built = runDirectory() + L"\\CouponPaste.exe";
    const std::wstring copy = widePath_ + L"\\CouponPaste.exe";
    // Not ready when the folder could not be made or the copy kept failing within the patience;
    // launch then refuses to start.
    ready_ = !widePath_.empty() &&
             eventually([&] { return CopyFileW(built.c_str(), copy.c_str(), FALSE) != FALSE; });
}

RunFolder::~RunFolder() {
    if (widePath_.empty()) return;
    std::error_code ignored;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(std::filesystem::path(widePath_), ignored);
}

std::string RunFolder::stagingFile() const {
    return file("待发图片.bmp");
}

std::string RunFolder::stagingPathInDocument() const {
    return path_ + "/待发图片.bmp";
}

ToolSession::~ToolSession() {
    stop();
}

bool ToolSession::notStarted(const std::string& why) {
    // GetLastError is read here, right after the failed call, and the reason is kept for the test
    // to report.
    whyNotStarted_ = why + " (error " + std::to_string(GetLastError()) + ")";
    return false;
}

bool ToolSession::start() {
    return launch() && awaitWindow();
}

bool ToolSession::launch(const std::wstring& executable) {
    if (!folder_.ready()) return notStarted("no run folder with a copy of CouponPaste.exe");
    // Started from another current directory: the tool must find its folder by itself.
    process_ = test::LaunchedProcess(executable.empty() ? folder_.wideExecutable() : executable,
                                     std::wstring(), runDirectory());
    if (!process_) return notStarted("CreateProcess failed");
    return true;
}

bool ToolSession::awaitWindow() {
    // WaitForInputIdle lets the process finish starting up; the window is then polled for, since
    // it may be shown after the process goes idle.
    WaitForInputIdle(process_.handle(), static_cast<DWORD>(kPatience.count()));
    if (!eventually([this] { return (window_ = findShownMainWindow(processId())) != nullptr; })) {
        // Tells a process that is still running without a window apart from one that has exited.
        return notStarted(running() ? "no window shown" : "the process ended");
    }
    // The window's thread is kept for focus(), which asks that thread for its focused control.
    threadId_ = GetWindowThreadProcessId(window_, nullptr);
    return true;
}

ToolSession::End ToolSession::watchToTheEnd() const {
    End end;
    // Keeps polling until the process exits, noting whether a main window was shown at any poll,
    // however briefly.
    eventually([&] {
        end.showedWindow = end.showedWindow || findShownMainWindow(processId()) != nullptr;
        return !running();
    });
    end.exitCode = exitCode(std::chrono::milliseconds(0));
    return end;
}

void ToolSession::stop() {
    if (mouseHeld_) releaseMouse();  // a test that failed half-way through a click
    process_.stop(window_, 5000);
}

HWND ToolSession::control(ControlId id) const {
    const ControlPlace& place = placeOf(id);
    // A control inside a group box is that box's child, so it is found in two steps: the box from
    // the main window, then the control from the box.
    HWND parent = place.parent ? GetDlgItem(window_, static_cast<int>(*place.parent)) : window_;
    return GetDlgItem(parent, static_cast<int>(id));
}

bool ToolSession::running() const {
    return process_.running();
}

std::string ToolSession::text(ControlId id) const {
    return windowText(control(id));
}

HWND ToolSession::focus() const {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    // GetGUIThreadInfo gives the focus within the tool's thread even when another program is in
    // front; null when the call fails.
    return GetGUIThreadInfo(threadId_, &info) ? info.hwndFocus : nullptr;
}

bool ToolSession::focusReaches(ControlId id) const {
    const HWND target = control(id);
    return target && eventually([&] { return focus() == target; });
}

RECT ToolSession::screenRect(ControlId id) const {
    RECT rect{};
    GetWindowRect(control(id), &rect);
    return rect;
}

bool ToolSession::handledEverythingPosted() const {
    // Both must hold: edit box 编辑框9 has taken the last posted marker, and the picture work has
    // ended.
    return postedMarkerTaken(control(ControlId::编辑框9), lastMarker_) && pictureWorkEnded();
}

bool ToolSession::pictureWorkEnded() const {
    const HWND box = control(ControlId::图片框1);
    // An empty text on the picture box is taken as the end of picture work, waited for with the
    // longer work patience.
    return box && eventually([&] { return windowText(box).empty(); }, kWorkPatience);
}

bool ToolSession::showsInkIn(std::initializer_list<ControlId> ids) const {
    return eventually([&] {
        // All listed controls must show ink at the same poll, not one after another.
        return std::all_of(ids.begin(), ids.end(),
                           [&](ControlId id) { return showsInk(captureScreen(screenRect(id))); });
    });
}

bool ToolSession::setWideText(ControlId id, const std::wstring& text) const {
    // TextCalls::wide makes this the wide-character WM_SETTEXT; setText sends the narrow form.
    return sendAndWait(control(id), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()),
                       TextCalls::wide)
        .has_value();
}

std::wstring ToolSession::wideText(ControlId id) const {
    return wideWindowText(control(id));
}

bool ToolSession::setText(ControlId id, const std::string& text) const {
    return sendAndWait(control(id), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()))
        .has_value();
}

bool ToolSession::fill(const FormTexts& form) const {
    // Stops at the first box that fails to take its text, leaving the later boxes as they were.
    return setText(ControlId::编辑框1, form.title) &&
           setText(ControlId::编辑框2, form.originalPrice) &&
           setText(ControlId::编辑框3, form.couponPrice) &&
           setText(ControlId::编辑框4, form.couponLink) &&
           setText(ControlId::编辑框5, form.orderLink) &&
           setText(ControlId::编辑框6, form.comboLink) &&
           setText(ControlId::编辑框7, form.copyText);
}

bool ToolSession::key(WORD virtualKey) const {
    // Real input goes to the foreground window, so each of these first brings the tool forward and
    // returns false, pressing nothing, when that fails.
    if (!bringToFront(window_)) return false;
    pressKey(virtualKey);
    return true;
}

bool ToolSession::keyWith(WORD modifier, WORD virtualKey) const {
    if (!bringToFront(window_)) return false;
    pressKeyWith(modifier, virtualKey);
    return true;
}

bool ToolSession::keyWith(WORD modifier, WORD another, WORD key) const {
    if (!bringToFront(window_)) return false;
    pressKeyWith(modifier, another, key);
    return true;
}

bool ToolSession::type(const std::string& text) const {
    if (!bringToFront(window_)) return false;
    typeText(text);
    return true;
}

bool ToolSession::click(ControlId id) const {
    if (!pressMouseOn(id)) return false;
    releaseMouse();
    return true;
}

bool ToolSession::pressMouseOn(ControlId id) const {
    const HWND target = control(id);
    if (!target || !bringToFront(window_)) return false;
    moveMouseTo(centreOf(target));
    leftButtonDown();
    // Recorded so that stop() can release the button if a test ends between press and release.
    mouseHeld_ = true;
    return true;
}

void ToolSession::releaseMouse() const {
    leftButtonUp();
    mouseHeld_ = false;
}

void ToolSession::push(ControlId button) const {
    // Posted, not sent: returns at once without waiting for the click to be handled, which is why
    // callers wait on the results.
    PostMessageA(control(button), BM_CLICK, 0, 0);
}

bool ToolSession::tabTo(ControlId id) const {
    const HWND target = control(id);
    // At most 12 tab presses; after each, it waits for the focus to leave the control it was on,
    // so one press is handled before the next.
    for (int step = 0; step < 12 && focus() != target; ++step) {
        const HWND before = focus();
        if (!key(VK_TAB)) return false;
        eventually([&] { return focus() != before; });
    }
    return focus() == target;
}

void ToolSession::endByForce() const {
    // No window to close and no time to wait, so the process is stopped without asking it to
    // close.
    process_.stop(nullptr, 0);
}

std::optional<DWORD> ToolSession::exitCode(std::chrono::milliseconds patience) const {
    return process_.exitCode(static_cast<DWORD>(patience.count()));
}

}  // namespace cp::e2e
