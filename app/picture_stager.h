// The product picture's way in: the paste button takes a bitmap off the clipboard, or the
// picture files copied there, or downloads a picture whose address alone was copied; files,
// pictures and addresses can be dropped on the window too, and a copied product card brings its
// picture with it. The picture box holds
// the picture as BMP bytes, and the staging file holds the same bytes for QQ to read. What the
// clipboard holds is read on the window's thread, while the clipboard is open; what may take
// long (a file read and decoded, a picture downloaded, the staging file written, the picture's
// PNG or JPEG for the HTML made) is the worker's, and the box shows the picture once the staging
// file holds it. Here the window decides what the box shows and what the user is told of it.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "core/message/composer.h"
#include "core/picture/banded_work.h"
#include "platform/clipboard/clipboard_picture.h"
#include "platform/clipboard/dropped_picture.h"
#include "platform/picture/picture_holder.h"
#include "platform/work/worker.h"

namespace cp {

// What became of the picture's work, as far as the user must know.
struct PictureNews {
    // The picture the user gave is not in place and the user must be told why: the files held
    // no picture the tool could take, the picture could not be saved, or the work failed.
    std::optional<Notice<Utf8>> trouble;
};

// What may name the staging file with the picture it holds now: the message last put on the
// clipboard. Asked on the window's thread before the file is written with a new picture.
class StagingFileUsers {
  public:
    // Takes off whatever names the file with its present picture; false when that could not be
    // done, and the file must keep its picture.
    virtual bool releaseStagingFile() = 0;

  protected:
    ~StagingFileUsers() = default;
};

class PictureStager {
  public:
    // stagingPath: the file the worker writes, as a notice names it. users: what to ask before
    // the file is written with a new picture; none: nothing names it.
    PictureStager(PictureHolder& box, std::wstring stagingPath, Worker& worker,
                  StagingFileUsers* users = nullptr);
    PictureStager(const PictureStager&) = delete;
    PictureStager& operator=(const PictureStager&) = delete;

    // The paste button. What the clipboard holds is staged from the first source that gives a
    // picture (core/picture/offered_kinds.h): a chat program's message, a list of files taken as
    // a drop of them, a copied "PNG" (taken as a file's picture is; where it proves damaged, what
    // the clipboard holds beside it is taken instead, if the clipboard still holds the same), a
    // bitmap, a picture's address. Nothing at all: the box goes blank and the staging file is
    // emptied. A bitmap larger than the tool takes is refused at once, and the box stays as it
    // was.
    PictureNews pastePicture(HWND owner);
    // Files dropped on the window or copied: the first that decodes as a picture goes into the
    // staging file and the box. When none does, the box and the staging file stay as they
    // were, and the user is told why (core/picture/picture_notices.h).
    void takePictureFromFiles(std::vector<std::wstring> files);
    // What a drop brought, taken while the drop went on from the first source that gave a
    // picture: files, files held in memory, a copied picture, a page's picture, each taken as a
    // file's or a paste's is, or a picture's address, downloaded; a drop that brings no picture
    // at all changes nothing and says so. Files held in memory and the page are read on the
    // worker.
    PictureNews takeDroppedPicture(OfferedPicture dropped);
    // The picture of a page's piece (a copied product card), its "HTML Format" block read on the
    // worker: its item picture's bytes taken as a copied picture's, or its address downloaded;
    // bytes not to be had change nothing and are told; no picture changes nothing.
    void takeCardPicture(ByteBlock page);
    // The pictures of a message copied in a chat program, files of this computer in their
    // order: the item's picture among them is chosen and taken on the worker as a file's is; one
    // gone from the chat program's cache is told as gone.
    void takeChatPicture(std::vector<std::wstring> paths);
    // A picture's web address: downloaded on the worker, then taken as a picture file's bytes
    // are, with the photo rule of a JPEG. A download that gives no picture changes nothing and
    // says why.
    void takeWebPicture(Utf8Text address);
    // Blanks the box; the staging file stays. Work for an earlier picture stops.
    void clearPicture();
    // The take stops where it is still the one in progress; the picture shown stays.
    void stopTake(WorkId take);

    // The staging file holds the picture shown, as it was written, or nothing is shown. Looked
    // up without reading the file.
    bool stagingFileHoldsShownPicture() const;
    // The picture shown written into the staging file again, on the worker; a generate waits
    // for it as for a picture being taken.
    void restageShownPicture();
    const std::wstring& stagingPath() const { return stagingPath_; }
    // That the staging file could not be written, naming it.
    Notice<Utf8> pictureNotSaved() const;

    // A picture is being taken, the picture shown has no copy for the HTML yet, or the staging
    // file is being written: a generate waits for it.
    bool isPreparing() const { return take_ != 0 || copy_ != 0 || restage_ != 0 || staging_ != 0; }
    // The worker's job taking the picture given last; 0 once it has ended, or none is taken.
    WorkId takeInProgress() const { return take_; }
    // How far that work has come, 0 to 100.
    int percentDone() const;
    // The picture shown as the HTML carries it, a PNG or for a photo a JPEG; none while it is
    // being made, or where it could not be made.
    const HtmlPictureCopy& htmlCopy() const { return htmlCopy_; }

    // Takes in what the worker reported: the box shows what the staging file holds, and the
    // picture shown gets its copy for the HTML.
    PictureNews absorb(const WorkNews& news);

  private:
    PictureNews paste(HWND owner, bool pastPng);
    bool takeWhatIsBesideTheCopiedPng(PictureNews& news);
    // The offered picture's source acted on; false where nothing was offered.
    bool take(OfferedPicture taken, PictureNews& news);
    void takeVirtualFiles(std::vector<VirtualFile> files, PictureNews& news);
    void takeChatCopy(const OfferedPicture& taken, PictureNews& news);
    void takePagePicture(ByteBlock page, PictureOfPage which, Utf8Text address);
    void startTake(Job job, bool decodes);
    void show(SharedBytes picture, SharedBytes preview = nullptr, bool fromPhotoFile = false);
    void takeStaged(WorkId job, const report::Staged& staged, PictureNews& news);
    void takeNotStaged(WorkId job, PictureNews& news);
    void takeRefused(WorkId job, const report::CopiedPictureRefused& refused, PictureNews& news);
    void takeWebRefused(WorkId job, const report::WebPictureRefused& refused, PictureNews& news);
    void takeRestaged(WorkId job, const report::Restaged& restaged);
    void answerStaging(WorkId job, PictureNews& news);
    void takeEnded(std::optional<Notice<Utf8>> trouble, PictureNews& news);
    void copyEnded(HtmlPictureCopy copy);
    void makeHtmlCopyWhenIdle();

    PictureHolder& box_;
    const std::wstring stagingPath_;
    Worker& worker_;
    StagingFileUsers* const users_;
    // The take in progress, the copy being made for the picture shown, the picture shown being
    // written again, and the job let write the staging file until it has ended; 0: none.
    WorkId take_ = 0;
    WorkId copy_ = 0;
    WorkId restage_ = 0;
    WorkId staging_ = 0;
    // The staging file as written with the picture shown.
    std::optional<StagingStamp> stamp_;
    // The take in progress chose a small picture, for no picture beside it reached the item
    // picture's size: said once it is staged.
    bool smallChosen_ = false;
    // The take's share of the whole picture's progress: after a decoding, half of it.
    ProgressSpan takeSpan_;
    // Where the paste in progress came from: the window, and the clipboard's content then.
    HWND pastedFor_ = nullptr;
    DWORD pastedSequence_ = 0;
    // The copy's share of the whole picture's progress, after the take's.
    ProgressSpan copySpan_;
    // How far the work in progress has come, as its job reports it.
    report::Progress progress_;
    HtmlPictureCopy htmlCopy_;
    bool htmlCopyTried_ = false;
    // The picture shown came from a JPEG file.
    bool shownIsPhotoFile_ = false;
};

}  // namespace cp
