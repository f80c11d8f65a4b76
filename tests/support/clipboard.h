// The clipboard as another program on the desktop uses it: what the tests and the benchmarks
// put there and read back. Texts are bytes in the ANSI code page (GBK).
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/text/bytes.h"
#include "platform/scoped_handles.h"

namespace cp::test {

// Runs action while the clipboard is open for owner; false when it could not be opened.
// Retries for up to ten seconds, since another program may hold it for a moment. Under Wine
// a second program can open a clipboard held for no window: a holder that must keep others
// out passes a window of its own.
bool withOpenClipboard(const std::function<void()>& action, HWND owner = nullptr);

// The formats on offer, in the clipboard's order.
std::vector<UINT> clipboardFormats();
// The same without the text formats Windows makes from CF_UNICODETEXT for programs that ask for
// them (CF_TEXT, CF_OEMTEXT, CF_LOCALE): the formats a program placed.
std::vector<UINT> offeredFormats();
// The formats of a generated message, in their order: the QQ document in UTF-8 and in GBK, the
// HTML, the plain text.
std::vector<UINT> messageFormats();

// The whole global block stored under format (GlobalSize bytes, which may be rounded up);
// empty when the format is not there.
ByteBlock clipboardBlock(UINT format);

// Replaces the clipboard's content with handle under format; once this returns true, the
// handle is the clipboard's.
bool placeOnClipboard(UINT format, HANDLE handle, HWND owner = nullptr);

// Replaces the clipboard's content with one block of each format, in this order, in one open:
// the bytes and a zero byte, as the tool offers its message. False when the clipboard could not
// be opened or a block not placed.
using ClipboardBlocks = std::vector<std::pair<UINT, std::string>>;
bool putOnClipboard(const ClipboardBlocks& blocks, HWND owner = nullptr);
// The same with one block.
bool putOnClipboard(UINT format, const std::string& bytes, HWND owner = nullptr);

// Replaces the clipboard's content with text as CF_TEXT.
bool putTextOnClipboard(const std::string& text, HWND owner = nullptr);
// Replaces the clipboard's content with text as CF_UNICODETEXT, as programs copy text.
bool putUnicodeTextOnClipboard(const std::wstring& text, HWND owner = nullptr);
// A card copied from a page, as a browser copies it: its plain text (UTF-8 here, CF_UNICODETEXT
// there) and the piece of the page as "HTML Format".
bool putCardOnClipboard(const std::string& text, const std::string& fragment);

// A list of files as Explorer hands it over (DROPFILES, wide paths): the clipboard's CF_HDROP,
// or a drop's. Empty when memory is short.
win::GlobalBlock fileList(const std::vector<std::wstring>& paths);

// Replaces the clipboard's content with a list of files (CF_HDROP), as Explorer copies files.
bool putFilesOnClipboard(const std::vector<std::wstring>& paths, HWND owner = nullptr);

// Replaces the clipboard's content with the bitmap, which then belongs to the clipboard.
bool putBitmapOnClipboard(win::GdiObject bitmap, HWND owner = nullptr);

// The changes of the clipboard from now on, as Windows tells a window that listens for them:
// one for each time a program closed the clipboard after changing it. Messages of the thread
// that made it.
class ClipboardListener {
  public:
    ClipboardListener();
    ~ClipboardListener();
    ClipboardListener(const ClipboardListener&) = delete;
    ClipboardListener& operator=(const ClipboardListener&) = delete;

    bool listening() const { return listening_; }
    // The changes told so far.
    int changes();
    // Waits until the changes told reach count, within ms; false when they did not.
    bool waitForChanges(int count, DWORD ms);

  private:
    win::Window window_;
    bool listening_ = false;
    int changes_ = 0;
};

}  // namespace cp::test
