/*
 * Builds INPUT records and hands each gesture to one SendInput call, so a key's press and release,
 * with any modifiers around it, arrive together in order. Mouse buttons act wherever the cursor
 * is, so moveMouseTo comes first. Keys reach only the foreground window, which bringToFront
 * provides; closeMessageBox uses it before pressing Enter.
 */
#include "user_input.h"

#include <vector>

#include "waiting.h"

namespace cp::e2e {
namespace {

// Both the virtual key and its scan code are filled, for a receiver that reads either one.
INPUT keyEvent(WORD key, bool up) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.wScan = static_cast<WORD>(MapVirtualKeyA(key, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    return input;
}

// With KEYEVENTF_UNICODE, wScan carries the character itself; the unsigned char cast keeps a byte
// of 0x80 or more from being sign-extended, so it becomes U+0080 to U+00FF.
INPUT characterEvent(char character, bool up) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wScan = static_cast<WORD>(static_cast<unsigned char>(character));
    input.ki.dwFlags = KEYEVENTF_UNICODE | (up ? KEYEVENTF_KEYUP : 0);
    return input;
}

// Without MOUSEEVENTF_MOVE the button acts at the cursor's current position.
INPUT mouseButtonEvent(DWORD flags) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flags;
    return input;
}

// SendInput's count of inserted events is not checked.
void send(std::vector<INPUT> inputs) {
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

}  // namespace

void pressKey(WORD key) {
    send({keyEvent(key, false), keyEvent(key, true)});
}

// Modifiers go down first and come up last, in reverse order, so the key is pressed while they are
// held.
void pressKeyWith(WORD modifier, WORD key) {
    send({keyEvent(modifier, false), keyEvent(key, false), keyEvent(key, true),
          keyEvent(modifier, true)});
}

void pressKeyWith(WORD modifier, WORD another, WORD key) {
    send({keyEvent(modifier, false), keyEvent(another, false), keyEvent(key, false),
          keyEvent(key, true), keyEvent(another, true), keyEvent(modifier, true)});
}

void typeText(const std::string& text) {
    for (char character : text) {
        send({characterEvent(character, false), characterEvent(character, true)});
    }
}

// The wait gives the new position time to be reported before a click; its result is not checked.
void moveMouseTo(POINT screenPoint) {
    SetCursorPos(screenPoint.x, screenPoint.y);
    eventually([&] {
        POINT at{};
        return GetCursorPos(&at) && at.x == screenPoint.x && at.y == screenPoint.y;
    });
}

void leftButtonDown() {
    send({mouseButtonEvent(MOUSEEVENTF_LEFTDOWN)});
}
void leftButtonUp() {
    send({mouseButtonEvent(MOUSEEVENTF_LEFTUP)});
}

// Integer halves: left 10 and right 31 give 20.
POINT centreOf(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

bool bringToFront(HWND target) {
    auto inFront = [target] { return GetForegroundWindow() == target; };
    if (inFront()) return true;
    SetForegroundWindow(target);
    if (eventually(inFront, 2s)) return true;
    // Only the thread that owns the foreground may hand it on; borrow its input state.
    const DWORD foregroundThread = GetWindowThreadProcessId(GetForegroundWindow(), nullptr);
    const DWORD self = GetCurrentThreadId();
    // Detaches only when it actually attached to a foreground thread that was found.
    const bool attached =
        foregroundThread != 0 && AttachThreadInput(self, foregroundThread, TRUE) != FALSE;
    SetForegroundWindow(target);
    if (attached) AttachThreadInput(self, foregroundThread, FALSE);
    return eventually(inFront);
}

// Enter presses the box's default button; success means the dialog window is gone.
bool closeMessageBox(HWND dialog) {
    if (!bringToFront(dialog)) return false;
    pressKey(VK_RETURN);
    return eventually([&] { return !IsWindow(dialog); });
}

}  // namespace cp::e2e
