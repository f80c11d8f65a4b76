// The start: from CreateProcess to the window shown with its first paint done, against the
// minimal window program (bench/minimal_window.cpp), and against a window of the same 25
// controls made of standard controls only (bench/form_window.cpp).
#include <memory>

#include "bench/wine_bench/cases.h"
#include "bench/wine_bench/other_windows.h"

namespace cp::bench {

namespace {

Nanos timeStart(const BenchFolder& folder, const char* program) {
    std::unique_ptr<Started> started;
    const Nanos time = timed([&] {
        started = std::make_unique<Started>(folder.file(program));
        started->waitUntilReady();
    });
    started->close();
    return time;
}

}  // namespace

void benchStart(const BenchFolder& folder, int runs, std::vector<Row>& rows) {
    const char* programs[] = {kTool, kMinimal, kForm};
    for (const char* program : programs) timeStart(folder, program);  // warm-up: the caches
    std::vector<double> times[3];
    for (int run = 0; run < runs; ++run) {
        // Interleaved, each in turn first, so a drift of the machine hits all three.
        for (int i = 0; i < 3; ++i) {
            const int which = (run + i) % 3;
            times[which].push_back(timeStart(folder, programs[which]));
        }
    }
    const double tool = median(times[0]);
    rows.push_back({"start", tool, "ns", "goal ratio<=1.3"});
    rows.push_back({"start_floor", median(times[1]), "ns", ""});
    // The same form of standard controls: what the window system alone needs for it.
    rows.push_back({"start/against_the_same_form", tool, "ns", "goal ratio<=1.3"});
    rows.push_back({"start_floor/against_the_same_form", median(times[2]), "ns", ""});
}

}  // namespace cp::bench
