#include "platform/work/worker.h"

#include <algorithm>
#include <utility>

#include "platform/picture/staging_file.h"

namespace cp {

namespace {

// One job waiting in the queue; the queue links them, so that adding one needs no memory
// beyond the job's own.
struct QueuedJob {
    QueuedJob(WorkId id, Job job) : id(id), job(std::move(job)) {}
    WorkId id;
    Job job;
    std::unique_ptr<QueuedJob> next;
};

}  // namespace

struct Worker::Shared {
    Shared(std::wstring stagingPath, WorkGate* gate)
        : stagingPath(std::move(stagingPath)), gate(gate) {}

    const std::wstring stagingPath;
    WorkGate* const gate;
    SRWLOCK lock = SRWLOCK_INIT;
    // Woken when a job is given or the window goes.
    CONDITION_VARIABLE changed = CONDITION_VARIABLE_INIT;
    std::unique_ptr<QueuedJob> first;
    QueuedJob* last = nullptr;
    std::vector<WorkReport> reports;
    HWND window = nullptr;
    UINT message = 0;
    bool announced = false;
    bool closing = false;
    WorkId lastGiven = 0;
    // Only ever moves forward: jobs end in the order they were given.
    WorkId finishedThrough = 0;
    // Picture work up to this job is no longer wanted.
    WorkId stoppedThrough = 0;
    // The job waiting to write the staging file, until the window's next look; and the window's
    // last answer.
    WorkId stagingAsked = 0;
    WorkId stagingAnswered = 0;
    bool stagingAllowed = false;

    // Called with the lock held.
    void announce() {
        if (announced || closing || !window) return;
        announced = PostMessageW(window, message, 0, 0) != FALSE;
    }

    // Called with the lock held.
    void enqueue(std::unique_ptr<QueuedJob> job) {
        QueuedJob* added = job.get();
        if (last) {
            last->next = std::move(job);
        } else {
            first = std::move(job);
        }
        last = added;
    }

    // Called with the lock held: the first job, out of the queue; none when it is empty.
    std::unique_ptr<QueuedJob> dequeue() {
        std::unique_ptr<QueuedJob> taken = std::move(first);
        if (taken) first = std::move(taken->next);
        if (!first) last = nullptr;
        return taken;
    }

    // Called with the lock held: the jobs not yet begun that keep asks for stay, in order.
    template <typename Keep>
    void dropQueued(Keep keep) {
        std::unique_ptr<QueuedJob> rest = std::move(first);
        last = nullptr;
        while (rest) {
            std::unique_ptr<QueuedJob> job = std::move(rest);
            rest = std::move(job->next);
            if (keep(*job)) enqueue(std::move(job));
        }
    }

    // Called with the lock held; wakes a job waiting for leave to write the staging file.
    void stopPictureWorkThrough(WorkId job) {
        stoppedThrough = std::max(stoppedThrough, job);
        dropQueued([](const QueuedJob& queued) { return !canBeStopped(queued.job); });
        WakeAllConditionVariable(&changed);
    }

    // Called with the lock held.
    bool isStoppedHeld(WorkId job, bool canBeStopped) const {
        return closing || (canBeStopped && job <= stoppedThrough);
    }

    bool isStopped(WorkId job, bool canBeStopped) {
        const win::ExclusiveLock hold(lock);
        return isStoppedHeld(job, canBeStopped);
    }

    // Asks the window whether job may write the staging file, and waits for its answer, within
    // a bound; a job stopped meanwhile, or the window's going, is an answer too: no.
    bool leaveToStage(WorkId job, bool canBeStopped) {
        win::ExclusiveLock hold(lock);
        stagingAsked = job;
        announce();
        const ULONGLONG until = GetTickCount64() + Worker::kLongestWaitForLeaveToStageMs;
        while (!isStoppedHeld(job, canBeStopped) && stagingAnswered != job) {
            const ULONGLONG now = GetTickCount64();
            if (now >= until) break;
            hold.sleepOn(changed, static_cast<DWORD>(until - now));
        }
        if (stagingAsked == job) stagingAsked = 0;
        return stagingAnswered == job && stagingAllowed && !isStoppedHeld(job, canBeStopped);
    }
};

namespace {

using Shared = Worker::Shared;

// What a running job has at hand.
class Place final : public JobPlace {
  public:
    Place(Shared& shared, ImagingComponent& imaging, WebAccess& web, const QueuedJob& job)
        : shared_(shared),
          imaging_(imaging),
          web_(web),
          job_(job.id),
          canBeStopped_(canBeStopped(job.job)) {}

    WorkId job() const override { return job_; }
    ImagingComponent& imaging() override { return imaging_; }
    WebAccess& web() override { return web_; }
    const std::wstring& stagingPath() const override { return shared_.stagingPath; }

    // The test's hold comes after the stop is asked, so that a job of a window that has gone
    // never calls it, and the stop is asked again once the hold is over.
    bool goOn() override {
        if (shared_.isStopped(job_, canBeStopped_)) return false;
        if (shared_.gate) shared_.gate->beforeBand(job_);
        return !shared_.isStopped(job_, canBeStopped_);
    }

    void report(WorkReportBody what) noexcept override {
        try {
            if (shared_.gate) shared_.gate->beforeReport(job_);
            const win::ExclusiveLock hold(shared_.lock);
            shared_.reports.push_back(WorkReport{job_, std::move(what)});
            shared_.announce();
        } catch (...) {
            // Left out: the job's end without its report tells the window it failed.
        }
    }

    // A file written while the window went is deleted again, as the window deleted it.
    std::optional<StagingWrite> writeStaging(const ByteBlock& bytes) override {
        if (!shared_.leaveToStage(job_, canBeStopped_)) return std::nullopt;
        StagingStamp stamp;
        const bool written = writeWholeFile(shared_.stagingPath, bytes, &stamp);
        const win::ExclusiveLock hold(shared_.lock);
        if (shared_.closing) deleteStagingFile(shared_.stagingPath);
        return written ? StagingWrite(stamp) : StagingWrite();
    }

  private:
    Shared& shared_;
    ImagingComponent& imaging_;
    WebAccess& web_;
    const WorkId job_;
    const bool canBeStopped_;
};

// Records the end of a job however it ends, and tells the window.
class JobEnd {
  public:
    JobEnd(Shared& shared, WorkId job) : shared_(shared), job_(job) {}
    ~JobEnd() {
        const win::ExclusiveLock hold(shared_.lock);
        shared_.finishedThrough = std::max(shared_.finishedThrough, job_);
        shared_.announce();
    }
    JobEnd(const JobEnd&) = delete;
    JobEnd& operator=(const JobEnd&) = delete;

  private:
    Shared& shared_;
    const WorkId job_;
};

std::unique_ptr<QueuedJob> nextJob(Shared& shared) {
    win::ExclusiveLock hold(shared.lock);
    while (!shared.first && !shared.closing) hold.sleepOn(shared.changed);
    return shared.closing ? nullptr : shared.dequeue();
}

void runJobs(Shared& shared) {
    ImagingComponent imaging;  // COM on this thread, started at the first picture
    WebAccess web;             // WinHTTP, loaded at the first download
    while (std::unique_ptr<QueuedJob> next = nextJob(shared)) {
        const JobEnd end(shared, next->id);
        Place place(shared, imaging, web, *next);
        try {
            runJob(place, next->job);
        } catch (...) {
            // Nothing that happens in a job may end the tool; it ends without its report.
        }
    }
}

// The worker's entry: it keeps what it shares with the window for as long as it runs.
DWORD WINAPI workerEntry(void* parameter) {
    const std::unique_ptr<std::shared_ptr<Shared>> shared(
        static_cast<std::shared_ptr<Shared>*>(parameter));
    try {
        runJobs(**shared);
    } catch (...) {
        // Only the imaging component's own end is left to fail here.
    }
    return 0;
}

}  // namespace

Worker::Worker(std::wstring stagingPath, WorkGate* gate)
    : shared_(std::make_shared<Shared>(std::move(stagingPath), gate)) {}

Worker::~Worker() {
    close();
    if (!thread_) return;
    const ULONGLONG now = GetTickCount64();
    const ULONGLONG until = endBy_ != 0 ? endBy_ : now + kLongestWaitAtTheEndMs;
    WaitForSingleObject(thread_.get(), until > now ? static_cast<DWORD>(until - now) : 0);
}

void Worker::endWithin(DWORD ms) {
    if (endBy_ == 0) endBy_ = GetTickCount64() + ms;
}

bool Worker::start(HWND window, UINT message) {
    {
        const win::ExclusiveLock hold(shared_->lock);
        shared_->window = window;
        shared_->message = message;
    }
    if (thread_) return true;
    auto kept = std::make_unique<std::shared_ptr<Shared>>(shared_);
    thread_.reset(CreateThread(nullptr, 0, workerEntry, kept.get(), 0, nullptr));
    if (!thread_) return false;
    kept.release();  // the thread's now
    return true;
}

WorkId Worker::give(Job job) {
    return enqueue(std::move(job), false);
}

WorkId Worker::replacePictureWork(Job job) {
    return enqueue(std::move(job), true);
}

WorkId Worker::enqueue(Job job, bool replacing) {
    auto queued = std::make_unique<QueuedJob>(0, std::move(job));
    const win::ExclusiveLock hold(shared_->lock);
    if (replacing) shared_->stopPictureWorkThrough(shared_->lastGiven);
    const WorkId id = queued->id = ++shared_->lastGiven;
    if (shared_->closing) return id;  // the window has gone: nothing is told any more
    if (!thread_) {
        // Nothing will run it: it ends at once, without a report, and so after every job before
        // it, which nothing ran either.
        shared_->finishedThrough = id;
        shared_->announce();
        return id;
    }
    shared_->enqueue(std::move(queued));
    WakeAllConditionVariable(&shared_->changed);
    return id;
}

void Worker::stopPictureWork() {
    const win::ExclusiveLock hold(shared_->lock);
    shared_->stopPictureWorkThrough(shared_->lastGiven);
}

void Worker::close() {
    const win::ExclusiveLock hold(shared_->lock);
    shared_->closing = true;
    shared_->stoppedThrough = shared_->lastGiven;
    shared_->dropQueued([](const QueuedJob&) { return false; });
    WakeAllConditionVariable(&shared_->changed);
}

WorkNews Worker::takeNews() {
    WorkNews news;
    const win::ExclusiveLock hold(shared_->lock);
    news.reports.swap(shared_->reports);
    news.finishedThrough = shared_->finishedThrough;
    news.stagingAsked = std::exchange(shared_->stagingAsked, 0);
    shared_->announced = false;
    return news;
}

void Worker::answerStaging(WorkId job, bool mayWrite) {
    const win::ExclusiveLock hold(shared_->lock);
    shared_->stagingAnswered = job;
    shared_->stagingAllowed = mayWrite;
    WakeAllConditionVariable(&shared_->changed);
}

}  // namespace cp
