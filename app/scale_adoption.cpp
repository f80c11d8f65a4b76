#include "app/scale_adoption.h"

#include <utility>

namespace cp {

void adoptDpi(HWND window, const std::array<HWND, kControlCount>& controls, int dpi,
              const RECT& windowRect, FormFonts& fonts) {
    FormFonts scaled(dpi);
    for (const ControlSpec& row : controlTable()) {
        const RECT place = controlRectAt(row, dpi);
        HWND target = controls[controlIndex(row.id)];
        SetWindowPos(target, nullptr, place.left, place.top, place.right - place.left,
                     place.bottom - place.top, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
        SendMessageW(target, WM_SETFONT, reinterpret_cast<WPARAM>(fontFor(scaled, row)), FALSE);
    }
    // The old fonts are deleted only now that no control uses them any more.
    fonts = std::move(scaled);
    SetWindowPos(window, nullptr, windowRect.left, windowRect.top,
                 windowRect.right - windowRect.left, windowRect.bottom - windowRect.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    // Once, when everything is in its new place and font, the whole form is painted afresh
    // before the message returns: a control moved or re-fonted without it could keep the
    // pixels of its old place or show its frame without its caption.
    RedrawWindow(window, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

}  // namespace cp
