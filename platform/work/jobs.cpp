#include "platform/work/jobs.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "core/picture/banded_work.h"
#include "core/picture/bmp_pixels.h"
#include "core/picture/clipboard_dib.h"
#include "core/picture/picture_choice.h"
#include "core/picture/picture_header.h"
#include "core/picture/picture_preview.h"
#include "platform/picture/picture_file.h"
#include "platform/picture/picture_png.h"
#include "platform/picture/web_download.h"
#include "platform/text_conversion.h"

namespace cp {

namespace {

// Before each band: whether the job is still wanted, and its progress, which a part of the job
// reports within its own span of the whole (in hundredths of the job): no more often than the
// whole moves by a hundredth.
class JobWatch final : public WorkWatch {
  public:
    explicit JobWatch(JobPlace& place, ProgressSpan span = ProgressSpan())
        : place_(place), span_(span) {}

    bool goOn(std::uint64_t done, std::uint64_t total) override {
        if (!place_.goOn()) {
            stopped_ = true;
            return false;
        }
        const int hundredths = span_.at(done, total);
        if (hundredths != hundredths_) {
            hundredths_ = hundredths;
            place_.report(report::Progress{wholeDone(done, total), wholeOf(total)});
        }
        return true;
    }

    bool stopped() const { return stopped_; }

  private:
    // The part's done of total as the whole job's: the part spans its hundredths of it.
    std::uint64_t wholeDone(std::uint64_t done, std::uint64_t total) const {
        if (total == 0) return static_cast<std::uint64_t>(span_.from);
        return static_cast<std::uint64_t>(span_.from) * total +
               static_cast<std::uint64_t>(span_.to - span_.from) * std::min(done, total);
    }
    static std::uint64_t wholeOf(std::uint64_t total) { return 100 * (total == 0 ? 1 : total); }

    JobPlace& place_;
    const ProgressSpan span_;
    int hundredths_ = -1;
    bool stopped_ = false;
};

// A file's reading and decoding is most of its take; its preview the rest. A web picture's
// download comes first, its decoding after it.
constexpr ProgressSpan kTakeOfAFile{0, 90};
constexpr ProgressSpan kPreviewOfAFile{90, 100};
constexpr ProgressSpan kDownloadOfAPicture{0, 60};
constexpr ProgressSpan kTakeOfADownload{60, 90};

// The smaller copy the box paints a large picture from; none for a picture it paints whole, or
// when the work is stopped.
SharedBytes previewFor(JobPlace& place, const ByteBlock& picture, ProgressSpan span) {
    const std::optional<BmpPixels> pixels = BmpPixels::of(picture);
    if (!pixels || !isPaintedFromAPreview(pixels->width(), pixels->height())) return nullptr;
    JobWatch watch(place, span);
    ByteBlock preview = previewOf(*pixels, kPreviewSide, watch);
    return preview.empty() ? nullptr : std::make_shared<const ByteBlock>(std::move(preview));
}

// The picture into the staging file, and the window told: the picture staged, with the smaller
// copy the box paints a large one from, or that it could not be written. Once the file is
// written the window is told, even of work stopped since: the box must show what it holds. No
// picture leaves the box blank, whether or not the file could be emptied: nothing is shown
// for the file to disagree with.
void stage(JobPlace& place, ByteBlock picture, ProgressSpan previewSpan,
           bool fromPhotoFile = false) {
    const std::optional<StagingWrite> written = place.writeStaging(picture);
    if (!written) return;
    if (!*written && !picture.empty()) {
        place.report(report::NotStaged{});
        return;
    }
    auto staged = std::make_shared<const ByteBlock>(std::move(picture));
    SharedBytes preview = staged->empty() ? nullptr : previewFor(place, *staged, previewSpan);
    place.report(report::Staged{std::move(staged), std::move(preview), fromPhotoFile, *written});
}

void restage(JobPlace& place, const job::RestageShownPicture& job) {
    const std::optional<StagingWrite> written = place.writeStaging(*job.picture);
    if (!written) return;
    if (*written) {
        place.report(report::Restaged{**written});
    } else {
        place.report(report::NotStaged{});
    }
}

// The first of files that decodes as a picture, into the staging file; when none does, why each
// did not, by the name nameOf gives it. take decodes one file.
template <typename File, typename Take, typename NameOf>
void stageFirstPicture(JobPlace& place, std::vector<File>& files, Take take, NameOf nameOf) {
    JobWatch watch(place, kTakeOfAFile);
    std::vector<TriedFile> tried;
    for (File& file : files) {
        PictureFromFile picture = take(file, watch);
        if (picture.stopped) return;
        if (picture.problem == PictureFileProblem::none) {
            stage(place, std::move(picture.bmp), kPreviewOfAFile, picture.fromJpeg);
            return;
        }
        tried.push_back({picture.problem, utf8FromWide(nameOf(file))});
    }
    place.report(report::FilesWithoutPicture{std::move(tried)});
}

void stageFromFiles(JobPlace& place, std::vector<PictureFileToTake>& files) {
    stageFirstPicture(
        place, files,
        [&place](PictureFileToTake& file, WorkWatch& watch) {
            return pictureFromFile(place.imaging(), file, watch);
        },
        [](const PictureFileToTake& file) -> const std::wstring& { return file.path; });
}

// A file held in another program: its first bytes say whether it may be a picture, and only
// then is it read whole, so that a mail's documents before its photo are never copied. The
// stream it is read through is let go here, on the worker, where it was taken.
PictureFromFile pictureFromVirtualFile(JobPlace& place, VirtualFile& file, WorkWatch& watch) {
    if (!watch.goOn(0, 0)) return {{}, PictureFileProblem::none, true};  // between two files
    if (file.problem != PictureFileProblem::none) return {{}, file.problem};
    if (!place.imaging().factory()) return {{}, PictureFileProblem::unreadable};  // COM first
    VirtualFileReader reader(file);
    const std::optional<ByteBlock> first = reader.firstBytes(kPictureHeaderBytes);
    if (!first) return {{}, PictureFileProblem::unreadable};
    const PictureFileProblem judged = judgeFirstBytes(place.imaging(), *first);
    if (judged != PictureFileProblem::none) return {{}, judged};
    VirtualFileReader::Whole whole = reader.wholeBytes(kLargestPictureFile, watch);
    if (whole.stopped) return {{}, PictureFileProblem::none, true};
    if (whole.problem != PictureFileProblem::none) return {{}, whole.problem};
    return pictureFromBytes(place.imaging(), whole.bytes, watch);
}

void stageVirtualFiles(JobPlace& place, std::vector<VirtualFile>& files) {
    stageFirstPicture(
        place, files,
        [&place](VirtualFile& file, WorkWatch& watch) {
            return pictureFromVirtualFile(place, file, watch);
        },
        [](const VirtualFile& file) -> const std::wstring& { return file.name; });
}

// A chat copy's picture file opened for reading, or why it cannot be: one that is not there any
// more is told as gone (the chat program cleared its cache), apart from one held shut.
PictureFileToTake openChatPicture(const std::wstring& path) {
    PictureFileToTake file = openPictureFileNow(path);
    const DWORD error = file.opened ? ERROR_SUCCESS : GetLastError();
    if (file.problem == PictureFileProblem::unreadable &&
        (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND)) {
        file.problem = PictureFileProblem::gone;
    }
    return file;
}

// The file's first bytes, read from its start, and the file put back at its start; none where
// they cannot be read.
std::optional<ByteBlock> firstBytesOfFile(const win::File& file, std::size_t most) {
    ByteBlock first(most);
    DWORD got = 0;
    if (!ReadFile(file.get(), first.data(), static_cast<DWORD>(most), &got, nullptr)) {
        return std::nullopt;
    }
    first.resize(got);
    if (!SetFilePointerEx(file.get(), LARGE_INTEGER{}, nullptr, FILE_BEGIN)) return std::nullopt;
    return first;
}

// A candidate for the rule, from the file's first bytes: its size from its header; a file that
// cannot be had, or whose first bytes are no picture the tool takes, is no candidate.
PictureCandidate candidateOf(JobPlace& place, PictureFileToTake& file) {
    PictureCandidate candidate;
    candidate.ownBytes = true;
    if (file.problem == PictureFileProblem::none && !place.imaging().factory()) {
        file.problem = PictureFileProblem::unreadable;  // no COM, no decoder
    }
    if (file.problem == PictureFileProblem::none) {
        const std::optional<ByteBlock> first = firstBytesOfFile(file.opened, kPictureHeaderBytes);
        file.problem =
            first ? judgeFirstBytes(place.imaging(), *first) : PictureFileProblem::unreadable;
        if (first) candidate.size = readPictureClaims(first->data(), first->size()).size;
    }
    candidate.usable = file.problem == PictureFileProblem::none;
    return candidate;
}

void stageChatPicture(JobPlace& place, const job::StageChatPicture& job) {
    JobWatch watch(place, kTakeOfAFile);
    std::vector<PictureFileToTake> files;
    std::vector<PictureCandidate> candidates;
    for (const std::wstring& path : job.paths) {
        if (!watch.goOn(0, 0)) return;
        files.push_back(openChatPicture(path));
        candidates.push_back(candidateOf(place, files.back()));
    }
    // The one chosen that proves damaged gives way to the next the rule chooses.
    for (PictureChoice choice = choosePicture(candidates); choice.at;
         choice = choosePicture(candidates)) {
        PictureFromFile picture = pictureFromFile(place.imaging(), files[*choice.at], watch);
        if (picture.stopped) return;
        if (picture.problem == PictureFileProblem::none) {
            if (choice.small) place.report(report::SmallPictureChosen{});
            stage(place, std::move(picture.bmp), kPreviewOfAFile, picture.fromJpeg);
            return;
        }
        files[*choice.at].problem = picture.problem;
        candidates[*choice.at].usable = false;
    }
    std::vector<TriedFile> tried;
    for (const PictureFileToTake& file : files) {
        tried.push_back({file.problem, utf8FromWide(file.path)});
    }
    place.report(report::FilesWithoutPicture{std::move(tried)});
}

// A picture file's bytes that came from elsewhere, decoded within span and staged as a file's
// picture is: what kept them from being taken (none: taken, or the work stopped).
PictureFileProblem stageAsAFile(JobPlace& place, const ByteBlock& bytes, ProgressSpan span) {
    JobWatch watch(place, span);
    PictureFromFile picture = pictureFromBytes(place.imaging(), bytes, watch);
    if (picture.stopped || picture.problem != PictureFileProblem::none) return picture.problem;
    stage(place, std::move(picture.bmp), kPreviewOfAFile, picture.fromJpeg);
    return PictureFileProblem::none;
}

void stageCopiedPng(JobPlace& place, const ByteBlock& png) {
    const PictureFileProblem problem = stageAsAFile(place, png, kTakeOfAFile);
    if (problem != PictureFileProblem::none) place.report(report::CopiedPictureRefused{problem});
}

void stageWebPicture(JobPlace& place, const job::StageWebPicture& job) {
    JobWatch watch(place, kDownloadOfAPicture);
    const Download download = downloadPicture(place.web(), job.address, job.userAgent, watch);
    if (download.stopped) return;
    const PictureFileProblem problem = download.problem == DownloadProblem::none
                                           ? stageAsAFile(place, download.bytes, kTakeOfADownload)
                                           : PictureFileProblem::none;
    if (download.problem != DownloadProblem::none || problem != PictureFileProblem::none) {
        place.report(report::WebPictureRefused{download.problem, problem});
    }
}

// A data: picture's bytes are decoded here, only the chosen one's; a picture broken or too
// large is told as a copied one is.
void stagePagePicture(JobPlace& place, const job::StagePagePicture& job) {
    JobWatch watch(place, kTakeOfAFile);
    if (!watch.goOn(0, 0)) return;
    PagePicture page = choosePagePicture(ByteReader(job.page), job.which, kLargestPictureFile);
    if (page.small) place.report(report::SmallPictureChosen{});
    if (page.problem != PictureFileProblem::none) {
        place.report(report::CopiedPictureRefused{page.problem});
    } else if (!page.bytes.empty()) {
        stageCopiedPng(place, page.bytes);
    } else if (!page.address.empty() || !job.address.empty()) {
        stageWebPicture(
            place,
            job::StageWebPicture{page.address.empty() ? job.address : page.address, job.userAgent});
    } else {
        place.report(report::NoPagePicture{job.which});
    }
}

void stagePremultipliedDib(JobPlace& place, const ByteBlock& block) {
    const std::optional<ClipboardDib> dib = readClipboardDib(ByteReader(block));
    JobWatch watch(place, kTakeOfAFile);
    ByteBlock staged = dib ? stagedOverWhite(*dib, watch) : ByteBlock();
    if (watch.stopped()) return;
    if (staged.empty()) {
        // Judged whole while the clipboard was open: only memory can be short here.
        place.report(report::CopiedPictureRefused{PictureFileProblem::noMemory});
        return;
    }
    stage(place, std::move(staged), kPreviewOfAFile);
}

void makeHtmlCopy(JobPlace& place, const job::MakeHtmlCopy& job) {
    JobWatch watch(place);
    HtmlPictureCopy copy =
        htmlPictureCopyOf(place.imaging(), *job.picture, job.fromPhotoFile, watch);
    if (watch.stopped()) return;
    place.report(report::HtmlCopyMade{std::move(copy)});
}

// Not stopped by a new picture: the user pressed for this message. The test's hold comes first.
void makeMessageBlocks(JobPlace& place, job::MakeMessageBlocks& job) {
    if (!place.goOn()) return;
    MessageBlocks blocks = cp::makeMessageBlocks(job.formats, job.message);
    job.message = MessageDocuments();  // its memory goes before the blocks are placed
    place.report(report::MessageBlocksMade{std::move(blocks)});
}

}  // namespace

bool canBeStopped(const Job& job) {
    return std::visit([](const auto& one) { return std::decay_t<decltype(one)>::kCanBeStopped; },
                      job);
}

void runJob(JobPlace& place, Job& work) {
    struct Run {
        JobPlace& place;
        void operator()(job::StageBitmap& job) const {
            stage(place, std::move(job.bmp), ProgressSpan());
        }
        void operator()(job::StageFiles& job) const { stageFromFiles(place, job.files); }
        void operator()(job::StageVirtualFiles& job) const { stageVirtualFiles(place, job.files); }
        void operator()(job::StagePagePicture& job) const { stagePagePicture(place, job); }
        void operator()(job::StageChatPicture& job) const { stageChatPicture(place, job); }
        void operator()(job::StageCopiedPng& job) const { stageCopiedPng(place, job.png); }
        void operator()(job::StagePremultipliedDib& job) const {
            stagePremultipliedDib(place, job.dib);
        }
        void operator()(job::StageWebPicture& job) const { stageWebPicture(place, job); }
        void operator()(job::RestageShownPicture& job) const { restage(place, job); }
        void operator()(job::MakeHtmlCopy& job) const { makeHtmlCopy(place, job); }
        void operator()(job::MakeMessageBlocks& job) const { makeMessageBlocks(place, job); }
    };
    std::visit(Run{place}, work);
}

}  // namespace cp
