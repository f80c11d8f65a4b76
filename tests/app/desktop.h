// What the test sees of the desktop around the tool: the clipboard, the screen, message
// boxes and files. Texts are bytes in the ANSI code page (GBK), as the tool handles them.
#pragma once

#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/scoped_handles.h"
#include "tests/support/clipboard.h"

namespace cp::e2e {

// --- clipboard ---

// The format numbers of "QQ_RichEdit_Format", "QQ_Unicode_RichEdit_Format" and "HTML Format"
// as every program on the desktop sees them.
UINT richFormat();
UINT unicodeRichFormat();
UINT htmlFormat();

using test::clipboardFormats;
using test::putBitmapOnClipboard;
using test::putTextOnClipboard;
using test::putUnicodeTextOnClipboard;

// One clipboard block: its bytes up to the first zero byte, and the block's whole size;
// nothing when the format is not there.
struct ClipboardBlock {
    std::string text;
    size_t blockSize = 0;
};
std::optional<ClipboardBlock> clipboardBlock(UINT format);

// The rich document once the clipboard offers the whole message: the HTML Format, which the
// tool stores last, is there.
std::optional<ClipboardBlock> waitForRichDocument();

// The HTML Format read the way a program that pastes it reads it: by its offsets.
struct HtmlBlock {
    bool described = false;  // each offset where the description says
    std::string fragment;
};
HtmlBlock readHtmlBlock(const std::string& block);

// The bytes of the picture that a fragment carries inside it, as the PNG (or the JPEG) of a
// data: address; nothing when it carries none of that kind.
std::optional<std::string> pngInFragment(const std::string& fragment);
std::optional<std::string> jpegInFragment(const std::string& fragment);

// --- screen ---

// Pixels copied from the screen, row by row from the top, as 0x00RRGGBB.
struct ScreenArea {
    int width = 0;
    int height = 0;
    std::vector<DWORD> pixels;
};
ScreenArea captureScreen(const RECT& area);
// What draw(dc) paints into a 32-bit device-independent bitmap of that size, read the same way.
ScreenArea drawnArea(SIZE size, const std::function<void(HDC)>& draw);
bool showsOnly(const ScreenArea& area, DWORD colour);
// Some pixel is dark (text, not a background or a frame's light edge).
bool showsInk(const ScreenArea& area);

// The dialog background colour, as 0x00RRGGBB.
DWORD faceColour();

// A 24-bit BMP file of the area.
std::string bmpFileOf(const ScreenArea& area);

// --- message boxes ---

struct MessageBoxView {
    HWND dialog = nullptr;
    // As the ANSI calls give them, and every character.
    std::string title;
    std::string text;
    std::wstring wideTitle;
    std::wstring wideText;
    int buttonCount = 0;
};
// The message box (dialog) of a process, once it is shown.
std::optional<MessageBoxView> waitForMessageBox(DWORD processId);
bool hasMessageBox(DWORD processId);

// --- windows ---

// A message sent to a window of the tool and answered, however busy the tool is: it waits
// until the tool takes the message, within kWorkPatience, and never gives up early because the
// tool has not taken messages for a while. Nothing, with a test failure that says it timed
// out, when the tool did not answer in that time; the ANSI or the wide calls, which decide how
// a text the message carries crosses over.
enum class TextCalls { ansi, wide };
std::optional<DWORD_PTR> sendAndWait(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                     TextCalls calls = TextCalls::ansi);

// Posts the tool's read-out box a marker that it takes in its queue's order (a text limit of a
// billion characters or more, which no test comes near; each marker new) and waits, within
// kWorkPatience, until the box reports it: every message posted to the tool before it has been
// handled then. False when it was not.
bool postedMarkerTaken(HWND readOutBox, WPARAM& lastMarker);

// A window's rectangle in the client coordinates of its parent.
RECT placeInParent(HWND window);

// A window's text as the window itself gives it (WM_GETTEXT), also across processes: as the
// ANSI calls give it, or every character. Read through sendAndWait: a tool that does not answer
// fails the test, and the empty text comes back.
std::string windowText(HWND window);
std::wstring wideWindowText(HWND window);

// --- files ---

std::optional<std::string> readWholeFile(const std::string& path);
std::optional<std::string> readWholeFile(const std::wstring& path);
bool writeWholeFile(const std::string& path, const std::string& bytes);
bool fileExists(const std::string& path);

}  // namespace cp::e2e
