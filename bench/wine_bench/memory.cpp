// The memory a paste takes: the growth of the tool's peak working set over its idle one. A
// bitmap's against the bitmap's own bytes, a picture file's against the decoded picture's
// 32-bit pixels; for the tool's own share, what a program that only takes the same bitmap off
// the clipboard, or only decodes the same file, grows by is taken off first.
#include "bench/wine_bench/cases.h"
#include "bench/wine_bench/tool_actions.h"
#include "tests/support/clipboard.h"

namespace cp::bench {

namespace {

// The growth of the tool's peak working set over its idle working set during one paste of a
// picture it has never seen (fresh on the clipboard, fresh process), staged in stagedBytes.
double pastePeakGrowth(const BenchFolder& folder, size_t stagedBytes) {
    Started tool(folder.file(kTool));
    tool.waitUntilReady();
    Sleep(200);  // let start-up's own allocations settle
    const SIZE_T idle = memoryOf(tool.process()).WorkingSetSize;
    timePaste(tool, folder, stagedBytes);
    const SIZE_T peak = memoryOf(tool.process()).PeakWorkingSetSize;
    return peak > idle ? static_cast<double>(peak - idle) : 0.0;
}

// What a program that only takes the same bitmap off the clipboard grows by (its exit code,
// in KiB).
double clipboardTakerGrowth(const BenchFolder& folder) {
    const std::string taker = folder.file(kTaker);
    const test::LaunchedProcess process{SystemCodePageText(taker)};
    if (!process) fail("cannot start " + taker);
    const DWORD kibibytes = process.exitCode(kPatienceMs).value_or(0);
    if (kibibytes == 0) fail("the clipboard taker took no bitmap");
    return 1024.0 * kibibytes;
}

// What a program that only opens the same file with the same decoder grows by (its exit code,
// in KiB).
double pictureDecoderGrowth(const BenchFolder& folder, const PictureFile& file) {
    const test::LaunchedProcess process(
        wideFromSystemCodePage(SystemCodePageText(folder.file(kDecoder))),
        L"\"" + file.path + L"\"");
    if (!process) fail("cannot start the picture decoder");
    const DWORD kibibytes = process.exitCode(kPatienceMs).value_or(0);
    if (kibibytes == 0) fail("the picture decoder decoded nothing");
    return 1024.0 * kibibytes;
}

}  // namespace

void benchPasteMemory(const BenchFolder& folder, HWND owner, Size size, int runs,
                      std::vector<Row>& rows) {
    std::vector<double> growth, ownGrowth;
    for (int run = 0; run < runs; ++run) {
        putOnClipboard(owner, screenshotOf(size, 2));
        const double tool = pastePeakGrowth(folder, 54 + pixelBytes(size));
        growth.push_back(tool);
        ownGrowth.push_back(tool - clipboardTakerGrowth(folder));
    }
    const double bitmap = static_cast<double>(pixelBytes(size));
    rows.push_back(
        {"paste_peak_memory/" + sizeName(size), median(growth), "bytes", "goal ratio<=3"});
    rows.push_back({"paste_peak_memory_floor/" + sizeName(size), bitmap, "bytes", ""});
    // Less what Wine's clipboard keeps in any process that takes the bitmap (on Windows it
    // lives outside the process): the tool's own share, the box's bytes and one band.
    rows.push_back(
        {"paste_own_peak_memory/" + sizeName(size), median(ownGrowth), "bytes", "goal ratio<=1.1"});
    rows.push_back({"paste_own_peak_memory_floor/" + sizeName(size), bitmap, "bytes", ""});
}

// The tool's peak working set over its idle one during one paste of a picture file, against
// the decoded picture's 32-bit pixels.
void benchPasteFileMemory(const BenchFolder& folder, HWND owner, Size size, int runs,
                          std::vector<Row>& rows) {
    for (const PictureFile& file : writePictureFiles(folder, size)) {
        std::vector<double> growth, ownGrowth;
        for (int run = 0; run < runs; ++run) {
            if (!test::putFilesOnClipboard({file.path}, owner)) fail("cannot place the file");
            growth.push_back(pastePeakGrowth(folder, stagedBytesOf(size)));
            ownGrowth.push_back(growth.back() - pictureDecoderGrowth(folder, file));
        }
        const std::string name = sizeName(size) + "_" + file.kind;
        const double decoded = static_cast<double>(pixelBytes(size));
        rows.push_back(
            {"paste_file_peak_memory/" + name, median(growth), "bytes", "goal ratio<=1.5"});
        rows.push_back({"paste_file_peak_memory_floor/" + name, decoded, "bytes", ""});
        // Less what the decoder itself holds in any process that opens the file under Wine:
        // the tool's own share, the staged picture's bytes, the file's and one band.
        rows.push_back(
            {"paste_file_own_peak_memory/" + name, median(ownGrowth), "bytes", "goal ratio<=1.5"});
        rows.push_back({"paste_file_own_peak_memory_floor/" + name, decoded, "bytes", ""});
    }
}

}  // namespace cp::bench
