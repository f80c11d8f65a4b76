/*
 * Builds the results a download ends with and waits on an event in slices, so that a Deadline and
 * a WorkWatch are both checked between slices.
 */
#include "platform/picture/download_wait.h"

#include <algorithm>

namespace cp {

namespace {

// How often the watch is asked while the network is waited for.
constexpr DWORD kWatchEveryMs = 100;

}  // namespace

Download failedDownload(DownloadProblem problem) {
    Download download;
    download.problem = problem;
    return download;
}

Download stoppedDownload() {
    Download download;
    download.stopped = true;
    return download;
}

DWORD Deadline::left() const {
    const ULONGLONG now = GetTickCount64();
    // Checking now against end_ first keeps the unsigned subtraction from wrapping, and a longer
    // span is cut to MAXDWORD because a wait takes a DWORD; 0 means the limit is reached.
    return now >= end_ ? 0 : static_cast<DWORD>(std::min<ULONGLONG>(end_ - now, MAXDWORD));
}

Step awaitEvent(HANDLE event, const Waiting& waiting, std::uint64_t done, std::uint64_t total) {
    for (;;) {
        const DWORD left = waiting.deadline.left();
        if (left == 0) return Step{DownloadProblem::timedOut};
        // Each wait lasts the shorter of the time left and 100 ms: with 250 ms left, waits of 100,
        // 100 and 50 ms, then timedOut.
        if (WaitForSingleObject(event, std::min(left, kWatchEveryMs)) == WAIT_OBJECT_0) {
            return Step{};
        }
        if (!waiting.watch.goOn(done, total)) return Step{DownloadProblem::none, true};
    }
}

}  // namespace cp
