// dropColourChunks on any bytes, and on PNGs built from the input's bytes so that most inputs
// are whole PNGs: a PNG comes back with no gAMA, cHRM, sRGB or iCCP and every other chunk
// unchanged (its CRC too) and in its order; anything else comes back false and untouched. The
// chunks are walked here on their own, as the PNG format lays them out.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "core/text/bytes.h"
#include "core/picture/png_chunks.h"
#include "tests/fuzz/fuzz_input.h"

namespace {

using cp::ByteBlock;
using cp::fuzz::require;

const ByteBlock kSignature = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};

struct Chunk {
    std::string type;
    ByteBlock whole;  // length, type, data and CRC
};

// The chunks after the signature, or nothing where the bytes are no PNG or a chunk runs past
// the end.
std::optional<std::vector<Chunk>> chunksOf(const ByteBlock& png) {
    if (png.size() < kSignature.size() ||
        !std::equal(kSignature.begin(), kSignature.end(), png.begin())) {
        return std::nullopt;
    }
    std::vector<Chunk> chunks;
    for (std::size_t at = kSignature.size(); at < png.size();) {
        if (png.size() - at < 12) return std::nullopt;
        const std::uint64_t length =
            std::uint64_t{png[at]} << 24 | png[at + 1] << 16 | png[at + 2] << 8 | png[at + 3];
        if (length > png.size() - at - 12) return std::nullopt;
        const std::size_t end = at + 12 + static_cast<std::size_t>(length);
        chunks.push_back({std::string(png.begin() + at + 4, png.begin() + at + 8),
                          ByteBlock(png.begin() + at, png.begin() + end)});
        at = end;
    }
    return chunks;
}

bool changesColours(const std::string& type) {
    return type == "gAMA" || type == "cHRM" || type == "sRGB" || type == "iCCP";
}

void check(const ByteBlock& given) {
    ByteBlock png = given;
    const bool dropped = cp::dropColourChunks(png);
    const std::optional<std::vector<Chunk>> before = chunksOf(given);
    require(dropped == before.has_value(), "a PNG refused, or bytes that are no PNG taken");
    if (!dropped) {
        require(png == given, "bytes refused were changed");
        return;
    }
    const std::optional<std::vector<Chunk>> after = chunksOf(png);
    require(after.has_value(), "what is left is no PNG");
    std::vector<Chunk> kept;
    for (const Chunk& chunk : *before) {
        if (!changesColours(chunk.type)) kept.push_back(chunk);
    }
    require(after->size() == kept.size(), "a chunk too many or too few is left");
    for (std::size_t i = 0; i < kept.size(); ++i) {
        require(!changesColours((*after)[i].type), "a chunk that changes the colours is left");
        require((*after)[i].whole == kept[i].whole, "a chunk left is changed or out of its order");
    }
}

// A PNG of the chunks the input's bytes name, one chunk for each pair of a type byte (the
// colour chunks, the common ones, or the next four bytes as a type of their own) and a length
// byte, its data the bytes that follow.
ByteBlock pngFrom(const std::uint8_t* data, std::size_t size) {
    static const char* const kTypes[] = {"IHDR", "gAMA", "cHRM", "sRGB", "iCCP",
                                         "PLTE", "IDAT", "pHYs", "tEXt", "IEND"};
    constexpr std::size_t kTypeCount = sizeof kTypes / sizeof kTypes[0];
    ByteBlock png = kSignature;
    std::size_t at = 0;
    const auto next = [&]() -> unsigned char { return at < size ? data[at++] : 0; };
    while (at < size) {
        const std::size_t pick = next() % (kTypeCount + 1);
        const std::size_t length = next() % 32;
        for (int shift = 24; shift >= 0; shift -= 8) {
            png.push_back(static_cast<unsigned char>(length >> shift));
        }
        for (int i = 0; i < 4; ++i) {
            png.push_back(pick < kTypeCount ? static_cast<unsigned char>(kTypes[pick][i]) : next());
        }
        for (std::size_t i = 0; i < length + 4; ++i) png.push_back(next());  // data, CRC
    }
    return png;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    check(ByteBlock(data, data + size));
    check(pngFrom(data, size));
    return 0;
}
