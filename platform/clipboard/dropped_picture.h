// What a drop brings as the product picture, taken from its data object while the drop is going
// on: the program it came from may take its data away as soon as the drop is over (Firefox
// deletes the file it dragged half a second later). Only what must be taken then is: files
// opened, the files held in memory as handles to their bytes, a copied picture, the page's block
// and an address. Reading those files, choosing among them and decoding is the worker's.
#pragma once

// windows.h first: the other Windows headers need its types.
// clang-format off
#include <windows.h>
#include <objidl.h>
// clang-format on

#include <string>
#include <vector>

#include "core/picture/picture_notices.h"
#include "core/text/bytes.h"
#include "core/text/encodings.h"
#include "platform/clipboard/clipboard_picture.h"
#include "platform/clipboard/virtual_file.h"
#include "platform/picture/picture_file.h"

namespace cp {

// No drop has its files opened beyond this many: the first of them that is a picture is taken.
inline constexpr std::size_t kMostDroppedFilesOpened = 16;

// One of these, the first a drop offers, in this order; all empty when it offers none.
struct DroppedPicture {
    // Files (CF_HDROP), the first kMostDroppedFilesOpened in their order, each opened during the
    // drop.
    std::vector<PictureFileToTake> files;
    // Files held in memory ("FileGroupDescriptorW" and "FileContents"), those that may be
    // pictures, in their order, each as a handle to its bytes.
    std::vector<VirtualFile> virtualFiles;
    // "PNG", a DIB whose alpha means something, or any other DIB as its bitmap: as a paste
    // takes them.
    ClipboardPicture copied;
    // The page's "HTML Format" block, up to kLargestHtmlBlock, whose picture is chosen on the
    // worker; and the address of a picture dragged alone, to download the picture from where
    // the page names none.
    ByteBlock page;
    Utf8Text address;
};

// Whether the data object offers any format a picture is read from, as a drag passes over the
// window.
bool offersAPicture(IDataObject& data);

// The picture the data object offers, read now. Throws std::bad_alloc when memory is short.
DroppedPicture readDroppedPicture(IDataObject& data);

}  // namespace cp
