// The worker's jobs and what each reports: reading and decoding a picture file or a copied
// picture, downloading a picture from its web address, the staging file, the picture's copy for the
// HTML, and a message's clipboard blocks. Each job carries, and owns, all it works on; the queue
// that runs them is platform/work/worker.h. What the user is told of a report is the window's
// to decide.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "core/message/generate.h"
#include "core/message/html_clipboard.h"
#include "core/picture/html_pictures.h"
#include "core/picture/picture_notices.h"
#include "core/text/bytes.h"
#include "platform/clipboard/clipboard_publisher.h"
#include "platform/clipboard/virtual_file.h"
#include "platform/picture/imaging_component.h"
#include "platform/picture/picture_file.h"
#include "platform/picture/staging_file.h"
#include "platform/picture/web_access.h"

namespace cp {

// A job's number: given in order from 1.
using WorkId = std::uint64_t;

// Each job says whether it can be stopped: a new picture, clear and closing stop the work that
// the picture shown no longer wants; a message's blocks, which the user pressed for, are made.
namespace job {
// A bitmap taken off the clipboard as BMP file bytes into the staging file; empty: none, and
// the file is emptied.
struct StageBitmap {
    static constexpr bool kCanBeStopped = true;
    ByteBlock bmp;
};
// The first of the files that is a picture into the staging file as a BMP.
struct StageFiles {
    static constexpr bool kCanBeStopped = true;
    std::vector<PictureFileToTake> files;
};
// Files dragged from a program that holds them only in memory (a browser's picture, a mail's
// attachments): each one's first bytes judged, and the first that is a picture read whole into
// the staging file, as the first of files goes.
struct StageVirtualFiles {
    static constexpr bool kCanBeStopped = true;
    std::vector<VirtualFile> files;
};
// A copied picture's file bytes ("PNG", or a dropped page's data: picture) into the staging file
// as a BMP, as a file's picture goes.
struct StageCopiedPng {
    static constexpr bool kCanBeStopped = true;
    ByteBlock png;
};
// A copied DIB whose colours are premultiplied by its alpha, laid over white.
struct StagePremultipliedDib {
    static constexpr bool kCanBeStopped = true;
    ByteBlock dib;
};
// The picture of a page's "HTML Format" block (a copied card's, or a drop's), chosen from each
// picture's header: a data: picture decoded and taken as a copied "PNG", or a web picture
// downloaded. Where the page names none, a drop's address alone is downloaded; userAgent as
// below.
struct StagePagePicture {
    static constexpr bool kCanBeStopped = true;
    ByteBlock page;
    PictureOfPage which = PictureOfPage::item;
    Utf8Text address;
    std::wstring userAgent;
};
// The pictures of a message copied in a chat program, files of this computer in their order:
// each one's first bytes say its size, the item's picture is chosen by the rule every picture
// among others is (core/picture/picture_choice.h), so that a face or a sticker before it is
// passed over, and only that one is read whole.
struct StageChatPicture {
    static constexpr bool kCanBeStopped = true;
    std::vector<std::wstring> paths;
};
// A picture's web address (pasted, dropped, or a copied card's) downloaded
// (platform/picture/web_download.h) and its bytes taken as a picture file's are; userAgent: the
// tool's name and version, which the download sends.
struct StageWebPicture {
    static constexpr bool kCanBeStopped = true;
    Utf8Text address;
    std::wstring userAgent;
};
// The picture's copy for the HTML: a PNG, or a JPEG for a photo (core/picture/photo_look.h;
// fromPhotoFile: it came from a JPEG file).
struct MakeHtmlCopy {
    static constexpr bool kCanBeStopped = true;
    SharedBytes picture;
    bool fromPhotoFile = false;
};
// The picture shown written into the staging file again, where the file no longer holds it (it
// was deleted or changed behind the tool's back) and a generate is to name it.
struct RestageShownPicture {
    static constexpr bool kCanBeStopped = true;
    SharedBytes picture;
};
// A message's clipboard blocks, its HTML with the picture written into its block.
struct MakeMessageBlocks {
    static constexpr bool kCanBeStopped = false;
    MessageFormats formats;
    MessageDocuments message;
};
}  // namespace job

using Job = std::variant<job::StageBitmap, job::StageFiles, job::StageVirtualFiles,
                         job::StageCopiedPng, job::StagePremultipliedDib, job::StagePagePicture,
                         job::StageChatPicture, job::StageWebPicture, job::RestageShownPicture,
                         job::MakeHtmlCopy, job::MakeMessageBlocks>;

// The job's kCanBeStopped.
bool canBeStopped(const Job& job);

namespace report {
// This much of the job is done: done of total, its parts weighed as the job weighs them. The
// window maps it onto its bar.
struct Progress {
    std::uint64_t done = 0;
    std::uint64_t total = 0;
};
// The staging file holds picture now (empty: the file is empty); preview is the smaller copy
// the box paints a large picture from. fromPhotoFile: the picture came from a JPEG file. stamp:
// the file as written; none where an empty picture could not be written.
struct Staged {
    SharedBytes picture;
    SharedBytes preview;
    bool fromPhotoFile = false;
    std::optional<StagingStamp> stamp;
};
// The picture chosen among others is small: none of them reached the item picture's size. Its
// Staged report follows.
struct SmallPictureChosen {};
// The staging file holds the picture shown again, as stamp says.
struct Restaged {
    StagingStamp stamp;
};
// The picture could not be written into the staging file, and is dropped.
struct NotStaged {};
// None of the files gave a picture (a file held in memory by its name); the staging file is as
// it was.
struct FilesWithoutPicture {
    std::vector<TriedFile> tried;
};
// The copied picture ("PNG", or a premultiplied DIB) gave none; the staging file is as it was.
struct CopiedPictureRefused {
    PictureFileProblem problem = PictureFileProblem::none;
};
// The page named no picture (and a drop brought no address beside it); nothing changed.
struct NoPagePicture {
    PictureOfPage which = PictureOfPage::item;
};
// A picture's web address gave none: why the download failed, or, where its bytes came, why
// they are no picture the tool takes; the staging file is as it was.
struct WebPictureRefused {
    DownloadProblem download = DownloadProblem::none;
    PictureFileProblem picture = PictureFileProblem::none;
};
// The picture's copy for the HTML; no bytes where none could be made.
struct HtmlCopyMade {
    HtmlPictureCopy copy;
};
// The message's blocks; none where they could not be made.
struct MessageBlocksMade {
    MessageBlocks blocks;
};
}  // namespace report

using WorkReportBody =
    std::variant<report::Progress, report::Staged, report::SmallPictureChosen, report::Restaged,
                 report::NotStaged, report::FilesWithoutPicture, report::CopiedPictureRefused,
                 report::NoPagePicture, report::WebPictureRefused, report::HtmlCopyMade,
                 report::MessageBlocksMade>;

// What became of a job, or how far it has come. A job's last report is what it made; a job that
// ended without one failed (an exception, or no memory even for the report).
struct WorkReport {
    WorkId job = 0;
    WorkReportBody what;
};

// What became of a write of the staging file: the file's stamp as written, or none where it
// could not be written whole.
using StagingWrite = std::optional<StagingStamp>;

// What a job has at hand on the worker.
class JobPlace {
  public:
    virtual WorkId job() const = 0;
    virtual ImagingComponent& imaging() = 0;
    virtual WebAccess& web() = 0;
    virtual const std::wstring& stagingPath() const = 0;
    // Asked before each band of the work: false when the job is no longer wanted.
    virtual bool goOn() = 0;
    // Keeps a report for the window; one there is no memory for is left out.
    virtual void report(WorkReportBody what) noexcept = 0;
    // Writes the staging file once the window lets it (a message on the clipboard that names the
    // file is taken off first), unless the job is no longer wanted, the window has gone or it
    // keeps the file as it is: nothing then; otherwise the file's stamp as written, or none
    // where it could not be written whole.
    virtual std::optional<StagingWrite> writeStaging(const ByteBlock& bytes) = 0;

  protected:
    ~JobPlace() = default;
};

// The job's work, its reports given to place as it goes.
void runJob(JobPlace& place, Job& job);

}  // namespace cp
