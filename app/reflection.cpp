/*
 * Routes the notifications that controls send their parent group box back to each control, and
 * from there to an event sink. reflectNotifications subclasses a group box so that a WM_COMMAND
 * from a child is sent back to that child as kReflectedCommand. raiseEventsFromNotifications
 * subclasses a control so that this message raises a ControlEvent on the sink, under the control's
 * id. A control's events reach the sink only when both it and its group box are subclassed, and
 * the sink must outlive the control, since only its address is kept.
 */
#include "app/reflection.h"

#include <commctrl.h>

#include <optional>

namespace cp {
namespace {

constexpr UINT_PTR kGroupBoxSubclass = 1;
constexpr UINT_PTR kEventSourceSubclass = 2;

// Only clicks and lost focus become events; for any other code the reflected message is swallowed.
std::optional<ControlEvent> eventOf(WORD notification) {
    switch (notification) {
        case BN_CLICKED:
            return ControlEvent::clicked;
        case EN_KILLFOCUS:
            return ControlEvent::lostFocus;
        default:
            return std::nullopt;
    }
}

LRESULT CALLBACK groupBoxProc(HWND group, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                              DWORD_PTR) {
    switch (message) {
        case WM_COMMAND:
            // A zero lParam means a menu or accelerator command, with no control to send it back
            // to, so default handling takes it.
            if (lParam != 0) {
                SendMessageW(reinterpret_cast<HWND>(lParam), kReflectedCommand, wParam, lParam);
                return 0;
            }
            break;
        case WM_ERASEBKGND: {
            // The group box only frames its area; the inside would show whatever was there.
            RECT area;
            GetClientRect(group, &area);
            FillRect(reinterpret_cast<HDC>(wParam), &area, GetSysColorBrush(COLOR_BTNFACE));
            return 1;
        }
        // WM_NCDESTROY is the last message a window gets, so the subclass is taken off here.
        case WM_NCDESTROY:
            RemoveWindowSubclass(group, groupBoxProc, id);
            break;
        default:
            break;
    }
    return DefSubclassProc(group, message, wParam, lParam);
}

LRESULT CALLBACK eventSourceProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam,
                                 UINT_PTR id, DWORD_PTR sinkData) {
    switch (message) {
        case kReflectedCommand:
            if (const auto event = eventOf(HIWORD(wParam))) {
                auto* sink = reinterpret_cast<EventSink*>(sinkData);
                sink->raise(static_cast<ControlId>(GetDlgCtrlID(control)), *event);
            }
            return 0;
        case WM_NCDESTROY:
            RemoveWindowSubclass(control, eventSourceProc, id);
            break;
        default:
            break;
    }
    return DefSubclassProc(control, message, wParam, lParam);
}

}  // namespace

bool reflectNotifications(HWND groupBox) {
    return SetWindowSubclass(groupBox, groupBoxProc, kGroupBoxSubclass, 0) != FALSE;
}

bool raiseEventsFromNotifications(HWND control, EventSink& sink) {
    return SetWindowSubclass(control, eventSourceProc, kEventSourceSubclass,
                             reinterpret_cast<DWORD_PTR>(&sink)) != FALSE;
}

}  // namespace cp
