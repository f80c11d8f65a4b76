#include "platform/picture_work.h"

#include <algorithm>
#include <new>
#include <utility>

#include "core/bmp_pixels.h"
#include "core/clipboard_dib.h"
#include "core/literals.h"
#include "core/picture_notices.h"
#include "core/picture_preview.h"
#include "platform/imaging_component.h"
#include "platform/picture_file.h"
#include "platform/picture_png.h"
#include "platform/scoped_handles.h"
#include "platform/staging_file.h"
#include "platform/text_conversion.h"

namespace cp {

namespace {

// The longest the end of the tool waits for a staging file being written or a message being
// published; picture work is never waited for.
constexpr ULONGLONG kLongestWaitAtTheEndMs = 30000;

}  // namespace

struct PictureWorker::Shared {
    // What a job has at hand on the worker.
    struct Place {
        Shared& shared;
        ImagingComponent& imaging;
        WorkId job;
    };

    // One job and what it works on.
    struct Job {
        enum class Kind {
            stageBitmap,
            stageFiles,
            stageCopiedPng,
            stagePremultipliedDib,
            htmlCopy,
            publish
        };
        Kind kind = Kind::stageBitmap;
        WorkId id = 0;
        std::wstring stagingPath;
        // stageBitmap: the bitmap taken off the clipboard; stageCopiedPng: the "PNG";
        // stagePremultipliedDib: the DIB's block; htmlCopy: the picture shown.
        SharedBytes picture;
        std::vector<std::wstring> files;
        MessageDocuments message;
        const ClipboardPublisher* publisher = nullptr;
        HWND owner = nullptr;
        bool fromPhotoFile = false;

        bool isPictureWork() const { return kind != Kind::publish; }
    };

    explicit Shared(PictureWorkGate* gate) : gate(gate) {}

    PictureWorkGate* const gate;
    SRWLOCK lock = SRWLOCK_INIT;
    // Woken when a job is given, one ends, or a staging write or a publish is over.
    CONDITION_VARIABLE changed = CONDITION_VARIABLE_INIT;
    std::vector<std::unique_ptr<Job>> queue;
    std::vector<WorkReport> reports;
    HWND window = nullptr;
    UINT message = 0;
    bool announced = false;
    bool closing = false;
    bool threadStarted = false;
    // Staging files being written, and messages given to publish that are not yet out.
    int stagingWrites = 0;
    int publishesLeft = 0;
    WorkId lastGiven = 0;
    WorkId finishedThrough = 0;
    // Picture work up to this job is no longer wanted.
    WorkId stoppedThrough = 0;

    bool isStopped(WorkId job) {
        const win::ExclusiveLock hold(lock);
        return closing || job <= stoppedThrough;
    }

    // Called with the lock held.
    void announce() {
        if (announced || closing || !window) return;
        announced = PostMessageW(window, message, 0, 0) != FALSE;
    }

    // A report that finds no memory is left out; the job's end still shows in finishedThrough.
    void report(WorkReport made) {
        const win::ExclusiveLock hold(lock);
        try {
            reports.push_back(std::move(made));
        } catch (const std::bad_alloc&) {
            return;
        }
        announce();
    }

    // Writes the staging file unless the job is no longer wanted or the window has gone;
    // nothing then. A file written while the window went is deleted again, as the window
    // deleted it.
    std::optional<bool> writeStaging(WorkId job, const std::wstring& path, const ByteBlock& bytes) {
        {
            const win::ExclusiveLock hold(lock);
            if (closing || job <= stoppedThrough) return std::nullopt;
            ++stagingWrites;
        }
        const bool written = writeWholeFile(path, bytes);
        const win::ExclusiveLock hold(lock);
        --stagingWrites;
        if (closing) deleteStagingFile(path);
        WakeAllConditionVariable(&changed);
        return written;
    }

    void dropQueuedPictureWork() {
        queue.erase(
            std::remove_if(queue.begin(), queue.end(),
                           [](const std::unique_ptr<Job>& job) { return job->isPictureWork(); }),
            queue.end());
    }
};

namespace {

using Shared = PictureWorker::Shared;
using Job = Shared::Job;
using JobPlace = Shared::Place;

// What is reported of a job that cannot run to its end: no thread for it, or an exception.
WorkReport failureOf(const Job& job) {
    WorkReport failed;
    failed.job = job.id;
    switch (job.kind) {
        case Job::Kind::stageBitmap:
        case Job::Kind::stageFiles:
        case Job::Kind::stageCopiedPng:
        case Job::Kind::stagePremultipliedDib:
            failed.kind = WorkReport::Kind::refused;
            failed.notice =
                Notice<Utf8>{literal::utf8::kPictureNotTaken, literal::utf8::kErrorTitle};
            break;
        case Job::Kind::htmlCopy:
            failed.kind = WorkReport::Kind::htmlCopy;
            break;
        case Job::Kind::publish:
            failed.kind = WorkReport::Kind::published;
            failed.outcome = PublishOutcome::noMemory;
            break;
    }
    return failed;
}

// Before each band: the test's hold, whether the job is still wanted, and its progress.
// Before each band: the test's hold, whether the job is still wanted, and its progress, which
// a part of the job reports within its own share of the whole, from `from` to `to` percent.
class JobWatch final : public WorkWatch {
  public:
    JobWatch(Shared& shared, WorkId job, int from = 0, int to = 100)
        : shared_(shared), job_(job), from_(from), to_(to) {}

    bool goOn(std::uint64_t done, std::uint64_t total) override {
        if (shared_.gate) shared_.gate->beforeBand(job_);
        if (shared_.isStopped(job_)) {
            stopped_ = true;
            return false;
        }
        const int share =
            total == 0 ? 0 : static_cast<int>(std::min(done, total) * (to_ - from_) / total);
        if (from_ + share != percent_) {
            percent_ = from_ + share;
            WorkReport progress;
            progress.job = job_;
            progress.percent = percent_;
            shared_.report(std::move(progress));
        }
        return true;
    }

    bool stopped() const { return stopped_; }

  private:
    Shared& shared_;
    const WorkId job_;
    const int from_;
    const int to_;
    int percent_ = -1;
    bool stopped_ = false;
};

Notice<Utf8> errorNotice(Utf8Text text) {
    return Notice<Utf8>{std::move(text), literal::utf8::kErrorTitle};
}

// The picture into the staging file, and the window told: the picture staged, or (when it could
// not be written) dropped with the user told why; an empty picture leaves an empty file and the
// box blank, silently.
// The smaller copy the box paints a large picture from; none for a picture it paints whole, or
// when the work is stopped.
SharedBytes previewFor(JobPlace& place, const ByteBlock& picture, int progressFrom) {
    const std::optional<BmpPixels> pixels = BmpPixels::of(picture);
    if (!pixels || !isPaintedFromAPreview(pixels->width(), pixels->height())) return nullptr;
    JobWatch watch(place.shared, place.job, progressFrom, 100);
    ByteBlock preview = previewOf(*pixels, kPreviewSide, watch);
    return preview.empty() ? nullptr : std::make_shared<const ByteBlock>(std::move(preview));
}

// The picture into the staging file, and the window told: the picture staged, with the smaller
// copy the box paints a large one from, or (when it could not be written) dropped with the user
// told why; an empty picture leaves an empty file and the box blank, silently. Once the file is
// written the window is told, even of work stopped since: the box must show what it holds.
// previewFrom: where the preview's share of the job's progress begins.
void stage(JobPlace& place, SharedBytes picture, const std::wstring& path, int previewFrom,
           bool fromPhotoFile = false) {
    const std::optional<bool> written = place.shared.writeStaging(place.job, path, *picture);
    if (!written) return;
    WorkReport staged;
    staged.job = place.job;
    staged.kind = WorkReport::Kind::staged;
    if (picture->empty()) {
        // Nothing shown, so nothing for the file to disagree with.
    } else if (*written) {
        staged.preview = previewFor(place, *picture, previewFrom);
        staged.picture = std::move(picture);
        staged.fromPhotoFile = fromPhotoFile;
    } else {
        // A shown picture whose file holds another one would go out as the wrong product.
        staged.notice = errorNotice(literal::utf8::kPictureNotSaved + utf8FromWide(path));
    }
    place.shared.report(std::move(staged));
}

// A file's reading and decoding is most of its take; its preview the rest.
constexpr int kPreviewOfAFileFrom = 90;

void stageFromFiles(JobPlace& place, const std::vector<std::wstring>& files,
                    const std::wstring& stagingPath) {
    JobWatch watch(place.shared, place.job, 0, kPreviewOfAFileFrom);
    std::vector<TriedFile> tried;
    for (const std::wstring& path : files) {
        PictureFromFile picture = pictureFromFile(place.imaging, path, watch);
        if (picture.stopped) return;
        if (picture.problem == PictureFileProblem::none) {
            const bool fromPhotoFile = picture.fromJpeg;
            stage(place, std::make_shared<const ByteBlock>(std::move(picture.bmp)), stagingPath,
                  kPreviewOfAFileFrom, fromPhotoFile);
            return;
        }
        tried.push_back({picture.problem, utf8FromWide(path)});
    }
    WorkReport refused;
    refused.job = place.job;
    refused.kind = WorkReport::Kind::refused;
    refused.notice = noticeForFilesWithoutPicture(tried);
    place.shared.report(std::move(refused));
}

void stageCopiedPng(JobPlace& place, const ByteBlock& png, const std::wstring& stagingPath) {
    JobWatch watch(place.shared, place.job, 0, kPreviewOfAFileFrom);
    PictureFromFile picture = pictureFromBytes(place.imaging, png, watch);
    if (picture.stopped) return;
    if (picture.problem == PictureFileProblem::none) {
        stage(place, std::make_shared<const ByteBlock>(std::move(picture.bmp)), stagingPath,
              kPreviewOfAFileFrom);
        return;
    }
    WorkReport refused;
    refused.job = place.job;
    refused.kind = WorkReport::Kind::refused;
    refused.notice = noticeForCopiedPicture(picture.problem);
    refused.copiedPngDamaged = picture.problem == PictureFileProblem::damaged ||
                               picture.problem == PictureFileProblem::notAPicture;
    place.shared.report(std::move(refused));
}

void stagePremultipliedDib(JobPlace& place, const ByteBlock& block,
                           const std::wstring& stagingPath) {
    const std::optional<ClipboardDib> dib = readClipboardDib(ByteReader(block));
    JobWatch watch(place.shared, place.job, 0, kPreviewOfAFileFrom);
    ByteBlock staged = dib ? stagedOverWhite(*dib, watch) : ByteBlock();
    if (watch.stopped()) return;
    if (staged.empty()) {
        // Judged whole while the clipboard was open: only memory can be short here.
        WorkReport refused;
        refused.job = place.job;
        refused.kind = WorkReport::Kind::refused;
        refused.notice = noticeForCopiedPicture(PictureFileProblem::noMemory);
        place.shared.report(std::move(refused));
        return;
    }
    stage(place, std::make_shared<const ByteBlock>(std::move(staged)), stagingPath,
          kPreviewOfAFileFrom);
}

void makeHtmlCopy(JobPlace& place, const ByteBlock& picture, bool fromPhotoFile) {
    JobWatch watch(place.shared, place.job);
    WebPicture copy = webPictureOf(place.imaging, picture, fromPhotoFile, watch);
    if (watch.stopped()) return;
    WorkReport made;
    made.job = place.job;
    made.kind = WorkReport::Kind::htmlCopy;
    made.webPicture = std::move(copy);
    place.shared.report(std::move(made));
}

void publish(JobPlace& place, const ClipboardPublisher& publisher, HWND owner,
             MessageDocuments& message) {
    WorkReport published;
    published.job = place.job;
    published.kind = WorkReport::Kind::published;
    try {
        published.outcome = publisher.publishMessage(owner, message);
    } catch (const std::bad_alloc&) {
        published.outcome = PublishOutcome::noMemory;
    }
    message = MessageDocuments();  // its memory goes before the report is read
    place.shared.report(std::move(published));
}

void doJob(JobPlace& place, Job& job) {
    switch (job.kind) {
        case Job::Kind::stageBitmap:
            stage(place, std::move(job.picture), job.stagingPath, 0);
            break;
        case Job::Kind::stageFiles:
            stageFromFiles(place, job.files, job.stagingPath);
            break;
        case Job::Kind::stageCopiedPng:
            stageCopiedPng(place, *job.picture, job.stagingPath);
            break;
        case Job::Kind::stagePremultipliedDib:
            stagePremultipliedDib(place, *job.picture, job.stagingPath);
            break;
        case Job::Kind::htmlCopy:
            makeHtmlCopy(place, *job.picture, job.fromPhotoFile);
            break;
        case Job::Kind::publish:
            publish(place, *job.publisher, job.owner, job.message);
            break;
    }
}

// The job's own work; an exception it throws ends it with its failure report.
void runJob(Shared& shared, ImagingComponent& imaging, Job& job) {
    JobPlace place{shared, imaging, job.id};
    try {
        doJob(place, job);
    } catch (...) {
        shared.report(failureOf(job));
    }
}

std::unique_ptr<Job> nextJob(Shared& shared) {
    win::ExclusiveLock hold(shared.lock);
    while (shared.queue.empty() && !shared.closing) hold.sleepOn(shared.changed);
    if (shared.queue.empty()) return nullptr;
    std::unique_ptr<Job> next = std::move(shared.queue.front());
    shared.queue.erase(shared.queue.begin());
    return next;
}

void finish(Shared& shared, const Job& job) {
    const win::ExclusiveLock hold(shared.lock);
    shared.finishedThrough = job.id;
    if (!job.isPictureWork()) --shared.publishesLeft;
    shared.announce();
    WakeAllConditionVariable(&shared.changed);
}

void runJobs(Shared& shared) {
    ImagingComponent imaging;  // COM on this thread, started at the first picture
    for (;;) {
        try {
            const std::unique_ptr<Job> job = nextJob(shared);
            if (!job) return;
            runJob(shared, imaging, *job);
            finish(shared, *job);
        } catch (...) {
            // Only the queue's own bookkeeping is left to fail here; the next job is tried.
        }
    }
}

// The worker's entry: it keeps what it shares with the window for as long as it runs, and
// nothing that happens in a job may end the tool.
DWORD WINAPI workerEntry(void* parameter) {
    const std::unique_ptr<std::shared_ptr<Shared>> shared(
        static_cast<std::shared_ptr<Shared>*>(parameter));
    runJobs(**shared);
    return 0;
}

// A thread of its own that nobody joins; false when none can be had.
bool startWorker(const std::shared_ptr<Shared>& shared) {
    auto* kept = new std::shared_ptr<Shared>(shared);
    const win::KernelHandle thread(CreateThread(nullptr, 0, workerEntry, kept, 0, nullptr));
    if (!thread) delete kept;
    return static_cast<bool>(thread);
}

}  // namespace

PictureWorker::PictureWorker(PictureWorkGate* gate) : shared_(std::make_shared<Shared>(gate)) {}

PictureWorker::~PictureWorker() {
    close();
    win::ExclusiveLock hold(shared_->lock);
    const ULONGLONG deadline = GetTickCount64() + kLongestWaitAtTheEndMs;
    while (shared_->stagingWrites != 0 || shared_->publishesLeft != 0) {
        const ULONGLONG now = GetTickCount64();
        if (now >= deadline) break;
        hold.sleepOn(shared_->changed, static_cast<DWORD>(deadline - now));
    }
}

void PictureWorker::reportTo(HWND window, UINT message) {
    const win::ExclusiveLock hold(shared_->lock);
    shared_->window = window;
    shared_->message = message;
}

namespace {

WorkId give(const std::shared_ptr<Shared>& shared, std::unique_ptr<Job> job) {
    const win::ExclusiveLock hold(shared->lock);
    const WorkId id = job->id = ++shared->lastGiven;
    const bool isPictureWork = job->isPictureWork();
    try {
        if (!shared->threadStarted && !startWorker(shared)) throw std::bad_alloc();
        shared->threadStarted = true;
        shared->queue.push_back(std::move(job));
        if (!isPictureWork) ++shared->publishesLeft;
    } catch (...) {
        // No thread or no room for the job: it ends at once, as having failed.
        shared->finishedThrough = id;
        try {
            shared->reports.push_back(failureOf(*job));
        } catch (const std::bad_alloc&) {
            // Its end still shows in finishedThrough.
        }
        shared->announce();
        return id;
    }
    WakeAllConditionVariable(&shared->changed);
    return id;
}

std::unique_ptr<Job> newJob(Job::Kind kind, std::wstring stagingPath = std::wstring()) {
    auto job = std::make_unique<Job>();
    job->kind = kind;
    job->stagingPath = std::move(stagingPath);
    return job;
}

}  // namespace

WorkId PictureWorker::stageBitmap(ByteBlock bmp, std::wstring stagingPath) {
    std::unique_ptr<Job> job = newJob(Job::Kind::stageBitmap, std::move(stagingPath));
    job->picture = std::make_shared<const ByteBlock>(std::move(bmp));
    return give(shared_, std::move(job));
}

WorkId PictureWorker::stageFromFiles(std::vector<std::wstring> files, std::wstring stagingPath) {
    std::unique_ptr<Job> job = newJob(Job::Kind::stageFiles, std::move(stagingPath));
    job->files = std::move(files);
    return give(shared_, std::move(job));
}

WorkId PictureWorker::stageCopiedPng(ByteBlock png, std::wstring stagingPath) {
    std::unique_ptr<Job> job = newJob(Job::Kind::stageCopiedPng, std::move(stagingPath));
    job->picture = std::make_shared<const ByteBlock>(std::move(png));
    return give(shared_, std::move(job));
}

WorkId PictureWorker::stagePremultipliedDib(ByteBlock dib, std::wstring stagingPath) {
    std::unique_ptr<Job> job = newJob(Job::Kind::stagePremultipliedDib, std::move(stagingPath));
    job->picture = std::make_shared<const ByteBlock>(std::move(dib));
    return give(shared_, std::move(job));
}

WorkId PictureWorker::makeHtmlCopy(SharedBytes picture, bool fromPhotoFile) {
    std::unique_ptr<Job> job = newJob(Job::Kind::htmlCopy);
    job->picture = std::move(picture);
    job->fromPhotoFile = fromPhotoFile;
    return give(shared_, std::move(job));
}

WorkId PictureWorker::publish(const ClipboardPublisher& publisher, HWND owner,
                              MessageDocuments message) {
    std::unique_ptr<Job> job = newJob(Job::Kind::publish);
    job->message = std::move(message);
    job->publisher = &publisher;
    job->owner = owner;
    return give(shared_, std::move(job));
}

void PictureWorker::stopPictureWork() {
    const win::ExclusiveLock hold(shared_->lock);
    shared_->stoppedThrough = shared_->lastGiven;
    shared_->dropQueuedPictureWork();
}

void PictureWorker::close() {
    const win::ExclusiveLock hold(shared_->lock);
    shared_->closing = true;
    shared_->stoppedThrough = shared_->lastGiven;
    shared_->dropQueuedPictureWork();
    WakeAllConditionVariable(&shared_->changed);
}

WorkNews PictureWorker::takeNews() {
    WorkNews news;
    const win::ExclusiveLock hold(shared_->lock);
    news.reports.swap(shared_->reports);
    news.finishedThrough = shared_->finishedThrough;
    shared_->announced = false;
    return news;
}

}  // namespace cp
