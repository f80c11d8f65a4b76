// Bytes as the tool holds them: a picture file's, the staged BMP's, a PNG's, a clipboard
// block's.
#pragma once

#include <memory>
#include <vector>

namespace cp {

// A length-counted run of bytes, owned by whoever holds it; empty where there are none (for a
// picture: no picture).
using ByteBlock = std::vector<unsigned char>;

// Bytes that several hold at once and nobody changes: a picture shown, staged and made into the
// HTML's copy, which is large and never copied for that.
using SharedBytes = std::shared_ptr<const ByteBlock>;

}  // namespace cp
