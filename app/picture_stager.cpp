#include "app/picture_stager.h"

#include <utility>
#include <variant>

#include "app/build_options.h"
#include "core/text/literals.h"
#include "platform/text_conversion.h"

namespace cp {

namespace {

// The take of a picture file's or a copied picture's bytes decodes them, which is most of the
// work: the take is the first half of the whole, the copy for the HTML the second.
constexpr ProgressSpan kTakeThatDecodes{0, 50};
constexpr ProgressSpan kCopyAfterADecoding{50, 100};
// A bitmap's take only writes the file: the copy for the HTML is the whole.
constexpr ProgressSpan kTakeThatWrites{0, 0};
constexpr ProgressSpan kCopyAlone{0, 100};

Notice<Utf8> errorNotice(Utf8Text text) {
    return Notice<Utf8>{std::move(text), literal::utf8::kErrorTitle};
}

Notice<Utf8> errorNotice(Literal<Utf8> text) {
    return errorNotice(Utf8Text(text));
}

}  // namespace

PictureStager::PictureStager(PictureHolder& box, std::wstring stagingPath, Worker& worker,
                             StagingFileUsers* users)
    : box_(box), stagingPath_(std::move(stagingPath)), worker_(worker), users_(users) {}

PictureNews PictureStager::pastePicture(HWND owner) {
    return paste(owner, false);
}

// Nothing to take blanks the box and empties the staging file: a paste is the user's way to
// start afresh.
PictureNews PictureStager::paste(HWND owner, bool pastPng) {
    OfferedPicture taken = takeClipboardPicture(owner, pastPng);
    pastedFor_ = owner;
    pastedSequence_ = taken.sequence;
    PictureNews news;
    if (!take(std::move(taken), news)) startTake(job::StageBitmap{}, false);
    return news;
}

// A copied "PNG" that proved damaged: what the clipboard holds beside it, where it still holds
// the same. False when there is nothing.
bool PictureStager::takeWhatIsBesideTheCopiedPng(PictureNews& news) {
    if (pastedSequence_ == 0 || GetClipboardSequenceNumber() != pastedSequence_) return false;
    OfferedPicture beside = takeClipboardPicture(pastedFor_, true);
    if (beside.sequence != pastedSequence_) return false;
    if (beside.empty()) return false;
    const WorkId pngTake = take_;
    take(std::move(beside), news);
    // Refused from its header too: the take ends with that refusal.
    if (take_ == pngTake) takeEnded(std::nullopt, news);
    return true;
}

// A picture refused from its header changes nothing: the picture shown stays, as for a file
// refused, and work for an earlier one goes on.
bool PictureStager::take(OfferedPicture taken, PictureNews& news) {
    if (!taken.kind) return false;
    if (taken.refused != PictureFileProblem::none) {
        news.trouble = noticeForCopiedPicture(taken.refused);
        return true;
    }
    switch (*taken.kind) {
        case OfferedKind::chatMessage:
            takeChatCopy(taken, news);
            break;
        case OfferedKind::files:
            startTake(job::StageFiles{std::move(taken.files)}, true);
            break;
        case OfferedKind::filesInMemory:
            takeVirtualFiles(std::move(taken.virtualFiles), news);
            break;
        case OfferedKind::png:
            startTake(job::StageCopiedPng{std::move(taken.png)}, true);
            break;
        case OfferedKind::bitmap:
            if (!taken.premultipliedDib.empty()) {
                startTake(job::StagePremultipliedDib{std::move(taken.premultipliedDib)}, true);
            } else {
                startTake(job::StageBitmap{std::move(taken.bitmap)}, false);
            }
            break;
        case OfferedKind::page:
            takePagePicture(std::move(taken.page), PictureOfPage::dropped,
                            std::move(taken.address));
            break;
        case OfferedKind::address:
            takeWebPicture(std::move(taken.address));
            break;
    }
    return true;
}

// A chat message's picture on a disk of this computer; one on the network is never opened; a
// message that names none of either (the tool's own, say) is taken as a text alone is.
void PictureStager::takeChatCopy(const OfferedPicture& taken, PictureNews& news) {
    ChatPictures chat = chatPicturesOf(taken.chat, taken.chatPage, stagingPath_);
    if (!chat.onThisComputer.empty()) {
        takeChatPicture(std::move(chat.onThisComputer));
    } else if (chat.onTheNetwork) {
        news.trouble = errorNotice(literal::utf8::kChatPictureOnTheNetwork);
    } else {
        startTake(job::StageBitmap{}, false);
    }
}

void PictureStager::takePictureFromFiles(std::vector<std::wstring> files) {
    std::vector<PictureFileToTake> toTake;
    toTake.reserve(files.size());
    for (std::wstring& path : files) toTake.push_back({std::move(path), win::File(), {}});
    startTake(job::StageFiles{std::move(toTake)}, true);
}

// Nothing on the clipboard to fall back on where a dropped "PNG" proves damaged.
PictureNews PictureStager::takeDroppedPicture(OfferedPicture dropped) {
    pastedSequence_ = 0;
    PictureNews news;
    if (!take(std::move(dropped), news)) {
        news.trouble = errorNotice(literal::utf8::kNoPictureDropped);
    }
    return news;
}

void PictureStager::takeCardPicture(ByteBlock page) {
    takePagePicture(std::move(page), PictureOfPage::item, Utf8Text());
}

void PictureStager::takeChatPicture(std::vector<std::wstring> paths) {
    pastedSequence_ = 0;
    startTake(job::StageChatPicture{std::move(paths)}, true);
}

// Nothing on the clipboard to fall back on: a page's picture that proves damaged is told.
void PictureStager::takePagePicture(ByteBlock page, PictureOfPage which, Utf8Text address) {
    pastedSequence_ = 0;
    startTake(job::StagePagePicture{std::move(page), which, std::move(address), kUserAgent}, true);
}

void PictureStager::takeWebPicture(Utf8Text address) {
    startTake(job::StageWebPicture{std::move(address), kUserAgent}, true);
}

// The first file held in memory that decodes as a picture, as the first of dropped files is; one
// that could not be had is told as such a file is, when none can.
void PictureStager::takeVirtualFiles(std::vector<VirtualFile> files, PictureNews& news) {
    std::vector<TriedFile> unread;
    std::vector<VirtualFile> readable;
    for (VirtualFile& file : files) {
        if (file.problem != PictureFileProblem::none) {
            unread.push_back({file.problem, utf8FromWide(file.name)});
        } else {
            readable.push_back(std::move(file));
        }
    }
    if (readable.empty()) {
        news.trouble = noticeForFilesWithoutPicture(unread);
        return;
    }
    startTake(job::StageVirtualFiles{std::move(readable)}, true);
}

// A new picture: whatever was being prepared for an earlier one is no longer wanted. Nothing
// changes here until the worker has the job.
void PictureStager::startTake(Job job, bool decodes) {
    take_ = worker_.replacePictureWork(std::move(job));
    smallChosen_ = false;
    copy_ = 0;
    restage_ = 0;
    progress_ = report::Progress();
    takeSpan_ = decodes ? kTakeThatDecodes : kTakeThatWrites;
    copySpan_ = decodes ? kCopyAfterADecoding : kCopyAlone;
}

void PictureStager::clearPicture() {
    worker_.stopPictureWork();
    take_ = 0;
    copy_ = 0;
    restage_ = 0;
    show(nullptr);
}

// Picture work stops with it: the picture shown gets its copy for the HTML made again, if it
// was being made.
void PictureStager::stopTake(WorkId take) {
    if (take == 0 || take != take_) return;
    worker_.stopPictureWork();
    take_ = 0;
    copy_ = 0;
    restage_ = 0;
    progress_ = report::Progress();
    makeHtmlCopyWhenIdle();
}

// A stamp that differs means the file was deleted, replaced or written since: by another
// program, or by a copy of the tool.
bool PictureStager::stagingFileHoldsShownPicture() const {
    const SharedBytes shown = box_.heldBytes();
    if (!shown || shown->empty()) return true;
    return stamp_ && stagingStampOf(stagingPath_) == stamp_;
}

void PictureStager::restageShownPicture() {
    const SharedBytes shown = box_.heldBytes();
    if (!shown || shown->empty() || restage_ != 0) return;
    restage_ = worker_.give(job::RestageShownPicture{shown});
    progress_ = report::Progress();
}

Notice<Utf8> PictureStager::pictureNotSaved() const {
    return errorNotice(literal::utf8::kPictureNotSaved + utf8FromWide(stagingPath_));
}

int PictureStager::percentDone() const {
    if (take_ != 0) return takeSpan_.at(progress_.done, progress_.total);
    if (copy_ != 0) return copySpan_.at(progress_.done, progress_.total);
    if (restage_ != 0) return 0;
    return 100;
}

void PictureStager::show(SharedBytes picture, SharedBytes preview, bool fromPhotoFile) {
    box_.setPicture(std::move(picture), std::move(preview));
    stamp_.reset();
    htmlCopy_ = HtmlPictureCopy();
    htmlCopyTried_ = false;
    shownIsPhotoFile_ = fromPhotoFile;
}

PictureNews PictureStager::absorb(const WorkNews& news) {
    PictureNews out;
    for (const WorkReport& report : news.reports) {
        const WorkId job = report.job;
        const bool current = job == take_ || job == copy_;
        if (const auto* progress = std::get_if<report::Progress>(&report.what)) {
            if (current) progress_ = *progress;
        } else if (const auto* staged = std::get_if<report::Staged>(&report.what)) {
            takeStaged(job, *staged, out);
        } else if (std::holds_alternative<report::SmallPictureChosen>(report.what)) {
            if (job == take_) smallChosen_ = true;
        } else if (const auto* restaged = std::get_if<report::Restaged>(&report.what)) {
            takeRestaged(job, *restaged);
        } else if (std::holds_alternative<report::NotStaged>(report.what)) {
            takeNotStaged(job, out);
        } else if (const auto* files = std::get_if<report::FilesWithoutPicture>(&report.what)) {
            if (job == take_) takeEnded(noticeForFilesWithoutPicture(files->tried), out);
        } else if (const auto* refused = std::get_if<report::CopiedPictureRefused>(&report.what)) {
            takeRefused(job, *refused, out);
        } else if (const auto* none = std::get_if<report::NoPagePicture>(&report.what)) {
            if (job == take_)
                takeEnded(none->which == PictureOfPage::dropped
                              ? std::optional(errorNotice(literal::utf8::kNoPictureDropped))
                              : std::nullopt,
                          out);
        } else if (const auto* web = std::get_if<report::WebPictureRefused>(&report.what)) {
            takeWebRefused(job, *web, out);
        } else if (const auto* copy = std::get_if<report::HtmlCopyMade>(&report.what)) {
            if (job == copy_) copyEnded(copy->copy);
        }
    }
    // A job that ended without its report failed: an exception, or no memory even for that.
    if (take_ != 0 && take_ <= news.finishedThrough) {
        takeEnded(errorNotice(literal::utf8::kPictureNotTaken), out);
    }
    if (copy_ != 0 && copy_ <= news.finishedThrough) copyEnded(HtmlPictureCopy());
    if (restage_ != 0 && restage_ <= news.finishedThrough) {
        restage_ = 0;
        out.trouble = pictureNotSaved();
    }
    if (staging_ != 0 && staging_ <= news.finishedThrough) staging_ = 0;
    answerStaging(news.stagingAsked, out);
    makeHtmlCopyWhenIdle();
    return out;
}

// The staging file changes only for the take in progress, or to hold the picture shown again,
// and only once whatever names it with the picture it holds has been taken off. The job counts
// as preparing until it has ended: no message may name the file while it is being written.
void PictureStager::answerStaging(WorkId job, PictureNews& news) {
    if (job == 0) return;
    bool mayWrite = job == restage_;
    if (job == take_) {
        mayWrite = !users_ || users_->releaseStagingFile();
        if (!mayWrite) takeEnded(errorNotice(literal::utf8::kPictureKeptForTheMessage), news);
    }
    if (mayWrite) staging_ = job;
    worker_.answerStaging(job, mayWrite);
}

// The staging file changed. For the take in progress the box shows what it holds now; a take
// already given up may have written it before it saw that, and then the box may not go on
// showing another picture.
void PictureStager::takeStaged(WorkId job, const report::Staged& staged, PictureNews& news) {
    if (job != take_ && !box_.heldBytes()) return;
    show(staged.picture, staged.preview, staged.fromPhotoFile);
    stamp_ = staged.stamp;
    if (job == take_) {
        takeEnded(smallChosen_ ? std::optional(noticeForSmallPicture()) : std::nullopt, news);
    }
}

void PictureStager::takeRestaged(WorkId job, const report::Restaged& restaged) {
    if (job != restage_) return;
    restage_ = 0;
    stamp_ = restaged.stamp;
}

// The staging file could not be written: a shown picture whose file holds another one would go
// out as the wrong product, so the box goes blank; the user hears why of the take in progress.
// The picture shown that could not be written again stays: its stamp keeps a generate from
// naming the file until it can be.
void PictureStager::takeNotStaged(WorkId job, PictureNews& news) {
    if (job == restage_) {
        restage_ = 0;
        news.trouble = pictureNotSaved();
    } else if (job == take_) {
        show(nullptr);
        takeEnded(pictureNotSaved(), news);
    } else if (box_.heldBytes()) {
        show(nullptr);
    }
}

// A copied "PNG" that proved damaged or no picture gives way to what the clipboard holds beside
// it; the picture shown stays otherwise, and the user hears why.
void PictureStager::takeRefused(WorkId job, const report::CopiedPictureRefused& refused,
                                PictureNews& news) {
    if (job != take_) return;
    const bool damaged = refused.problem == PictureFileProblem::damaged ||
                         refused.problem == PictureFileProblem::notAPicture;
    if (damaged && takeWhatIsBesideTheCopiedPng(news)) return;
    takeEnded(noticeForCopiedPicture(refused.problem), news);
}

// A picture's address that gave none: the picture shown stays, and the user hears why.
void PictureStager::takeWebRefused(WorkId job, const report::WebPictureRefused& refused,
                                   PictureNews& news) {
    if (job == take_) takeEnded(noticeForWebPicture(refused.download, refused.picture), news);
}

void PictureStager::takeEnded(std::optional<Notice<Utf8>> trouble, PictureNews& news) {
    take_ = 0;
    progress_ = report::Progress();
    smallChosen_ = false;
    if (trouble) news.trouble = std::move(trouble);
}

void PictureStager::copyEnded(HtmlPictureCopy copy) {
    copy_ = 0;
    htmlCopy_ = std::move(copy);
    htmlCopyTried_ = true;
}

// The picture shown gets its copy for the HTML once nothing else is being taken: after a take,
// and after a take that failed while the copy of the picture shown was being made.
void PictureStager::makeHtmlCopyWhenIdle() {
    const SharedBytes shown = box_.heldBytes();
    if (take_ != 0 || copy_ != 0 || htmlCopyTried_ || !shown || shown->empty()) return;
    copy_ = worker_.give(job::MakeHtmlCopy{shown, shownIsPhotoFile_});
    progress_ = report::Progress();
}

}  // namespace cp
