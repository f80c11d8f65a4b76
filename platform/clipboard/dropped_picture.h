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
#include "platform/clipboard/offered_picture.h"

namespace cp {

// No drop has its files opened beyond this many: the first of them that is a picture is taken.
inline constexpr std::size_t kMostDroppedFilesOpened = 16;

// Whether the data object offers any format a picture is read from, as a drag passes over the
// window.
bool offersAPicture(IDataObject& data);

// The picture the data object offers, read now in the one order (core/picture/offered_kinds.h):
// files, files held in memory, "PNG", a DIB, the page's block, an address. Throws std::bad_alloc
// when memory is short.
OfferedPicture readDroppedPicture(IDataObject& data);

}  // namespace cp
