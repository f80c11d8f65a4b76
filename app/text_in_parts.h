// A long text written into an edit box a part at a time, each part in a message of its own, so
// that the window answers between them: a multi-line box lays out every line it is given, which
// for a page of text takes longer than a window may keep a user waiting.
#pragma once

#include <windows.h>

#include <cstddef>
#include <string>

namespace cp {

class TextInParts {
  public:
    // At most this many UTF-16 units go into the box in one message.
    static constexpr std::size_t kPartUnits = 2048;

    // The rest is asked for by posting message to the window attached.
    explicit TextInParts(UINT message) : message_(message) {}
    void attach(HWND window) { window_ = window; }

    // Replaces the box's text with text: its first part now, the rest as the messages come.
    void write(HWND box, std::wstring text);
    // The next part, on the message; the message is posted again while parts are left.
    void writeNextPart();
    // Every part left, now: before the box is read.
    void finish();
    // The parts left are not written: the box is cleared or the window goes.
    void cancel();

  private:
    void append(std::size_t units);

    HWND window_ = nullptr;
    const UINT message_;
    HWND box_ = nullptr;
    std::wstring text_;
    std::size_t written_ = 0;
};

}  // namespace cp
