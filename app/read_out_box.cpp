#include "app/read_out_box.h"

namespace cp {

// Emptied, then the preview inserted at the caret without an undo step: the caret stays behind
// it and is scrolled into view, so the box shows the newest lines.
void ReadOutBox::show(const std::wstring& preview) const {
    SetWindowTextW(box_, L"");
    SendMessageW(box_, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(preview.c_str()));
}

}  // namespace cp
