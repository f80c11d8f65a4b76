// The read-out box, 编辑框9, which shows the preview of the last generate.
#pragma once

#include <windows.h>

#include <string>

namespace cp {

class ReadOutBox {
  public:
    void attach(HWND box) { box_ = box; }
    // Replaces what the box holds with preview, the caret behind it and scrolled into view.
    void show(const std::wstring& preview) const;

  private:
    HWND box_ = nullptr;
};

}  // namespace cp
