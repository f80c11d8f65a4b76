// What the user is told about picture files that gave no picture. Which file and why decide
// it; the Windows side only finds out what went wrong with each file.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/text/encodings.h"
#include "core/text/notice.h"

namespace cp {

enum class PictureFileProblem {
    none,
    // A folder, not a file.
    notAFile,
    // No decoder of the system knows the file (not a picture, or a format this Windows lacks),
    // or the system has no Imaging Component to decode it with.
    notAPicture,
    // A picture whose data is cut off or broken.
    damaged,
    // The file cannot be opened or read: gone, or held by another program.
    unreadable,
    // More pixels than the tool takes.
    tooLarge,
    // A picture the tool takes, but not with the memory at hand (the decoder's own included).
    noMemory,
};

// A file that was tried, by its path in UTF-8.
struct TriedFile {
    PictureFileProblem problem;
    Utf8Text path;
};

// The files of one paste or drop, in their order, none of which gave a picture: a single
// file's own trouble and its path; among several, the first that is a picture the tool could
// not take; otherwise that there is no picture among them. Titled "错误提示！".
Notice<Utf8> noticeForFilesWithoutPicture(const std::vector<TriedFile>& tried);

// A picture copied as a picture (the clipboard's "PNG") that gave none: the same troubles as a
// file's, without a path; nothing for a problem that is no trouble of a picture's.
std::optional<Notice<Utf8>> noticeForCopiedPicture(PictureFileProblem problem);

}  // namespace cp
