/*
 * Drives the tool's window from outside, as a user would: it puts bitmaps and text on the
 * clipboard, fills the form's edit boxes, and presses buttons. Each wait is bounded by a deadline
 * of kPatienceMs. timePaste presses the paste button and polls until the staged BMP is written
 * whole. pressGenerateAndWait presses generate and waits until the clipboard offers HTML Format,
 * and on failure it reports what the tool's boxes show. windowScreenshot starts its own tool,
 * generates, and tiles the window's pixels from the screen into a bitmap of the requested size.
 */
#include "bench/wine_bench/tool_actions.h"

namespace cp::bench {

void putOnClipboard(HWND owner, win::GdiObject bitmap) {
    if (!test::putBitmapOnClipboard(std::move(bitmap), owner)) fail("cannot place the bitmap");
}

void putTextOnClipboard(HWND owner, const std::string& text) {
    if (!test::putTextOnClipboard(text, owner)) fail("cannot place the text");
}

Nanos timePaste(const Started& tool, const BenchFolder& folder, size_t stagedBytes) {
    const HWND button = controlOf(tool.window(), ControlId::分组框1, ControlId::按钮3);
    const std::string staged = folder.file("待发图片.bmp");
    DeleteFileA(staged.c_str());  // a new file each time, as for the floor
    // The deadline is set before timing starts, so every poll inside the timed block is held to
    // the same limit.
    const auto deadline = Clock::now() + std::chrono::milliseconds(kPatienceMs);
    const Nanos time = timed([&] {
        press(button);
        // Polls every millisecond until the file has stagedBytes. The wait for the paint
        // afterwards is not counted in the time.
        while (!isWrittenWhole(staged, stagedBytes)) {
            if (Clock::now() > deadline) fail("a paste did not stage the whole picture");
            Sleep(1);
        }
    });
    if (!waitUntilPainted(tool.window())) fail("the picture was never shown");
    return time;
}

std::string copyTextOf(size_t length) {
    const std::string line = "天冷了，盖上就不想起床！领券立减90元，手慢无。Soft & warm.\r\n";
    std::string text;
    text.reserve(length);
    while (text.size() + line.size() <= length) text += line;
    text.append(length - text.size(), '.');  // whole lines, no character cut in half
    return text;
}

HWND formBox(HWND mainWindow, ControlId id) {
    return controlOf(mainWindow, ControlId::分组框2, id);
}

// Fills the seven edit boxes of the second group box, with the copy text going into the seventh.
void fillForm(HWND mainWindow, const Form& form, const std::string& copyText) {
    setText(formBox(mainWindow, ControlId::编辑框1), form.title);
    setText(formBox(mainWindow, ControlId::编辑框2), form.originalPrice);
    setText(formBox(mainWindow, ControlId::编辑框3), form.couponPrice);
    setText(formBox(mainWindow, ControlId::编辑框4), form.couponLink);
    setText(formBox(mainWindow, ControlId::编辑框5), form.orderLink);
    setText(formBox(mainWindow, ControlId::编辑框6), form.comboLink);
    setText(formBox(mainWindow, ControlId::编辑框7), copyText);
}

test::ClipboardBlocks formatsOnClipboard() {
    test::ClipboardBlocks formats;
    for (UINT format : test::clipboardFormats()) {
        const ByteBlock block = test::clipboardBlock(format);
        // Each format's block is cut at its first zero byte, so the terminator and anything after
        // it are dropped.
        formats.emplace_back(format,
                             std::string(block.begin(), std::find(block.begin(), block.end(), 0)));
    }
    return formats;
}

bool publishedWithin(test::ClipboardListener& clipboard, DWORD patienceMs) {
    const UINT html = RegisterClipboardFormatA("HTML Format");
    const auto deadline = Clock::now() + std::chrono::milliseconds(patienceMs);
    for (;;) {
        // The change count is read before the format is checked. A change that lands between the
        // check and the wait still satisfies waitForChanges(seen + 1), so the wait does not run
        // out the deadline.
        const int seen = clipboard.changes();
        if (IsClipboardFormatAvailable(html)) return true;
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        // Gives up when the deadline has passed or no further clipboard change arrives in the time
        // left.
        if (left.count() <= 0 ||
            !clipboard.waitForChanges(seen + 1, static_cast<DWORD>(left.count()))) {
            return false;
        }
    }
}

void pressGenerateAndWait(HWND button, test::ClipboardListener& clipboard) {
    press(button);
    if (publishedWithin(clipboard, kPatienceMs)) return;
    const HWND tool = GetAncestor(button, GA_ROOT);
    fail("a generate published nothing; the read-out box shows \"" +
         textOf(controlOf(tool, ControlId::分组框3, ControlId::编辑框9)).substr(0, 200) +
         "\", the picture box \"" +
         textOf(controlOf(tool, ControlId::分组框1, ControlId::图片框1)) + "\", a notice \"" +
         noticeOf(tool) + "\"");
}

win::GdiObject windowScreenshot(const BenchFolder& folder, Size size) {
    Started tool(folder.file(kTool));
    tool.waitUntilReady();
    // Starts a separate tool and generates with the everyday form and 400 bytes of copy text, so
    // the window shows a filled result when it is captured.
    fillForm(tool.window(), kEverydayForm, copyTextOf(400));
    press(controlOf(tool.window(), ControlId::分组框2, ControlId::按钮1));
    if (!waitUntilPainted(tool.window())) fail("the window was never painted");
    RECT area{};
    GetWindowRect(tool.window(), &area);
    const win::WindowDc screen(nullptr);
    win::GdiObject tiled(CreateCompatibleBitmap(screen.get(), size.width, size.height));
    const win::MemoryDc target(CreateCompatibleDC(screen.get()));
    const win::SelectedObject selected(target.get(), tiled.get());
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    // Copies the window's screen rectangle across the bitmap in a grid. Tiles at the right and
    // bottom edges are clipped: a 1000-pixel-wide window fills 3840 pixels in four columns, the
    // last showing 840 pixels.
    for (int y = 0; y < size.height; y += height) {
        for (int x = 0; x < size.width; x += width) {
            BitBlt(target.get(), x, y, width, height, screen.get(), area.left, area.top, SRCCOPY);
        }
    }
    return tiled;
}

}  // namespace cp::bench
