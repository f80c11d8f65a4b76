/*
 * Drives another program's windows from outside through messages sent with kPatienceMs as the
 * timeout, so a tool that stops answering gives a failure or empty result instead of a stuck
 * bench. waitUntilPainted checks for pending update regions in the window and every child, with a
 * WM_NULL round trip between two checks. noticeOf looks for a dialog-class window on the tool's
 * thread and reads its text.
 */
#include "bench/wine_bench/other_windows.h"

#include <cstring>

namespace cp::bench {

namespace {

// Child callback: it sets the shared flag when this child still has an update region, and returns
// TRUE so that every child is visited.
BOOL CALLBACK noteUnpainted(HWND child, LPARAM context) {
    if (GetUpdateRect(child, nullptr, FALSE)) *reinterpret_cast<bool*>(context) = true;
    return TRUE;
}

// Some part of the window or of one of its controls still waits for its WM_PAINT.
bool waitsForPaint(HWND window) {
    bool unpainted = GetUpdateRect(window, nullptr, FALSE) != FALSE;
    EnumChildWindows(window, noteUnpainted, reinterpret_cast<LPARAM>(&unpainted));
    return unpainted;
}

}  // namespace

bool roundTrip(HWND window) {
    DWORD_PTR ignored = 0;
    return SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_NORMAL, kPatienceMs, &ignored) != 0;
}

bool waitUntilPainted(HWND window) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(kPatienceMs);
    while (Clock::now() < deadline) {
        // The round trip between the two checks makes the window's thread drain its queue, so a
        // repaint queued after the first check shows up in the second.
        if (!waitsForPaint(window) && roundTrip(window) && !waitsForPaint(window)) return true;
        Sleep(1);
    }
    return false;
}

HWND controlOf(HWND mainWindow, ControlId group, ControlId id) {
    // The tool's controls sit inside group boxes, so the lookup goes through the group first.
    return GetDlgItem(GetDlgItem(mainWindow, static_cast<int>(group)), static_cast<int>(id));
}

void press(HWND button) {
    DWORD_PTR ignored = 0;
    if (!SendMessageTimeoutA(button, BM_CLICK, 0, 0, SMTO_NORMAL, kPatienceMs, &ignored)) {
        fail("the tool did not answer a button press");
    }
}

void setText(HWND box, const std::string& text) {
    DWORD_PTR ignored = 0;
    SendMessageTimeoutA(box, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()), SMTO_NORMAL,
                        kPatienceMs, &ignored);
}

void setWideText(HWND box, const std::wstring& text) {
    DWORD_PTR ignored = 0;
    SendMessageTimeoutW(box, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()), SMTO_NORMAL,
                        kPatienceMs, &ignored);
}

std::string textOf(HWND box) {
    DWORD_PTR length = 0;
    SendMessageTimeoutA(box, WM_GETTEXTLENGTH, 0, 0, SMTO_NORMAL, kPatienceMs, &length);
    // WM_GETTEXT counts the terminating null in its buffer size, hence the extra byte. The resize
    // keeps only the copied characters, and a timeout leaves the result empty.
    std::string text(length + 1, '\0');
    DWORD_PTR copied = 0;
    SendMessageTimeoutA(box, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(&text[0]),
                        SMTO_NORMAL, kPatienceMs, &copied);
    text.resize(copied);
    return text;
}

PROCESS_MEMORY_COUNTERS memoryOf(HANDLE process) {
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    if (!GetProcessMemoryInfo(process, &counters, sizeof counters)) fail("no memory figures");
    return counters;
}

namespace {

struct NoticeSearch {
    std::string text;
};

BOOL CALLBACK considerNotice(HWND window, LPARAM context) {
    char name[16] = {};
    GetClassNameA(window, name, sizeof name);
    // The search stops at the first window of class "#32770". If there is none, the text stays
    // empty.
    if (std::strcmp(name, "#32770") != 0) return TRUE;
    reinterpret_cast<NoticeSearch*>(context)->text = textOf(GetDlgItem(window, 0xFFFF));
    return FALSE;
}

}  // namespace

std::string noticeOf(HWND tool) {
    NoticeSearch search;
    EnumThreadWindows(GetWindowThreadProcessId(tool, nullptr), considerNotice,
                      reinterpret_cast<LPARAM>(&search));
    return search.text;
}

}  // namespace cp::bench
