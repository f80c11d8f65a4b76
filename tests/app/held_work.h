// A hold of the tool's worker, for the tests that build the window in their own process: the
// work waits at its next band until the test lets go, so nothing the test checks depends on how
// fast the work is.
#pragma once

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <new>
#include <vector>

#include "platform/work/worker.h"
#include "waiting.h"

namespace cp::e2e {

// Holds the picture work at its bands while the test says so, and keeps which job came to a
// band, in order.
class HeldWork final : public WorkGate {
  public:
    // A worker still inside a band is let go and waited out: it comes back to this object.
    ~HeldWork() {
        letGo();
        std::unique_lock<std::mutex> hold(lock_);
        changed_.wait_for(hold, kPatience, [&] { return inside_ == 0; });
    }

    void beforeBand(WorkId job) override {
        std::unique_lock<std::mutex> hold(lock_);
        ++inside_;
        bands_.push_back(job);
        changed_.notify_all();
        changed_.wait(hold, [&] { return !holding_; });
        --inside_;
        changed_.notify_all();
        if (failing_) throw std::bad_alloc();
    }
    void beforeReport(WorkId) override {
        const std::lock_guard<std::mutex> guard(lock_);
        if (failing_) throw std::bad_alloc();
    }

    // From now on every band and every report finds no memory, as when memory has run out.
    void failFromNowOn() {
        const std::lock_guard<std::mutex> guard(lock_);
        failing_ = true;
    }
    void stopFailing() {
        const std::lock_guard<std::mutex> guard(lock_);
        failing_ = false;
    }

    // From now on the work waits at its next band.
    void hold() {
        const std::lock_guard<std::mutex> guard(lock_);
        holding_ = true;
    }
    void letGo() {
        {
            const std::lock_guard<std::mutex> guard(lock_);
            holding_ = false;
        }
        changed_.notify_all();
    }

    // Waits, within the test's patience, until a band of a job after `after` has come; that
    // job's number, or 0. Jobs run one at a time in order: every earlier job has ended then.
    WorkId awaitJobAfter(WorkId after) {
        std::unique_lock<std::mutex> hold(lock_);
        WorkId found = 0;
        changed_.wait_for(hold, kWorkPatience, [&] {
            for (const WorkId job : bands_) {
                if (job > after) found = job;
            }
            return found != 0;
        });
        return found;
    }

    WorkId lastJob() const {
        const std::lock_guard<std::mutex> guard(lock_);
        return bands_.empty() ? 0 : bands_.back();
    }
    size_t bandsOf(WorkId job) const {
        const std::lock_guard<std::mutex> guard(lock_);
        return static_cast<size_t>(std::count(bands_.begin(), bands_.end(), job));
    }

  private:
    mutable std::mutex lock_;
    std::condition_variable changed_;
    std::vector<WorkId> bands_;
    bool holding_ = false;
    bool failing_ = false;
    int inside_ = 0;
};

}  // namespace cp::e2e
