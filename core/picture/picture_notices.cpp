/*
 * Turns the problems met in taking a picture into notices for the user: for files tried, for a
 * copied picture, for a small picture and for a picture downloaded from the web. Each notice is a
 * text and a title. The files notice appends the named file's path to its text, and the web notice
 * appends kPictureShownStays.
 */
#include "core/picture/picture_notices.h"

#include <utility>

#include "core/text/literals.h"

namespace cp {
namespace {

// Null for none and notAFile, which have no text for a file.
const Literal<Utf8>* troubleOf(PictureFileProblem problem) {
    switch (problem) {
        case PictureFileProblem::notAPicture:
            return &literal::utf8::kFileNotAPicture;
        case PictureFileProblem::damaged:
            return &literal::utf8::kPictureFileDamaged;
        case PictureFileProblem::unreadable:
            return &literal::utf8::kPictureFileUnreadable;
        case PictureFileProblem::tooLarge:
            return &literal::utf8::kPictureTooLarge;
        case PictureFileProblem::tooManyBytes:
            return &literal::utf8::kPictureFileTooLarge;
        case PictureFileProblem::gone:
            return &literal::utf8::kPictureFileGone;
        case PictureFileProblem::noMemory:
            return &literal::utf8::kPictureNoMemory;
        case PictureFileProblem::none:
        case PictureFileProblem::notAFile:
            break;
    }
    return nullptr;
}

// A picture that the tool could not take, as opposed to a file that is no picture at all.
bool isPictureInTrouble(PictureFileProblem problem) {
    return problem == PictureFileProblem::damaged || problem == PictureFileProblem::unreadable ||
           problem == PictureFileProblem::gone || problem == PictureFileProblem::tooLarge ||
           problem == PictureFileProblem::tooManyBytes || problem == PictureFileProblem::noMemory;
}

}  // namespace

// Where several files were tried, only one whose picture is in trouble is named, so a notAPicture
// file among them is passed over. E.g. notAPicture a.txt then damaged b.png names b.png; a lone
// notAPicture a.txt names a.txt. An empty list, or none named, gives kNoPictureInFiles.
Notice<Utf8> noticeForFilesWithoutPicture(const std::vector<TriedFile>& tried) {
    for (const TriedFile& file : tried) {
        const Literal<Utf8>* trouble = troubleOf(file.problem);
        if (trouble && (tried.size() == 1 || isPictureInTrouble(file.problem))) {
            return Notice<Utf8>{*trouble + file.path, literal::utf8::kErrorTitle};
        }
    }
    return Notice<Utf8>{literal::utf8::kNoPictureInFiles, literal::utf8::kErrorTitle};
}

// Nothing for none and notAFile. notAPicture, damaged, unreadable and gone all share the one
// damaged text.
std::optional<Notice<Utf8>> noticeForCopiedPicture(PictureFileProblem problem) {
    const Literal<Utf8>* trouble = nullptr;
    switch (problem) {
        case PictureFileProblem::notAPicture:
        case PictureFileProblem::damaged:
        case PictureFileProblem::unreadable:
        case PictureFileProblem::gone:
            trouble = &literal::utf8::kCopiedPictureDamaged;
            break;
        case PictureFileProblem::tooLarge:
            trouble = &literal::utf8::kCopiedPictureTooLarge;
            break;
        case PictureFileProblem::tooManyBytes:
            trouble = &literal::utf8::kCopiedPictureFileTooLarge;
            break;
        case PictureFileProblem::noMemory:
            trouble = &literal::utf8::kCopiedPictureNoMemory;
            break;
        case PictureFileProblem::none:
        case PictureFileProblem::notAFile:
            return std::nullopt;
    }
    // Every case that reaches this line has set trouble.
    return Notice<Utf8>{*trouble, literal::utf8::kErrorTitle};
}

// Titled kNothingToSendTitle, where the other notices take kErrorTitle.
Notice<Utf8> noticeForSmallPicture() {
    return Notice<Utf8>{literal::utf8::kPictureSmall, literal::utf8::kNothingToSendTitle};
}

namespace {

// cannotConnect and none fall through to the cannot-connect text; noticeForWebPicture never passes
// none.
const Literal<Utf8>& troubleOfDownload(DownloadProblem problem) {
    switch (problem) {
        case DownloadProblem::refused:
            return literal::utf8::kWebPictureRefused;
        case DownloadProblem::tooManyRedirects:
            return literal::utf8::kWebPictureTooManyRedirects;
        case DownloadProblem::httpsToHttp:
            return literal::utf8::kWebPictureHttpsToHttp;
        case DownloadProblem::loginRequired:
            return literal::utf8::kWebPictureLoginRequired;
        case DownloadProblem::untrusted:
            return literal::utf8::kWebPictureUntrusted;
        case DownloadProblem::timedOut:
            return literal::utf8::kWebPictureTimedOut;
        case DownloadProblem::tooLarge:
            return literal::utf8::kWebPictureTooLarge;
        case DownloadProblem::noMemory:
            return literal::utf8::kWebPictureNoMemory;
        case DownloadProblem::cannotConnect:
        case DownloadProblem::none:
            break;
    }
    return literal::utf8::kWebPictureCannotConnect;
}

// For bytes that downloaded but gave no picture: notAPicture, unreadable, gone, notAFile and none
// all read as not a picture.
const Literal<Utf8>& troubleOfDownloadedPicture(PictureFileProblem problem) {
    switch (problem) {
        case PictureFileProblem::damaged:
            return literal::utf8::kWebPictureDamaged;
        case PictureFileProblem::tooLarge:
            return literal::utf8::kWebPictureTooManyPixels;
        case PictureFileProblem::tooManyBytes:
            return literal::utf8::kWebPictureTooLarge;
        case PictureFileProblem::noMemory:
            return literal::utf8::kWebPictureNoMemory;
        case PictureFileProblem::none:
        case PictureFileProblem::notAFile:
        case PictureFileProblem::notAPicture:
        case PictureFileProblem::unreadable:
        case PictureFileProblem::gone:
            break;
    }
    return literal::utf8::kWebPictureNotAPicture;
}

}  // namespace

Notice<Utf8> noticeForWebPicture(DownloadProblem download, PictureFileProblem picture) {
    // A download problem decides; the picture's problem is looked at only when the download
    // reports none.
    Utf8Text text = download != DownloadProblem::none ? troubleOfDownload(download)
                                                      : troubleOfDownloadedPicture(picture);
    // Every web notice ends with this text, whichever problem it names.
    text += literal::utf8::kPictureShownStays;
    return Notice<Utf8>{std::move(text), literal::utf8::kErrorTitle};
}

}  // namespace cp
