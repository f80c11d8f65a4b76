// The form's texts as its controls hold them: a control's text read and written, the seven boxes
// read as a generate's form and written from a fill, and the hint label's caption.
#pragma once

#include <windows.h>

#include <array>
#include <string>

#include "app/control_table.h"
#include "app/text_in_parts.h"
#include "core/message/composer.h"

namespace cp {

class FormText {
  public:
    // A hint rule of core/message/hints.h in UTF-8.
    using HintRule = Utf8Text (*)(const Utf8Text&, const Utf8Text&, const Utf8Text&);

    // The window's controls, by their place in the control table.
    explicit FormText(const std::array<HWND, kControlCount>& controls) : controls_(controls) {}

    std::wstring readControlText(ControlId id) const;
    void writeControlText(ControlId id, const std::wstring& text);
    // The form in UTF-8, as the boxes hold it.
    ComposerInput<Utf8> readForm(bool hasPicture) const;
    // A fill's fields into the boxes, with the hint back to neutral. The copy text, which may be
    // a page long, goes into its box a part at a time, through copyText.
    void writeForm(const ComposerInput<Utf8>& fields, TextInParts& copyText);
    // Every box and the read-out box empty, the hint back to neutral.
    void clear();
    // The hint label says what rule makes of the coupon, order and combo boxes.
    void showHint(HintRule rule);

  private:
    HWND control(ControlId id) const { return controls_[controlIndex(id)]; }

    const std::array<HWND, kControlCount>& controls_;
};

}  // namespace cp
