// What a drop brings as the product picture, read from its data object while the drop is going
// on: the program it came from may take its data away as soon as the drop is over (Firefox
// deletes the file it dragged half a second later). What takes long, decoding, is the worker's.
#pragma once

// windows.h first: the other Windows headers need its types.
// clang-format off
#include <windows.h>
#include <objidl.h>
// clang-format on

#include <string>
#include <vector>

#include "core/picture/html_pictures.h"
#include "core/picture/picture_notices.h"
#include "core/text/bytes.h"
#include "platform/clipboard/clipboard_picture.h"
#include "platform/picture/picture_file.h"

namespace cp {

// A file that lives only in the program it is dragged from (a browser's picture, a mail's
// attachment): its name, and its bytes read from "FileContents".
struct VirtualFile {
    std::wstring name;
    ByteBlock bytes;
    // Why no bytes were read: unreadable (no medium the tool reads), tooLarge.
    PictureFileProblem problem = PictureFileProblem::none;
};

// One of these, the first a drop offers, in this order; all empty when it offers none.
struct DroppedPicture {
    // Files (CF_HDROP), in their order, each opened during the drop.
    std::vector<PictureFileToTake> files;
    // Files held in memory ("FileGroupDescriptorW" and "FileContents"), those that may be
    // pictures, in their order, read within the largest picture file in all.
    std::vector<VirtualFile> virtualFiles;
    // "PNG", a DIB whose alpha means something, or any other DIB as its bitmap: as a paste
    // takes them.
    ClipboardPicture copied;
    // The picture of the page's "HTML Format": a data: picture (damaged or tooLarge where its
    // bytes are not to be had), else its web picture's address; or the address of a picture
    // dragged alone, to download the picture from.
    PagePicture page;
};

// Whether the data object offers any format a picture is read from, as a drag passes over the
// window.
bool offersAPicture(IDataObject& data);

// The picture the data object offers, read now. Throws std::bad_alloc when memory is short.
DroppedPicture readDroppedPicture(IDataObject& data);

}  // namespace cp
