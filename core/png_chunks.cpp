/*
 * Removes from a PNG held in a ByteBlock every chunk whose type is one of the four names in
 * changesColours, compacting the other chunks in place. A first walk checks the whole chunk chain
 * and leaves the bytes untouched if anything fails. A second walk then moves each kept chunk down
 * and shrinks the block.
 */
#include "core/png_chunks.h"

#include <cstdint>
#include <cstring>

namespace cp {
namespace {

constexpr unsigned char kSignature[] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
constexpr std::size_t kChunkFrame = 12;  // length, type and CRC around the data

bool changesColours(const unsigned char* type) {
    for (const char* name : {"gAMA", "cHRM", "sRGB", "iCCP"}) {
        if (std::memcmp(type, name, 4) == 0) return true;
    }
    return false;
}

}  // namespace

bool dropColourChunks(ByteBlock& png) {
    if (png.size() < sizeof kSignature || std::memcmp(png.data(), kSignature, sizeof kSignature)) {
        return false;
    }
    // First a walk that only checks, so that a broken PNG is left as it was.
    for (std::size_t at = sizeof kSignature; at < png.size();) {
        if (png.size() - at < kChunkFrame) return false;
        const std::uint64_t length =
            std::uint64_t{png[at]} << 24 | png[at + 1] << 16 | png[at + 2] << 8 | png[at + 3];
        // For example, with 30 bytes left, a length of 20 exceeds 18 and the PNG is refused.
        if (length > png.size() - at - kChunkFrame) return false;
        // Each step lands at most on png.size(), so a chain that passes ends exactly at the end of
        // the block.
        at += kChunkFrame + static_cast<std::size_t>(length);
    }
    std::size_t kept = sizeof kSignature;
    for (std::size_t at = sizeof kSignature; at < png.size();) {
        // Lengths are read again without checks because the first walk has proved every frame
        // fits.
        const std::size_t chunk = kChunkFrame + (std::size_t{png[at]} << 24 | png[at + 1] << 16 |
                                                 png[at + 2] << 8 | png[at + 3]);
        if (!changesColours(&png[at + 4])) {
            // Since kept never passes at, the ranges may overlap, which is why memmove is used.
            if (kept != at) std::memmove(&png[kept], &png[at], chunk);
            kept += chunk;
        }
        at += chunk;
    }
    png.resize(kept);
    return true;
}

}  // namespace cp
