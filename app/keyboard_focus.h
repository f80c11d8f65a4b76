// How the keyboard moves through the window: Tab and Shift+Tab along the focus cycle
// (app/focus_cycle.h), Esc closes the window, Enter does nothing outside the multi-line boxes,
// and the focus comes back to the control that had it when the window is activated again.
// The window takes these keys before any control sees them.
#pragma once

#include <windows.h>

#include <array>

#include "app/control_table.h"

namespace cp {

class KeyboardFocus {
  public:
    // window and its controls, in the table's order; both stay the window's.
    void attach(HWND window, const std::array<HWND, kControlCount>* controls);

    // The window itself or one of its controls.
    bool isOwnWindow(HWND target) const;
    // A key message for one of the window's own windows; true when it has been dealt with and
    // must not be dispatched.
    bool preTranslateKey(const MSG& message) const;

    // On deactivation: the control that has the focus, to give it back later.
    void rememberFocus();
    // Back to the control that had the focus when the window was deactivated; the title box
    // when none had it yet.
    void restoreFocus() const;

  private:
    // None before the window has its controls and after they have gone.
    HWND control(ControlId id) const {
        return controls_ ? (*controls_)[controlIndex(id)] : nullptr;
    }
    bool handleKeyDown(const MSG& message) const;
    bool swallowsCharacter(const MSG& message) const;
    void moveFocusAlongCycle(bool backwards) const;

    HWND window_ = nullptr;
    const std::array<HWND, kControlCount>* controls_ = nullptr;
    HWND focusBeforeDeactivation_ = nullptr;
};

}  // namespace cp
