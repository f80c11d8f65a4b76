#include "core/picture/png_chunks.h"

#include <cstdint>
#include <cstring>
#include <optional>

#include "core/text/byte_reader.h"

namespace cp {
namespace {

constexpr std::size_t kSignatureSize = 8;
constexpr std::size_t kChunkFrame = 12;  // length, type and CRC around the data

struct Chunk {
    std::size_t size;  // with its frame
    bool changesColours;
};

// The chunk at `at`, or nothing where it runs past the end.
std::optional<Chunk> chunkAt(const ByteReader& png, std::size_t at) {
    const std::optional<std::uint32_t> length = png.big32(at);
    if (!length || !png.holds(at, kChunkFrame + std::uint64_t{*length})) return std::nullopt;
    const std::size_t type = at + 4;
    const bool changesColours = png.matches(type, "gAMA") || png.matches(type, "cHRM") ||
                                png.matches(type, "sRGB") || png.matches(type, "iCCP");
    return Chunk{kChunkFrame + *length, changesColours};
}

}  // namespace

bool dropColourChunks(ByteBlock& png) {
    const ByteReader bytes(png);
    if (!bytes.matches(0, "\x89PNG\r\n\x1A\n")) return false;
    // First a walk that only checks, so that a broken PNG is left as it was.
    for (std::size_t at = kSignatureSize; at < png.size();) {
        const std::optional<Chunk> chunk = chunkAt(bytes, at);
        if (!chunk) return false;
        at += chunk->size;
    }
    std::size_t kept = kSignatureSize;
    for (std::size_t at = kSignatureSize; at < png.size();) {
        // Every chunk was read above; a kept chunk only moves towards the front, over bytes
        // already walked.
        const Chunk chunk = *chunkAt(bytes, at);
        if (!chunk.changesColours) {
            if (kept != at) std::memmove(&png[kept], &png[at], chunk.size);
            kept += chunk.size;
        }
        at += chunk.size;
    }
    png.resize(kept);
    return true;
}

}  // namespace cp
