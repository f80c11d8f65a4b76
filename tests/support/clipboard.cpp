/*
 * Uses the clipboard as another desktop program does, for tests to put blocks there and read them
 * back. Every access goes through withOpenClipboard, which retries opening for a while and closes
 * the clipboard once the action returns. Writers empty the clipboard before placing anything. A
 * handle's ownership passes to the clipboard only after SetClipboardData succeeds, and the local
 * holder is released only then. ClipboardListener counts WM_CLIPBOARDUPDATE messages on a hidden
 * message-only window. Those messages arrive only while the thread that built it pumps or waits
 * for them.
 */
#include "tests/support/clipboard.h"

#include <shlobj.h>

#include <algorithm>
#include <chrono>
#include <cstring>

#include "platform/text_conversion.h"
#include "tests/support/data_object.h"
#include "tests/support/html_format.h"

namespace cp::test {
namespace {

// How long withOpenClipboard keeps trying before it gives up.
constexpr auto kPatience = std::chrono::seconds(10);

}  // namespace

bool withOpenClipboard(const std::function<void()>& action, HWND owner) {
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    for (;;) {
        {
            // The guard lives only for one attempt, so the clipboard is closed as soon as action
            // returns, and it is not held while sleeping.
            const win::OpenClipboardGuard clipboard(owner);
            if (clipboard.isOpen()) {
                action();
                return true;
            }
        }
        if (std::chrono::steady_clock::now() >= deadline) return false;
        // Polls every 10 ms, so about a thousand attempts fit in the ten seconds.
        Sleep(10);
    }
}

std::vector<UINT> clipboardFormats() {
    std::vector<UINT> formats;
    // When the clipboard cannot be opened, the action never runs and the list comes back empty.
    withOpenClipboard([&] {
        // EnumClipboardFormats(0) gives the first format, each later call the one after the format
        // passed, and 0 ends the list.
        for (UINT format = EnumClipboardFormats(0); format != 0;
             format = EnumClipboardFormats(format)) {
            formats.push_back(format);
        }
    });
    return formats;
}

std::vector<UINT> offeredFormats() {
    std::vector<UINT> formats = clipboardFormats();
    // Erase-remove: the kept formats keep their clipboard order, so tests can compare whole lists.
    formats.erase(std::remove_if(formats.begin(), formats.end(),
                                 [](UINT format) {
                                     return format == CF_TEXT || format == CF_OEMTEXT ||
                                            format == CF_LOCALE;
                                 }),
                  formats.end());
    return formats;
}

std::vector<UINT> messageFormats() {
    // Registering an existing name returns the same number each time, so these compare equal to
    // what the tool registered.
    return {RegisterClipboardFormatA("QQ_Unicode_RichEdit_Format"),
            RegisterClipboardFormatA("QQ_RichEdit_Format"), RegisterClipboardFormatA("HTML Format"),
            CF_UNICODETEXT};
}

bool placeOnClipboard(UINT format, HANDLE handle, HWND owner) {
    bool placed = false;
    withOpenClipboard(
        [&] { placed = EmptyClipboard() && SetClipboardData(format, handle) != nullptr; }, owner);
    return placed;
}

ByteBlock clipboardBlock(UINT format) {
    ByteBlock bytes;
    withOpenClipboard([&] {
        const HANDLE block = GetClipboardData(format);
        if (!block) return;
        const win::GlobalLockGuard lock(block);
        if (!lock.data()) return;
        const auto* data = static_cast<const unsigned char*>(lock.data());
        // GlobalSize may exceed what was written, so trailing bytes past the data can appear.
        bytes.assign(data, data + GlobalSize(block));
    });
    return bytes;
}

bool putOnClipboard(const ClipboardBlocks& blocks, HWND owner) {
    bool placed = false;
    const bool opened = withOpenClipboard(
        [&] {
            if (!EmptyClipboard()) return;
            for (const auto& [format, bytes] : blocks) {
                // One byte more than the text holds, for the zero that c_str supplies and memcpy
                // copies.
                win::GlobalBlock block(GlobalAlloc(GMEM_MOVEABLE, bytes.size() + 1));
                // Any failure returns with placed still false; formats set earlier in this loop
                // stay on the clipboard.
                if (!block) return;
                {
                    const win::GlobalLockGuard lock(block.get());
                    if (!lock.data()) return;
                    std::memcpy(lock.data(), bytes.c_str(), bytes.size() + 1);
                }
                if (!SetClipboardData(format, block.get())) return;
                // Only after SetClipboardData succeeds is the memory the clipboard's, so release
                // stops GlobalBlock from freeing it.
                block.release();
            }
            placed = true;
        },
        owner);
    // Both are needed: opened alone means the action ran but may have stopped early.
    return opened && placed;
}

bool putOnClipboard(UINT format, const std::string& bytes, HWND owner) {
    return putOnClipboard({{format, bytes}}, owner);
}

bool putTextOnClipboard(const std::string& text, HWND owner) {
    return putOnClipboard(CF_TEXT, text, owner);
}

bool putUnicodeTextOnClipboard(const std::wstring& text, HWND owner) {
    // UTF-16 code units, little-endian, and a zero unit: putOnClipboard adds one zero byte.
    std::string bytes(reinterpret_cast<const char*>(text.c_str()), 2 * text.size());
    // For L"ab" this gives 4 bytes and a zero, and putOnClipboard adds a second zero, closing a
    // whole zero unit in 6 bytes.
    bytes.push_back('\0');
    return putOnClipboard(CF_UNICODETEXT, bytes, owner);
}

bool putCardOnClipboard(const std::string& text, const std::string& fragment) {
    // The text comes in as UTF-8 and goes out as UTF-16 with its zero unit counted, e.g. "ab" as 6
    // bytes, then one more zero byte from putOnClipboard.
    const std::wstring wide = wideFromUtf8(Utf8Text(text));
    return putOnClipboard({{CF_UNICODETEXT, std::string(reinterpret_cast<const char*>(wide.c_str()),
                                                        (wide.size() + 1) * sizeof(wchar_t))},
                           {registeredFormat(L"HTML Format"), browserHtmlBlock(fragment)}});
}

win::GlobalBlock fileList(const std::vector<std::wstring>& paths) {
    // A DROPFILES header, then each path and its zero, then one more zero.
    std::wstring list;
    for (const std::wstring& path : paths) list += path + L'\0';
    list += L'\0';
    DROPFILES header{};
    // pFiles is the list's offset from the block's start, right after the header; fWide marks the
    // paths as wide.
    header.pFiles = sizeof header;
    header.fWide = TRUE;
    // For {L"C:\\a"} the list is C:\a, a zero and a zero: 6 units, so size is the header plus 12
    // bytes.
    const size_t size = sizeof header + list.size() * sizeof(wchar_t);
    win::GlobalBlock block(GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size));
    if (!block) return {};
    const win::GlobalLockGuard lock(block.get());
    if (!lock.data()) return {};
    std::memcpy(lock.data(), &header, sizeof header);
    std::memcpy(static_cast<char*>(lock.data()) + sizeof header, list.data(),
                list.size() * sizeof(wchar_t));
    return block;
}

bool putFilesOnClipboard(const std::vector<std::wstring>& paths, HWND owner) {
    win::GlobalBlock block = fileList(paths);
    // The block is released only once placed, since the clipboard then owns it; on failure it
    // stays here to be freed.
    if (!block || !placeOnClipboard(CF_HDROP, block.get(), owner)) return false;
    block.release();
    return true;
}

bool putBitmapOnClipboard(win::GdiObject bitmap, HWND owner) {
    if (!placeOnClipboard(CF_BITMAP, bitmap.get(), owner)) return false;
    // Released only after placement succeeded, as the clipboard now owns the bitmap.
    bitmap.release();
    return true;
}

// A message-only window of the built-in STATIC class: never shown and needing no class
// registration, it exists only to receive clipboard notices.
ClipboardListener::ClipboardListener()
    : window_(CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr,
                              nullptr)) {
    // False when the window or the registration failed; the destructor removes only a listener
    // that was added.
    listening_ = window_ && AddClipboardFormatListener(window_.get());
}

ClipboardListener::~ClipboardListener() {
    if (listening_) RemoveClipboardFormatListener(window_.get());
}

// Drains only WM_CLIPBOARDUPDATE for this window, leaving other messages queued; the count
// accumulates across calls.
int ClipboardListener::changes() {
    MSG message;
    while (
        PeekMessageW(&message, window_.get(), WM_CLIPBOARDUPDATE, WM_CLIPBOARDUPDATE, PM_REMOVE)) {
        ++changes_;
    }
    return changes_;
}

bool ClipboardListener::waitForChanges(int count, DWORD ms) {
    const ULONGLONG deadline = GetTickCount64() + ms;
    while (changes() < count) {
        const ULONGLONG now = GetTickCount64();
        if (now >= deadline) return false;
        // With no handles this sleeps until a message is posted or sent to the thread or the time
        // left runs out, then the loop counts again.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(deadline - now),
                                  QS_POSTMESSAGE | QS_SENDMESSAGE);
    }
    return true;
}

}  // namespace cp::test
