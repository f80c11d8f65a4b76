// A download's waits: the whole download's time limit, how one step of a request ended, and the
// wait for WinHTTP's events that asks the watch as it goes, so that a download no longer wanted
// stops within a tenth of a second.
#pragma once

#include <windows.h>

#include <cstdint>

#include "core/picture/banded_work.h"
#include "platform/picture/web_download.h"

namespace cp {

// A download that failed for problem, or was stopped by its watch.
Download failedDownload(DownloadProblem problem);
Download stoppedDownload();

class Deadline {
  public:
    explicit Deadline(DWORD ms) : end_(GetTickCount64() + ms) {}
    DWORD left() const;

  private:
    const ULONGLONG end_;
};

// How one step of a request ended: done, stopped by the watch, or failed.
struct Step {
    DownloadProblem problem = DownloadProblem::none;
    bool stopped = false;
    bool done() const { return problem == DownloadProblem::none && !stopped; }
    Download asDownload() const { return stopped ? stoppedDownload() : failedDownload(problem); }
};

// Where the watch and the time limit are asked while a step is waited for.
struct Waiting {
    const Deadline& deadline;
    WorkWatch& watch;
};

// Waits for event within the time limit, asking the watch at least every tenth of a second.
Step awaitEvent(HANDLE event, const Waiting& waiting, std::uint64_t done, std::uint64_t total);

}  // namespace cp
