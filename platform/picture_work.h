// The tool's one worker thread: the long work on a picture (reading and decoding a file, the
// staging file, the picture's copy for the HTML) and the publish of a message that carries such
// a picture, one job at a time, in the order given. The window's thread gives it jobs and
// learns what became of them from reports it takes when the worker posts it a message; it never
// waits for the worker.
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/bytes.h"
#include "core/composer.h"
#include "core/generate.h"
#include "platform/clipboard_publisher.h"
#include "platform/picture_holder.h"

namespace cp {

// A job's number: given in order from 1.
using WorkId = std::uint64_t;

// Where a test holds the picture work: called on the worker before each band of it (the first
// before a file is opened) with the job's number; the work goes on when it returns.
class PictureWorkGate {
  public:
    virtual void beforeBand(WorkId job) = 0;

  protected:
    ~PictureWorkGate() = default;
};

// What became of a job, or how far it has come.
struct WorkReport {
    enum class Kind {
        // percent of the job is done.
        progress,
        // The staging file holds picture now (none: the file is empty), and preview is the
        // smaller copy the box paints it from when it is large; or, with a notice, the picture
        // could not be written and is dropped.
        staged,
        // The files, or the copied "PNG", gave no picture; the staging file is as it was. notice
        // says why; for a "PNG" that proved damaged, copiedPngDamaged (the bitmap beside it may
        // do instead).
        refused,
        // The picture's copy for the HTML: webPicture holds its PNG or JPEG, none where it could
        // not be made.
        htmlCopy,
        // A message handed to the clipboard: outcome says what became of it.
        published,
    };
    WorkId job = 0;
    Kind kind = Kind::progress;
    int percent = 0;
    SharedBytes picture;
    SharedBytes preview;
    // staged: the picture came from a JPEG file, a photo.
    bool fromPhotoFile = false;
    WebPicture webPicture;
    std::optional<Notice<Utf8>> notice;
    bool copiedPngDamaged = false;
    PublishOutcome outcome = PublishOutcome::published;
};

// The reports since the last look, in the order they were made, and how far the jobs have got:
// every job up to finishedThrough has ended, with its reports among these or earlier ones
// (a job that found no memory even to report ends without one).
struct WorkNews {
    std::vector<WorkReport> reports;
    WorkId finishedThrough = 0;
};

class PictureWorker {
  public:
    explicit PictureWorker(PictureWorkGate* gate = nullptr);
    // Picture work stops at its next band and is left behind; a staging file being written and
    // a message being published are waited for, so that neither is cut off half-way.
    ~PictureWorker();
    PictureWorker(const PictureWorker&) = delete;
    PictureWorker& operator=(const PictureWorker&) = delete;

    // Where reports are announced: message is posted to window, no more than once until the
    // reports are taken.
    void reportTo(HWND window, UINT message);

    // A bitmap taken off the clipboard (empty: none) goes into the staging file.
    WorkId stageBitmap(ByteBlock bmp, std::wstring stagingPath);
    // The first of the files that is a picture goes into the staging file as a BMP.
    WorkId stageFromFiles(std::vector<std::wstring> files, std::wstring stagingPath);
    // A copied "PNG" goes into the staging file as a BMP, as a file's picture does.
    WorkId stageCopiedPng(ByteBlock png, std::wstring stagingPath);
    // A copied DIB whose colours are premultiplied by its alpha goes into the staging file laid
    // over white.
    WorkId stagePremultipliedDib(ByteBlock dib, std::wstring stagingPath);
    // The picture's copy for the HTML: a PNG, or a JPEG for a photo (core/photo_look.h;
    // fromPhotoFile: it came from a JPEG file).
    WorkId makeHtmlCopy(SharedBytes picture, bool fromPhotoFile);
    // The message, for owner, through publisher, which must outlive the worker. Its HTML,
    // which carries the picture, is written out here.
    WorkId publish(const ClipboardPublisher& publisher, HWND owner, MessageDocuments message);

    // Picture work given so far stops at its next band, without a report; a publish goes on.
    void stopPictureWork();
    // The window goes: picture work stops, the staging file is written no more (one being
    // written is deleted again), and nothing more is reported.
    void close();

    WorkNews takeNews();

    // What the window's thread and the worker share; the worker keeps it while it runs.
    struct Shared;

  private:
    std::shared_ptr<Shared> shared_;
};

}  // namespace cp
