// The tool's one worker thread, which runs the jobs of platform/work/jobs.h one at a time,
// in the order given. The window's thread gives it jobs and learns what became of them from
// reports it takes when the worker posts it a message; it never waits for the worker. Only the
// window's thread opens the clipboard: a job makes a message's blocks, the window places them.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/scoped_handles.h"
#include "platform/work/jobs.h"

namespace cp {

// Where a test holds the work: called on the worker before each band of a job that is still
// wanted (the first before a file is opened, or before a message's blocks are made) with the
// job's number; the work goes on when it returns. It must outlive the worker.
class WorkGate {
  public:
    virtual void beforeBand(WorkId job) = 0;
    // Called on the worker before a report of the job is kept. A test throws std::bad_alloc
    // here to stand for a report there is no memory for.
    virtual void beforeReport(WorkId) {}

  protected:
    ~WorkGate() = default;
};

// The reports since the last look, in the order they were made, and how far the jobs have got:
// every job up to finishedThrough has ended, with its reports among these or earlier ones.
// stagingAsked: the job that waits to write the staging file until the window answers
// (answerStaging); 0: none has asked since the last look.
struct WorkNews {
    std::vector<WorkReport> reports;
    WorkId finishedThrough = 0;
    WorkId stagingAsked = 0;
};

class Worker {
  public:
    // stagingPath: the file the picture jobs write.
    explicit Worker(std::wstring stagingPath, WorkGate* gate = nullptr);
    // Closes, then waits for the thread to end, within a bound (kLongestWaitAtTheEndMs from the
    // moment the end was first asked for, endWithin, or from now): a
    // staging file being written or a message's blocks being made are not cut off half-way,
    // and picture work stops at its next band. Past the bound the thread touches only what it
    // owns.
    ~Worker();
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

    static constexpr DWORD kLongestWaitAtTheEndMs = 30000;
    // A job that asked to write the staging file and heard nothing in this time keeps the file
    // as it is and ends.
    static constexpr DWORD kLongestWaitForLeaveToStageMs = 30000;

    // Starts the thread; reports are announced by posting message to window (none: not
    // announced), no more than once until they are taken. False when no thread can be had.
    bool start(HWND window = nullptr, UINT message = 0);

    // The job goes to the end of the queue. Throws std::bad_alloc, with nothing given, when
    // there is no memory for it.
    WorkId give(Job job);
    // The same, and picture work given before it stops at its next band, without a report.
    WorkId replacePictureWork(Job job);
    // Picture work given so far stops at its next band, without a report; a message's blocks
    // are still made.
    void stopPictureWork();
    // The end is asked for: the wait for the thread at the end is bounded from now on, so that
    // a close that first waits for a message and then for the thread waits within one bound.
    void endWithin(DWORD ms);
    // The window goes: every job not yet begun is dropped, picture work stops, the staging file
    // is written no more (one being written is deleted again), and nothing more is announced.
    void close();

    WorkNews takeNews();
    // The window's answer to a job that asked to write the staging file (WorkNews::stagingAsked):
    // whether it may. The staging file changes only when the window lets it, so that the window
    // first takes off a message whose picture the file holds.
    void answerStaging(WorkId job, bool mayWrite);

    // What the window's thread and the worker share; the worker keeps it while it runs.
    struct Shared;

  private:
    WorkId enqueue(Job job, bool replacing);

    std::shared_ptr<Shared> shared_;
    win::KernelHandle thread_;
    // When the wait for the thread at the end runs out; 0: kLongestWaitAtTheEndMs after the end.
    ULONGLONG endBy_ = 0;
};

}  // namespace cp
