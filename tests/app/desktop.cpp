/*
 * Helpers the end-to-end tests use to watch the tool from outside its process: clipboard formats
 * and blocks, screen pixels, message boxes, window texts and files. A message box is found by
 * walking the top-level windows for a visible dialog-class window of the tool's process, then read
 * child by child; waitForMessageBox polls until both text and a button are there. Messages this
 * file sends to the tool's windows all go through sendAndWait, so windowText, wideWindowText and
 * postedMarkerTaken share its patience and its failure report. drawnArea is the one pixel reader:
 * captureScreen paints the screen into it, and showsOnly, showsInk and bmpFileOf read the
 * 0x00RRGGBB pixels it gives.
 */
#include "desktop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "platform/text_conversion.h"
#include "tests/support/html_format.h"
#include "tests/support/picture_files.h"
#include "waiting.h"

namespace cp::e2e {
namespace {

std::string className(HWND window) {
    // Zero-filled, so a failed call gives the empty name; the class names compared here ("#32770",
    // "Button", "Static") fit well within 64 bytes.
    char name[64] = {};
    GetClassNameA(window, name, sizeof name);
    return name;
}

DWORD processOf(HWND window) {
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    return process;
}

// Carried through EnumWindows' LPARAM; found stays null until a window matches.
struct MessageBoxSearch {
    DWORD processId;
    HWND found;
};

// "#32770" is the dialog class that message boxes use; returning FALSE stops the walk at the first
// match, and hidden windows are skipped.
BOOL CALLBACK considerMessageBox(HWND window, LPARAM context) {
    auto& search = *reinterpret_cast<MessageBoxSearch*>(context);
    if (processOf(window) == search.processId && IsWindowVisible(window) &&
        className(window) == "#32770") {
        search.found = window;
        return FALSE;
    }
    return TRUE;
}

HWND findMessageBox(DWORD processId) {
    MessageBoxSearch search{processId, nullptr};
    EnumWindows(considerMessageBox, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Counts every button. The text is taken from the first Static child whose text is not empty, so a
// Static holding only the icon does not stop the next one from being read.
BOOL CALLBACK readMessageBoxPart(HWND child, LPARAM context) {
    auto& view = *reinterpret_cast<MessageBoxView*>(context);
    const std::string kind = className(child);
    if (kind == "Button") ++view.buttonCount;
    if (kind == "Static" && view.text.empty()) {
        view.text = windowText(child);
        view.wideText = wideWindowText(child);
    }
    return TRUE;
}

MessageBoxView viewOf(HWND dialog) {
    MessageBoxView view;
    view.dialog = dialog;
    view.title = windowText(dialog);
    view.wideTitle = wideWindowText(dialog);
    EnumChildWindows(dialog, readMessageBoxPart, reinterpret_cast<LPARAM>(&view));
    return view;
}

// Lowest byte first: value 54 with 4 bytes appends 0x36 0x00 0x00 0x00.
void appendLittleEndian(std::string& out, unsigned long value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

}  // namespace

// Registering a name that is already registered returns the same number, so these can be called as
// often as needed.
UINT unicodeRichFormat() {
    return RegisterClipboardFormatA("QQ_Unicode_RichEdit_Format");
}

UINT htmlFormat() {
    return RegisterClipboardFormatA("HTML Format");
}

UINT richFormat() {
    return RegisterClipboardFormatA("QQ_RichEdit_Format");
}

// An empty block is taken as the format being absent. For a block "ab\0\0", text is "ab" and
// blockSize is 4.
std::optional<ClipboardBlock> clipboardBlock(UINT format) {
    const ByteBlock block = test::clipboardBlock(format);
    if (block.empty()) return std::nullopt;
    return ClipboardBlock{std::string(block.begin(), std::find(block.begin(), block.end(), 0)),
                          block.size()};
}

// Watched without opening the clipboard: a test holding it open while the tool stores the
// message would make the tool's publish fail, as another program holding it does.
std::optional<ClipboardBlock> waitForRichDocument() {
    // Nothing when both formats do not appear within eventually's patience.
    if (!eventually([] {
            return IsClipboardFormatAvailable(richFormat()) &&
                   IsClipboardFormatAvailable(htmlFormat());
        })) {
        return std::nullopt;
    }
    return clipboardBlock(richFormat());
}

HtmlBlock readHtmlBlock(const std::string& block) {
    HtmlBlock read;
    const test::HtmlDescription d = test::readHtmlDescription(block);
    const std::string fragmentOpen = "<!--StartFragment-->";
    const std::string fragmentClose = "<!--EndFragment-->";
    // Every offset must hold: StartHTML at "<html><body>", EndHTML at the block's very end,
    // StartFragment just after the open marker, EndFragment between it and EndHTML and at the
    // close marker.
    read.described =
        d.readable && block.compare(d.startHtml, 12, "<html><body>") == 0 &&
        d.endHtml == block.size() && d.startFragment >= d.startHtml + fragmentOpen.size() &&
        block.compare(d.startFragment - fragmentOpen.size(), fragmentOpen.size(), fragmentOpen) ==
            0 &&
        d.endFragment >= d.startFragment && d.endFragment <= d.endHtml &&
        block.compare(d.endFragment, fragmentClose.size(), fragmentClose) == 0;
    if (read.described) {
        read.fragment = block.substr(d.startFragment, d.endFragment - d.startFragment);
    }
    return read;
}

namespace {

// The picture must open the fragment; its base64 runs to the next double quote, and nothing comes
// back when there is none.
std::optional<std::string> pictureInFragment(const std::string& fragment, const char* type) {
    const std::string open = std::string("<img src=\"data:") + type + ";base64,";
    if (fragment.compare(0, open.size(), open) != 0) return std::nullopt;
    const size_t end = fragment.find('"', open.size());
    if (end == std::string::npos) return std::nullopt;
    return test::fromBase64(fragment.substr(open.size(), end - open.size()));
}

}  // namespace

std::optional<std::string> pngInFragment(const std::string& fragment) {
    return pictureInFragment(fragment, "image/png");
}

std::optional<std::string> jpegInFragment(const std::string& fragment) {
    return pictureInFragment(fragment, "image/jpeg");
}

ScreenArea drawnArea(SIZE size, const std::function<void(HDC)>& draw) {
    ScreenArea result;
    result.width = size.cx;
    result.height = size.cy;
    // A zero or negative size leaves pixels empty, so showsOnly reports false for it.
    if (result.width <= 0 || result.height <= 0) return result;

    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = result.width;
    // A negative height makes a top-down DIB, so pixels[y * width + x] is row y from the top.
    info.bmiHeader.biHeight = -result.height;  // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;

    win::WindowDc screen(nullptr);
    void* bits = nullptr;
    win::GdiObject dib(CreateDIBSection(screen.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    win::MemoryDc memory(CreateCompatibleDC(screen.get()));
    if (!dib || !memory || !bits) return result;
    {
        win::SelectedObject selected(memory.get(), dib.get());
        draw(memory.get());
        // Drawing may be batched; the flush makes sure it has reached the bits before they are
        // read.
        GdiFlush();
    }
    const DWORD* pixels = static_cast<const DWORD*>(bits);
    result.pixels.assign(pixels, pixels + static_cast<size_t>(result.width) * result.height);
    // The top byte is cleared so pixels compare as 0x00RRGGBB whatever the drawing left there.
    for (DWORD& pixel : result.pixels) pixel &= 0x00FFFFFF;
    return result;
}

ScreenArea captureScreen(const RECT& area) {
    const SIZE size = {area.right - area.left, area.bottom - area.top};
    win::WindowDc screen(nullptr);
    return drawnArea(size, [&](HDC dc) {
        BitBlt(dc, 0, 0, size.cx, size.cy, screen.get(), area.left, area.top, SRCCOPY);
    });
}

// False for an empty area, so a failed capture never counts as a plain background.
bool showsOnly(const ScreenArea& area, DWORD colour) {
    return !area.pixels.empty() && std::all_of(area.pixels.begin(), area.pixels.end(),
                                               [colour](DWORD pixel) { return pixel == colour; });
}

bool showsInk(const ScreenArea& area) {
    return std::any_of(area.pixels.begin(), area.pixels.end(), [](DWORD pixel) {
        // Dark means each channel below 0x80: 0x00404040 counts, 0x00C0C0C0 and 0x00FF0000 do not.
        return ((pixel >> 16) & 0xFF) < 0x80 && ((pixel >> 8) & 0xFF) < 0x80 &&
               (pixel & 0xFF) < 0x80;
    });
}

DWORD faceColour() {
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    // COLORREF is 0x00BBGGRR; the channels are reordered to match ScreenArea's pixels.
    return (static_cast<DWORD>(GetRValue(face)) << 16) |
           (static_cast<DWORD>(GetGValue(face)) << 8) | GetBValue(face);
}

std::string bmpFileOf(const ScreenArea& area) {
    // Rows are padded to 4 bytes: width 5 gives 15 bytes, stride 16.
    const unsigned long stride = (static_cast<unsigned long>(area.width) * 3 + 3) & ~3ul;
    const unsigned long imageSize = stride * static_cast<unsigned long>(area.height);
    std::string file = "BM";
    // 54 is the 14-byte file header plus the 40-byte info header.
    appendLittleEndian(file, 54 + imageSize, 4);
    appendLittleEndian(file, 0, 4);
    appendLittleEndian(file, 54, 4);
    appendLittleEndian(file, 40, 4);
    appendLittleEndian(file, static_cast<unsigned long>(area.width), 4);
    appendLittleEndian(file, static_cast<unsigned long>(area.height), 4);
    appendLittleEndian(file, 1, 2);
    appendLittleEndian(file, 24, 2);
    // Compression, image size, both resolutions and both colour counts, all zero.
    appendLittleEndian(file, 0, 24);
    // A positive height means bottom-up rows, so the last screen row is written first.
    for (int y = area.height - 1; y >= 0; --y) {
        std::string row;
        for (int x = 0; x < area.width; ++x) {
            // The three low bytes of 0x00RRGGBB, lowest first, are blue, green, red: BMP's own
            // order.
            appendLittleEndian(row, area.pixels[static_cast<size_t>(y) * area.width + x], 3);
        }
        row.resize(stride, '\0');
        file += row;
    }
    return file;
}

std::optional<MessageBoxView> waitForMessageBox(DWORD processId) {
    HWND dialog = nullptr;
    if (!eventually([&] { return (dialog = findMessageBox(processId)) != nullptr; })) {
        return std::nullopt;
    }
    // The box's text is set while it is being built; wait until the box is complete.
    MessageBoxView view;
    // This wait's result is not checked: the last view read comes back even if still incomplete.
    eventually([&] {
        view = viewOf(dialog);
        return !view.text.empty() && view.buttonCount > 0;
    });
    return view;
}

// Looks once, without waiting.
bool hasMessageBox(DWORD processId) {
    return findMessageBox(processId) != nullptr;
}

RECT placeInParent(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    // The rectangle's two corners are mapped as two POINTs.
    MapWindowPoints(HWND_DESKTOP, GetParent(window), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

std::optional<DWORD_PTR> sendAndWait(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                     TextCalls calls) {
    // SMTO_ABORTIFHUNG would give up at once on a tool that has not taken a message for five
    // seconds, busy with a megabyte of text: a write would be skipped, a read come back empty.
    const auto patience = static_cast<UINT>(kWorkPatience.count());
    DWORD_PTR answer = 0;
    const LRESULT sent =
        calls == TextCalls::wide
            ? SendMessageTimeoutW(window, message, wParam, lParam, SMTO_NORMAL, patience, &answer)
            : SendMessageTimeoutA(window, message, wParam, lParam, SMTO_NORMAL, patience, &answer);
    // On a timeout the failure is non-fatal, so the test goes on with nothing.
    if (sent) return answer;
    ADD_FAILURE() << "the tool did not answer message 0x" << std::hex << message << std::dec
                  << " within " << kWorkPatience.count() / 1000 << " s (error " << GetLastError()
                  << ")";
    return std::nullopt;
}

std::string windowText(HWND window) {
    const std::optional<DWORD_PTR> length = sendAndWait(window, WM_GETTEXTLENGTH, 0, 0);
    if (!length) return std::string();
    // Across processes the length may count characters, not bytes: leave room for both.
    std::string text(2 * *length + 2, '\0');
    if (!sendAndWait(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(&text[0]))) {
        return std::string();
    }
    // The buffer is larger than the text; cut at the first zero.
    text.resize(std::strlen(text.c_str()));
    return text;
}

std::wstring wideWindowText(HWND window) {
    const std::optional<DWORD_PTR> length =
        sendAndWait(window, WM_GETTEXTLENGTH, 0, 0, TextCalls::wide);
    if (!length) return std::wstring();
    std::wstring text(*length + 1, L'\0');
    const std::optional<DWORD_PTR> copied = sendAndWait(
        window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(&text[0]), TextCalls::wide);
    if (!copied) return std::wstring();
    // Clamped to the reported length so trailing zeros are never kept.
    text.resize(std::min<size_t>(*copied, *length));
    return text;
}

std::optional<std::string> readWholeFile(const std::string& path) {
    // The narrow path is read in the system code page and widened, so both overloads open through
    // CreateFileW.
    return readWholeFile(wideFromSystemCodePage(SystemCodePageText(path)));
}

std::optional<std::string> readWholeFile(const std::wstring& path) {
    // Sharing every access lets the file be read while the tool still has it open for writing or
    // deleting.
    win::File file(CreateFileW(path.c_str(), GENERIC_READ,
                               FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                               OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return std::nullopt;
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file.get(), &size)) return std::nullopt;
    std::string bytes(static_cast<size_t>(size.QuadPart), '\0');
    DWORD read = 0;
    // An empty file comes back as an empty string without a read.
    if (!bytes.empty() &&
        (!ReadFile(file.get(), &bytes[0], static_cast<DWORD>(bytes.size()), &read, nullptr) ||
         read != bytes.size())) {
        return std::nullopt;
    }
    return bytes;
}

bool writeWholeFile(const std::string& path, const std::string& bytes) {
    // CREATE_ALWAYS empties an existing file; empty bytes leave an empty file.
    win::File file(CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                               FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return false;
    DWORD written = 0;
    return bytes.empty() || (WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()),
                                       &written, nullptr) &&
                             written == bytes.size());
}

bool fileExists(const std::string& path) {
    // Any attributes count, so a directory also exists here.
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool postedMarkerTaken(HWND readOutBox, WPARAM& lastMarker) {
    constexpr WPARAM kFirstMarker = 0x40000000;
    // The counter goes up even when the post fails; with lastMarker 0 the first marker is
    // 0x40000001.
    const WPARAM marker = kFirstMarker + ++lastMarker;
    if (!readOutBox || !PostMessageA(readOutBox, EM_SETLIMITTEXT, marker, 0)) return false;
    bool reached = false;
    bool answered = true;
    eventually(
        [&] {
            // Sent, not posted: the answer comes only once the box has handled the marker posted
            // before it.
            const std::optional<DWORD_PTR> limit = sendAndWait(readOutBox, EM_GETLIMITTEXT, 0, 0);
            answered = limit.has_value();
            reached = answered && *limit == marker;
            // Stops early when the box does not answer, with reached false.
            return reached || !answered;
        },
        kWorkPatience);
    return reached;
}

}  // namespace cp::e2e
