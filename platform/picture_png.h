// The picture shown, as a PNG for the HTML Format: made with the Imaging Component's PNG
// encoder from the staged rows, a band at a time.
#pragma once

#include "core/banded_work.h"
#include "core/bytes.h"
#include "platform/imaging_component.h"

namespace cp {

// The staged BMP's pixels as a PNG: 24 bits, no chunk that changes how they show. Empty when
// the bytes are no BMP of the tool's layouts, the encoder fails (no memory, no encoder), or
// watch stops it before its last band. Never throws.
ByteBlock pngOfBmp(ImagingComponent& imaging, const ByteBlock& bmp, WorkWatch& watch);

}  // namespace cp
