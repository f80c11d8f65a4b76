#include "platform/picture_stager.h"

#include <utility>

#include "core/literals.h"

namespace cp {

PictureStager::PictureStager(PictureHolder& box, std::wstring stagingPath, PictureWorker& worker)
    : box_(box), stagingPath_(std::move(stagingPath)), worker_(worker) {}

void PictureStager::pastePicture(HWND owner) {
    paste(owner, false);
}

void PictureStager::paste(HWND owner, bool pastPng) {
    take(takeClipboardPicture(owner, pastPng));
    pastedFor_ = owner;
    pastedSequence_ = GetClipboardSequenceNumber();
}

// A copied "PNG" that proved damaged: what the clipboard holds beside it, where it still holds
// the same. False when there is nothing.
bool PictureStager::takeWhatIsBesideTheCopiedPng() {
    if (GetClipboardSequenceNumber() != pastedSequence_) return false;
    ClipboardPicture beside = takeClipboardPicture(pastedFor_, true);
    if (beside.premultipliedDib.empty() && beside.bitmap.empty() && beside.files.empty()) {
        return false;
    }
    take(std::move(beside));
    return true;
}

void PictureStager::take(ClipboardPicture taken) {
    if (!taken.files.empty()) {
        takePictureFromFiles(std::move(taken.files));
    } else if (!taken.png.empty()) {
        startTake(true);
        take_ = worker_.stageCopiedPng(std::move(taken.png), stagingPath_);
    } else if (!taken.premultipliedDib.empty()) {
        startTake(true);
        take_ = worker_.stagePremultipliedDib(std::move(taken.premultipliedDib), stagingPath_);
    } else {
        startTake(false);
        take_ = worker_.stageBitmap(std::move(taken.bitmap), stagingPath_);
    }
}

void PictureStager::takePictureFromFiles(std::vector<std::wstring> files) {
    startTake(true);
    take_ = worker_.stageFromFiles(std::move(files), stagingPath_);
}

// A new picture: whatever was being prepared for an earlier one is no longer wanted.
void PictureStager::startTake(bool decodes) {
    worker_.stopPictureWork();
    copy_ = 0;
    percent_ = 0;
    takeDecodes_ = decodes;
}

void PictureStager::clearPicture() {
    worker_.stopPictureWork();
    take_ = 0;
    copy_ = 0;
    show(nullptr);
}

int PictureStager::percentDone() const {
    if (take_ != 0) return takeDecodes_ ? percent_ / 2 : 0;
    if (copy_ != 0) return copyStartsAt_ + percent_ * (100 - copyStartsAt_) / 100;
    return 100;
}

void PictureStager::show(SharedBytes picture, SharedBytes preview, bool fromPhotoFile) {
    box_.setPicture(std::move(picture), std::move(preview));
    htmlCopy_ = WebPicture();
    htmlCopyTried_ = false;
    shownIsPhotoFile_ = fromPhotoFile;
}

PictureNews PictureStager::absorb(const WorkNews& news) {
    PictureNews out;
    for (const WorkReport& report : news.reports) {
        const bool current = report.job == take_ || report.job == copy_;
        switch (report.kind) {
            case WorkReport::Kind::progress:
                if (current) percent_ = report.percent;
                break;
            case WorkReport::Kind::staged:
                takeStaged(report, out);
                break;
            case WorkReport::Kind::refused:
                if (report.job != take_) break;
                if (!report.copiedPngDamaged || !takeWhatIsBesideTheCopiedPng()) {
                    takeEnded(report.notice, out);
                }
                break;
            case WorkReport::Kind::htmlCopy:
                if (report.job == copy_) copyEnded(report.webPicture);
                break;
            case WorkReport::Kind::published:
                break;
        }
    }
    // A job that found no memory even to report has ended all the same.
    if (take_ != 0 && take_ <= news.finishedThrough) {
        takeEnded(Notice<Utf8>{literal::utf8::kPictureNotTaken, literal::utf8::kErrorTitle}, out);
    }
    if (copy_ != 0 && copy_ <= news.finishedThrough) copyEnded(WebPicture());
    makeHtmlCopyWhenIdle();
    return out;
}

// The staging file changed. For the take in progress the box shows what it holds now; a take
// already given up may have written it before it saw that, and then the box may not go on
// showing another picture.
void PictureStager::takeStaged(const WorkReport& report, PictureNews& news) {
    if (report.job == take_) {
        show(report.picture, report.preview, report.fromPhotoFile);
        takeEnded(report.notice, news);
    } else if (box_.heldBytes()) {
        show(report.picture, report.preview, report.fromPhotoFile);
    }
}

void PictureStager::takeEnded(std::optional<Notice<Utf8>> trouble, PictureNews& news) {
    copyStartsAt_ = takeDecodes_ ? 50 : 0;
    take_ = 0;
    percent_ = 0;
    if (trouble) news.trouble = std::move(trouble);
}

void PictureStager::copyEnded(WebPicture copy) {
    copy_ = 0;
    htmlCopy_ = std::move(copy);
    htmlCopyTried_ = true;
}

// The picture shown gets its PNG once nothing else is being taken: after a take, and after a
// take that failed while the copy of the picture shown was being made.
void PictureStager::makeHtmlCopyWhenIdle() {
    const SharedBytes shown = box_.heldBytes();
    if (take_ != 0 || copy_ != 0 || htmlCopyTried_ || !shown || shown->empty()) return;
    percent_ = 0;
    copy_ = worker_.makeHtmlCopy(shown, shownIsPhotoFile_);
}

}  // namespace cp
