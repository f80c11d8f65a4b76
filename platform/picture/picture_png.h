// The picture shown, as the HTML Format carries it inside: a PNG, exact to the pixel, or for a
// photo a JPEG, made with the Imaging Component's encoders from the staged rows, a band at a time.
#pragma once

#include "core/message/html_clipboard.h"
#include "core/picture/banded_work.h"
#include "core/text/bytes.h"
#include "platform/picture/imaging_component.h"

namespace cp {

// The staged BMP's pixels as a PNG: 24 bits, no chunk that changes how they show. Empty when
// the bytes are no BMP of the tool's layouts, the encoder fails (no memory, no encoder), or
// watch stops it before its last band. Never throws.
ByteBlock pngOfBmp(ImagingComponent& imaging, const ByteBlock& bmp, WorkWatch& watch);

// The same as a JPEG at a quality of 90 of 100.
ByteBlock jpegOfBmp(ImagingComponent& imaging, const ByteBlock& bmp, WorkWatch& watch);

// The staged picture's copy for the HTML: a JPEG where it is a photo (fromPhotoFile: it came from
// a JPEG file; otherwise as it looks, core/picture/photo_look.h, and where its PNG would be more
// than twice its JPEG, as a sample of its rows shows), else a PNG; none where neither could be
// made, or watch stopped it. Never throws.
HtmlPictureCopy htmlPictureCopyOf(ImagingComponent& imaging, const ByteBlock& bmp,
                                  bool fromPhotoFile, WorkWatch& watch);

}  // namespace cp
