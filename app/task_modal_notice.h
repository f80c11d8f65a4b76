// The window's message box: an OK button, modal to the whole task, without owner window or
// icon.
#pragma once

#include <windows.h>

#include <string>

#include "core/message/composer.h"

namespace cp {

// As a NoticeBox it takes UTF-8 texts.
class TaskModalNotice final : public NoticeBox<Utf8> {
  public:
    // The window that is brought back to the front once the box has been closed.
    void returnTo(HWND window) { window_ = window; }
    void show(const Utf8Text& text, const Utf8Text& title) override;
    void show(const Notice<Utf8>& notice) const;
    // Two of the tool's fixed texts, shown without taking memory: for when memory has run out,
    // or something else went wrong that must not end the tool.
    void showFixed(Literal<Utf8> text, Literal<Utf8> title) const noexcept;

  private:
    HWND window_ = nullptr;
};

}  // namespace cp
