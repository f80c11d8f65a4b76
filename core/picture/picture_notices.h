// What the user is told about picture files that gave no picture, and about a picture's web
// address that gave none. Which file and why decide it; the Windows side only finds out what
// went wrong with each file or download.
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
    // The file cannot be opened or read: held by another program, or gone.
    unreadable,
    // The file is not there (a chat program cleared the picture from its cache): said apart
    // where a path came from a copied message, which the user did not choose.
    gone,
    // More pixels than the tool takes.
    tooLarge,
    // More bytes than the largest picture file the tool reads, whatever its pixels.
    tooManyBytes,
    // A picture the tool takes, but not with the memory at hand (the decoder's own included).
    noMemory,
};

// Why a picture's web address gave no bytes to take.
enum class DownloadProblem {
    none,
    // No network, a name no server answers to, nothing listening there.
    cannotConnect,
    // The server answered with an error (4xx, 5xx) or another answer that brings no picture,
    // or sent the request to an address the tool does not follow.
    refused,
    // More than the redirects the tool follows.
    tooManyRedirects,
    // A redirect from https: to http:, which would let anyone on the way change the picture.
    httpsToHttp,
    // The secure connection failed: the server's certificate is not trusted by the system.
    untrusted,
    // The server, or a proxy on the way, asks for a logon, which the tool never gives.
    loginRequired,
    // The connection or the whole download took longer than the tool waits.
    timedOut,
    // More bytes than the largest picture file the tool reads.
    tooLarge,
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

// A picture taken although no picture offered beside it reaches the size of an item's picture
// (core/picture/picture_choice.h): that it is small. Titled "提示".
Notice<Utf8> noticeForSmallPicture();

// A picture downloaded from its web address that gave none: why the download failed (download),
// or, where the bytes came, why they are no picture the tool takes (picture); then that the
// picture shown stays. Titled "错误提示！".
Notice<Utf8> noticeForWebPicture(DownloadProblem download, PictureFileProblem picture);

}  // namespace cp
