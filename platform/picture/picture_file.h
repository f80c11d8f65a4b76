// A picture file taken as the product picture: decoded with the Windows Imaging Component
// (BMP, PNG, JPEG, GIF's first frame, TIFF, ICO, and whatever else the system has a decoder
// for), turned as a JPEG's EXIF orientation says, laid over white where it is transparent, and
// made the bytes of a BMP file as the staging file holds a pasted screenshot: 24 bits, the
// bottom row first, no colour table.
#pragma once

#include <cstdint>
#include <string>

#include "core/picture/banded_work.h"
#include "core/picture/picture_notices.h"
#include "core/text/bytes.h"
#include "platform/picture/imaging_component.h"
#include "platform/scoped_handles.h"

namespace cp {

// The largest picture taken: a few kilobytes can claim a picture that no memory holds. It is
// checked from the file's header before any decoder sees the file where the tool reads that
// format's header (core/picture/picture_header.h), and for any other format (HEIF, say) from the
// decoder's first frame before any pixel is copied.
inline constexpr std::uint32_t kLongestPictureSide = 32767;
inline constexpr std::uint64_t kMostPicturePixels = 64'000'000;
// A file larger than this is not read at all.
inline constexpr std::uint64_t kLargestPictureFile = 512ull << 20;

// A picture of this size is within the limits above; every source of a picture asks this
// before its pixels are read: a file, a copied "PNG", a copied bitmap or DIB.
inline bool fitsTheTool(std::uint64_t width, std::uint64_t height) {
    return width <= kLongestPictureSide && height <= kLongestPictureSide &&
           width * height <= kMostPicturePixels;
}

struct PictureFromFile {
    ByteBlock bmp;  // the BMP file's bytes; empty unless the picture was taken
    PictureFileProblem problem = PictureFileProblem::none;
    // The watch stopped the work: no picture, and nothing to tell.
    bool stopped = false;
    // A JPEG: a photo, which the HTML carries as a JPEG too.
    bool fromJpeg = false;
};

// A file to take a picture from: its path, and the file opened already where it had to be
// (a dropped file, which the program it came from may delete as soon as the drop is over), or
// why it could not be opened then.
struct PictureFileToTake {
    std::wstring path;
    win::File opened;
    PictureFileProblem problem = PictureFileProblem::none;
};

// Opens the file now, for reading later: others may go on reading it, and its program may delete
// it meanwhile without taking it away from the tool.
PictureFileToTake openPictureFileNow(std::wstring path);

// Reads and decodes a band at a time, asking watch before each band (the first before the file
// is opened). The file's bytes and the decoder's are let go before it returns. Never throws.
PictureFromFile pictureFromFile(ImagingComponent& imaging, PictureFileToTake& file,
                                WorkWatch& watch);
PictureFromFile pictureFromFile(ImagingComponent& imaging, const std::wstring& path,
                                WorkWatch& watch);

// What a file's first bytes (kPictureHeaderBytes of them, or all it has) say of it, before the
// rest is read: a picture the tool may take (none), one too large (tooLarge, from its header),
// or notAPicture: no header the tool reads and no decoder of the system's that knows its
// signature.
PictureFileProblem judgeFirstBytes(ImagingComponent& imaging, const ByteBlock& first);

// A picture's file bytes that came from elsewhere (the clipboard's "PNG"), taken as a file's
// are: the same size limits first, laid over white, 24 bits. Never throws.
PictureFromFile pictureFromBytes(ImagingComponent& imaging, const ByteBlock& bytes,
                                 WorkWatch& watch);

}  // namespace cp
