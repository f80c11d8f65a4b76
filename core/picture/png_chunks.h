// A PNG's chunks, as far as the tool needs them: a PNG that an encoder gave gamma or colour
// space chunks would be shown with other colours than the pixels it holds.
#pragma once

#include "core/text/bytes.h"

namespace cp {

// Takes out the chunks that change how the pixels show (gAMA, cHRM, sRGB, iCCP); the others
// stay as they are, CRCs and all. False, with nothing taken out, for bytes that are no PNG or
// whose chunks run past its end.
bool dropColourChunks(ByteBlock& png);

}  // namespace cp
