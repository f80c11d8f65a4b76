#include "app/text_in_parts.h"

#include <algorithm>
#include <utility>

namespace cp {

void TextInParts::write(HWND box, std::wstring text) {
    cancel();
    box_ = box;
    text_ = std::move(text);
    written_ = 0;
    SetWindowTextW(box_, L"");
    writeNextPart();
}

void TextInParts::writeNextPart() {
    if (!box_) return;
    append(kPartUnits);
    if (written_ < text_.size()) {
        PostMessageW(window_, message_, 0, 0);
    } else {
        cancel();
    }
}

void TextInParts::finish() {
    if (!box_) return;
    append(text_.size() - written_);
    cancel();
}

void TextInParts::cancel() {
    box_ = nullptr;
    text_.clear();
    written_ = 0;
}

// Inserted at the end without an undo step; a part never ends inside a surrogate pair or
// between the CR and the LF of a line end.
void TextInParts::append(std::size_t units) {
    std::size_t end = std::min(text_.size(), written_ + units);
    const bool splits =
        end < text_.size() && end > written_ + 1 &&
        (IS_HIGH_SURROGATE(text_[end - 1]) || (text_[end - 1] == L'\r' && text_[end] == L'\n'));
    if (splits) --end;
    const std::wstring part = text_.substr(written_, end - written_);
    const int length = GetWindowTextLengthW(box_);
    SendMessageW(box_, EM_SETSEL, length, length);
    SendMessageW(box_, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(part.c_str()));
    written_ = end;
}

}  // namespace cp
