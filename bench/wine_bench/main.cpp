// CouponPaste.exe measured from outside, as a user meets it: how long it takes to start, to
// paste a screenshot or a picture file and to generate a message, how much memory a paste
// takes, and how the window answers while the largest picture it takes is prepared. Each case
// has a floor measured in the same run, in this process or in a minimal program, which the
// case's file names (cases.h lists them).
//
// Prints Google Benchmark's CSV (only the medians), which scripts/bench turns into its table.
#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "bench/wine_bench/bench_folder.h"
#include "bench/wine_bench/cases.h"
#include "bench/wine_bench/report.h"
#include "platform/scoped_handles.h"

// usage: wine_bench [RUNS [CASE...]], CASE one of start, paste, paste_file, memory, png,
// copied_png, photo, generate, staging, largest, fill, web_fill, page_fill, drop (all). web_fill
// needs the web servers beside it (tests/support/run_with_web_servers.sh).
int main(int argc, char** argv) {
    using namespace cp;
    using namespace cp::bench;
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    const auto wanted = [&](const char* name) {
        if (argc <= 2) return true;
        for (int i = 2; i < argc; ++i)
            if (std::strcmp(argv[i], name) == 0) return true;
        return false;
    };
    const BenchFolder folder;
    // The bench's clipboard owner: Wine lets a second program open a clipboard held for no
    // window.
    const win::Window owner(CreateWindowExA(0, "STATIC", "wine_bench", 0, 0, 0, 0, 0, HWND_MESSAGE,
                                            nullptr, nullptr, nullptr));
    std::vector<Row> rows;
    if (wanted("start")) benchStart(folder, runs, rows);
    if (wanted("paste")) {
        benchPaste(folder, owner.get(), {1920, 1080}, runs, rows);
        benchPaste(folder, owner.get(), {3840, 2160}, runs, rows);
    }
    if (wanted("memory")) benchPasteMemory(folder, owner.get(), {3840, 2160}, 3, rows);
    if (wanted("paste_file")) benchPasteFile(folder, owner.get(), {3840, 2160}, runs, rows);
    if (wanted("memory")) benchPasteFileMemory(folder, owner.get(), {3840, 2160}, 3, rows);
    if (wanted("png")) benchPng({3840, 2160}, runs, rows);
    if (wanted("copied_png")) benchCopiedPng(folder, owner.get(), runs, rows);
    if (wanted("photo")) benchPhoto(folder, owner.get(), runs, rows);
    if (wanted("generate")) benchGenerate(folder, owner.get(), runs, rows);
    if (wanted("staging")) benchStagingCheck(folder, {3840, 2160}, runs, rows);
    if (wanted("largest")) benchLargestPicture(folder, owner.get(), rows);
    if (wanted("fill")) benchFill(folder, owner.get(), runs, rows);
    if (wanted("web_fill")) benchWebFill(folder, owner.get(), runs, rows);
    if (wanted("page_fill")) benchPageFill(folder, owner.get(), runs, rows);
    if (wanted("drop")) benchDrop(folder, runs, rows);
    printCsv(rows);
    return 0;
}
