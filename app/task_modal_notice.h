// The window's message box: an OK button, modal to the whole task, without owner window or
// icon.
#pragma once

#include <windows.h>

#include <string>

#include "core/composer.h"

namespace cp {

// As a NoticeBox it takes UTF-8 texts.
class TaskModalNotice final : public NoticeBox {
  public:
    // The window that is brought back to the front once the box has been closed.
    void returnTo(HWND window) { window_ = window; }
    void show(const std::string& text, const std::string& title) override;
    void show(const Notice& notice) const;
    // One of the tool's fixed texts (UTF-8), shown without taking memory: for when memory has
    // run out, or something else went wrong that must not end the tool.
    void showFixed(const char* text, const char* title) const noexcept;

  private:
    HWND window_ = nullptr;
};

}  // namespace cp
