// A pasted screenshot, from the press of the paste button until the staging file holds it,
// against one BitBlt of the same bitmap into a DIB section, one copy of the bytes and one write
// of them to a file.
#include <cstring>
#include <memory>

#include "bench/wine_bench/cases.h"
#include "bench/wine_bench/tool_actions.h"

namespace cp::bench {

namespace {

// The least work a paste needs: the bitmap drawn into a DIB section, its bytes copied out
// into a block of their own, and written to a file.
void pasteFloor(HBITMAP bitmap, Size size, const std::string& path) {
    const win::MemoryDc source(CreateCompatibleDC(nullptr));
    const win::SelectedObject selected(source.get(), bitmap);
    const BITMAPINFO info = dibInfo32(size);
    void* bits = nullptr;
    const win::GdiObject section(
        CreateDIBSection(source.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    const win::MemoryDc target(CreateCompatibleDC(source.get()));
    const win::SelectedObject drawnInto(target.get(), section.get());
    if (!bits || !BitBlt(target.get(), 0, 0, size.width, size.height, source.get(), 0, 0, SRCCOPY))
        fail("the floor's BitBlt failed");
    GdiFlush();
    const size_t length = pixelBytes(size);
    std::unique_ptr<unsigned char[]> copy(new unsigned char[length]);
    std::memcpy(copy.get(), bits, length);
    writeFloorFile(path, copy.get(), length);
}

}  // namespace

void benchPaste(const BenchFolder& folder, HWND owner, Size size, int runs,
                std::vector<Row>& rows) {
    Started tool(folder.file(kTool));
    tool.waitUntilReady();
    putOnClipboard(owner, screenshotOf(size, 1));
    const win::GdiObject same = screenshotOf(size, 1);
    const auto bitmap = static_cast<HBITMAP>(same.get());
    const std::string floorFile = folder.file("floor.bmp");
    timePaste(tool, folder,
              54 + pixelBytes(size));  // warm-up: the clipboard's copy reaches the tool
    pasteFloor(bitmap, size, floorFile);
    std::vector<double> times, floor;
    for (int run = 0; run < runs; ++run) {
        // Each in turn first: the disk's write-back of the last file hits both alike.
        if (run % 2) times.push_back(timePaste(tool, folder, 54 + pixelBytes(size)));
        DeleteFileA(floorFile.c_str());
        floor.push_back(timed([&] { pasteFloor(bitmap, size, floorFile); }));
        if (!(run % 2)) times.push_back(timePaste(tool, folder, 54 + pixelBytes(size)));
    }
    rows.push_back({"paste/" + sizeName(size), median(times), "ns", "goal ratio<=1.5"});
    rows.push_back({"paste_floor/" + sizeName(size), median(floor), "ns", ""});
}

}  // namespace cp::bench
