/*
 * Handles the keyboard for one window and its table of controls: attach() must come first and
 * hands over the window and the array of control handles, and attaching a null window forgets the
 * remembered focus. preTranslateKey() sends a key-down to the Tab and Esc handling and a character
 * to the Enter check, and true means the message is used up. rememberFocus() and restoreFocus()
 * share the one remembered handle across deactivation.
 */
#include "app/keyboard_focus.h"

#include <optional>

#include "app/focus_cycle.h"

namespace cp {
namespace {

bool isKeyDown(int key) {
    // The high bit of GetKeyState is set while the key is down, as of the message being handled.
    return (GetKeyState(key) & 0x8000) != 0;
}

}  // namespace

void KeyboardFocus::attach(HWND window, const std::array<HWND, kControlCount>* controls) {
    window_ = window;
    controls_ = controls;
    if (!window) focusBeforeDeactivation_ = nullptr;
}

bool KeyboardFocus::isOwnWindow(HWND target) const {
    return window_ && (target == window_ || IsChild(window_, target));
}

bool KeyboardFocus::preTranslateKey(const MSG& message) const {
    switch (message.message) {
        case WM_KEYDOWN:
            return handleKeyDown(message);
        case WM_CHAR:
            return swallowsCharacter(message);
        default:
            return false;
    }
}

bool KeyboardFocus::handleKeyDown(const MSG& message) const {
    const bool control = isKeyDown(VK_CONTROL);
    const bool alt = isKeyDown(VK_MENU);
    const bool shift = isKeyDown(VK_SHIFT);
    // Shift reverses the cycle; Ctrl+Tab and Alt+Tab are left to the controls and the system.
    if (message.wParam == VK_TAB && !control && !alt) {
        moveFocusAlongCycle(shift);
        return true;
    }
    if (message.wParam == VK_ESCAPE && !control && !alt && !shift) {
        SendMessageW(window_, WM_CLOSE, 0, 0);
        return true;
    }
    return false;
}

// Enter does nothing in a one-line box (where the system would otherwise beep). Tab never
// gets this far; a tab character typed otherwise (Ctrl+I) is the box's.
bool KeyboardFocus::swallowsCharacter(const MSG& message) const {
    if (message.wParam != '\r' && message.wParam != '\n') return false;
    const int id = GetDlgCtrlID(message.hwnd);
    // The handle must be the table's control with that id, so another window sharing the id is not
    // mistaken for it.
    if (!isControlId(id) || control(static_cast<ControlId>(id)) != message.hwnd) return false;
    const ControlSpec& row = controlSpec(static_cast<ControlId>(id));
    return row.kind == ControlKind::editBox && !(row.extras & kMultiLine);
}

void KeyboardFocus::moveFocusAlongCycle(bool backwards) const {
    HWND focus = GetFocus();
    std::optional<ControlId> current;
    // With no control of the cycle focused, current stays empty and stepFocusCycle picks the
    // start.
    for (ControlId id : kTabCycle) {
        if (control(id) == focus) current = id;
    }
    // Only a control that is visible and enabled can be chosen.
    const auto next = stepFocusCycle(current, backwards, [this](ControlId id) {
        return IsWindowVisible(control(id)) && IsWindowEnabled(control(id));
    });
    if (next) SetFocus(control(*next));
}

void KeyboardFocus::rememberFocus() {
    HWND focus = GetFocus();
    // The frame itself is not remembered, so a restore lands on a control.
    if (focus && focus != window_ && isOwnWindow(focus)) focusBeforeDeactivation_ = focus;
}

void KeyboardFocus::restoreFocus() const {
    HWND target = focusBeforeDeactivation_;
    // The remembered handle may since have been destroyed or not be the window's.
    if (!target || !IsWindow(target) || !isOwnWindow(target)) target = control(kTitleBox);
    SetFocus(target);
}

}  // namespace cp
