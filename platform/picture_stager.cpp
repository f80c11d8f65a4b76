#include "platform/picture_stager.h"

#include <optional>
#include <utility>

#include "core/literals.h"
#include "platform/clipboard_picture.h"
#include "platform/picture_file.h"
#include "platform/staging_file.h"
#include "platform/text_conversion.h"

namespace cp {
namespace {

// What the user is told of a file that gave no picture.
std::optional<Notice> fileNotice(PictureFileProblem problem, const std::wstring& path) {
    const char* trouble = nullptr;
    switch (problem) {
        case PictureFileProblem::notAPicture:
            trouble = literal::utf8::kFileNotAPicture;
            break;
        case PictureFileProblem::damaged:
            trouble = literal::utf8::kPictureFileDamaged;
            break;
        case PictureFileProblem::unreadable:
            trouble = literal::utf8::kPictureFileUnreadable;
            break;
        case PictureFileProblem::tooLarge:
            trouble = literal::utf8::kPictureTooLarge;
            break;
        case PictureFileProblem::none:
        case PictureFileProblem::notAFile:
            return std::nullopt;
    }
    return Notice{trouble + utf8FromWide(path), literal::utf8::kErrorTitle};
}

// A picture that the tool could not take, as opposed to a file that is no picture at all.
bool isPictureInTrouble(PictureFileProblem problem) {
    return problem == PictureFileProblem::damaged || problem == PictureFileProblem::unreadable ||
           problem == PictureFileProblem::tooLarge;
}

}  // namespace

PictureStager::PictureStager(PictureHolder& box, std::wstring stagingPath, NoticeBox& notice)
    : box_(box), stagingPath_(std::move(stagingPath)), notice_(notice) {}

void PictureStager::pastePicture(HWND owner) {
    ClipboardPicture taken = takeClipboardPicture(owner);
    if (!taken.files.empty()) {
        takePictureFromFiles(taken.files);
        return;
    }
    stage(std::move(taken.bitmap));
}

void PictureStager::takePictureFromFiles(const std::vector<std::wstring>& files) {
    std::optional<Notice> told;
    for (const std::wstring& path : files) {
        PictureFromFile picture = pictureFromFile(imaging_, path);
        if (picture.problem == PictureFileProblem::none) {
            stage(std::move(picture.bmp));
            return;
        }
        if (!told && (files.size() == 1 || isPictureInTrouble(picture.problem))) {
            told = fileNotice(picture.problem, path);
        }
    }
    if (!told) told = Notice{literal::utf8::kNoPictureInFiles, literal::utf8::kErrorTitle};
    notice_.show(told->text, told->title);
}

void PictureStager::clearPicture() {
    box_.setPicture(nullptr);
}

const ByteBlock& PictureStager::pictureAsPng() {
    return png_.pngOf(box_.heldBytes());
}

void PictureStager::stage(ByteBlock bytes) {
    // The file is written from what the box holds, so the two cannot disagree; a screenshot
    // is large, so no step copies it.
    const SharedBytes stored = std::make_shared<const ByteBlock>(std::move(bytes));
    box_.setPicture(stored);
    if (writeWholeFile(stagingPath_, *stored)) {
        if (!stored->empty()) png_.make(stored);
        return;
    }
    if (stored->empty()) return;
    // A shown picture whose file holds another one would go out as the wrong product.
    clearPicture();
    notice_.show(concatText(literal::utf8::kPictureNotSaved, utf8FromWide(stagingPath_)),
                 literal::utf8::kErrorTitle);
}

}  // namespace cp
