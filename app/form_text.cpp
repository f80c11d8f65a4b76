/*
 * Moves text between the window's controls and the composer's UTF-8 form. Boxes are read as wide
 * text and converted, and a fill is converted back and written. Each box maps to a composer field
 * by the index it shares in kInputBoxes and kComposerFields.
 */
#include "app/form_text.h"

#include "core/text/literals.h"
#include "platform/text_conversion.h"

namespace cp {

std::wstring FormText::readControlText(ControlId id) const {
    HWND box = control(id);
    const int length = GetWindowTextLengthW(box);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    // One extra slot holds the terminator that GetWindowTextW writes. The string is then cut to
    // the count it returns, so an empty box gives an empty string.
    text.resize(static_cast<std::size_t>(GetWindowTextW(box, &text[0], length + 1)));
    return text;
}

// A label is redrawn over its own background, without an erase first.
void FormText::writeControlText(ControlId id, const std::wstring& text) {
    HWND target = control(id);
    SetWindowTextW(target, text.c_str());
    if (controlSpec(id).kind == ControlKind::label) InvalidateRect(target, nullptr, FALSE);
}

ComposerInput<Utf8> FormText::readForm(bool hasPicture) const {
    static_assert(kInputBoxes.size() == kComposerFields<Utf8>.size());
    ComposerInput<Utf8> form;
    form.hasPicture = hasPicture;
    for (std::size_t i = 0; i < kInputBoxes.size(); ++i) {
        form.*kComposerFields<Utf8>[i] = utf8FromWide(readControlText(kInputBoxes[i]));
    }
    return form;
}

void FormText::writeForm(const ComposerInput<Utf8>& fields, TextInParts& copyText) {
    static_assert(kInputBoxes.size() == kComposerFields<Utf8>.size());
    // Stops before the last box, the copy text, which goes through copyText instead.
    for (std::size_t i = 0; i + 1 < kInputBoxes.size(); ++i) {
        writeControlText(kInputBoxes[i], wideFromUtf8(fields.*kComposerFields<Utf8>[i]));
    }
    copyText.write(control(kInputBoxes.back()), wideFromUtf8(fields.copyText));
    writeControlText(kHintLabel, wideFromUtf8(literal::utf8::kHintNeutral));
}

void FormText::clear() {
    for (ControlId box : kInputBoxes) writeControlText(box, std::wstring());
    writeControlText(kHintLabel, wideFromUtf8(literal::utf8::kHintNeutral));
    writeControlText(kReadOutBox, std::wstring());
}

// The rule is given the coupon, order and combo links in that order, each read fresh from its box.
void FormText::showHint(HintRule rule) {
    const Utf8Text caption = rule(utf8FromWide(readControlText(kCouponLinkBox)),
                                  utf8FromWide(readControlText(kOrderLinkBox)),
                                  utf8FromWide(readControlText(kComboLinkBox)));
    writeControlText(kHintLabel, wideFromUtf8(caption));
}

}  // namespace cp
