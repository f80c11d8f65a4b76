// Bytes as the tool holds them: a picture file's, the staged BMP's, a PNG's, a clipboard
// block's.
#pragma once

#include <vector>

namespace cp {

// A length-counted run of bytes, owned by whoever holds it; empty where there are none (for a
// picture: no picture).
using ByteBlock = std::vector<unsigned char>;

}  // namespace cp
