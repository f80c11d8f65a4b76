// A picture file's header read from arbitrary bytes, as a dropped or copied file can hold any:
// the readers stay within the bytes (the sanitizers watch), and what they say holds together.
// An icon claims at least what its directory says.
#include <cstdint>
#include <cstring>
#include <optional>

#include "core/picture/picture_header.h"
#include "tests/fuzz/fuzz_input.h"

namespace {

using cp::fuzz::require;

bool holdsEndOfImage(const std::uint8_t* data, std::size_t size) {
    for (std::size_t at = 0; at + 1 < size; ++at) {
        if (data[at] == 0xFF && data[at + 1] == 0xD9) return true;
    }
    return false;
}

// An ICO's or a CUR's first directory entry, where the bytes begin with one: its width and
// height, 0 standing for 256.
std::optional<cp::PixelSize> firstIconEntry(const std::uint8_t* data, std::size_t size) {
    if (size < 6 + 16 || data[0] != 0 || data[1] != 0 || (data[2] != 1 && data[2] != 2) ||
        data[3] != 0 || (data[4] == 0 && data[5] == 0)) {
        return std::nullopt;
    }
    const auto side = [](std::uint8_t stored) { return stored == 0 ? 256u : stored; };
    return cp::PixelSize{side(data[6]), side(data[7])};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const cp::PictureClaims claims = cp::readPictureClaims(data, size);
    const cp::JpegFacts& facts = claims.jpeg;
    require(facts.orientation >= 1 && facts.orientation <= 8, "an orientation out of range");
    require(facts.isJpeg == (size >= 2 && data[0] == 0xFF && data[1] == 0xD8),
            "a JPEG told by something else than its start-of-image marker");
    require(!facts.whole || facts.isJpeg, "a file that is no JPEG said to be whole");
    require(!facts.whole || holdsEndOfImage(data, size),
            "a JPEG said to be whole without an end-of-image marker");

    const std::optional<cp::PixelSize>& claimed = claims.size;
    if (facts.isJpeg && facts.width != 0) {
        require(claimed && claimed->width == facts.width && claimed->height == facts.height,
                "a JPEG's claimed size is not its frame header's");
    }
    if (const std::optional<cp::PixelSize> entry = firstIconEntry(data, size)) {
        require(claimed && claimed->width >= entry->width && claimed->height >= entry->height,
                "an icon claims less than its directory's first entry");
    }
    return 0;
}
