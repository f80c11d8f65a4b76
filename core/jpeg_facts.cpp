#include "core/jpeg_facts.h"

#include <cstdint>
#include <cstring>
#include <optional>

#include "core/tiff_numbers.h"

namespace cp {
namespace {

constexpr unsigned char kMarker = 0xFF;
constexpr unsigned char kStartOfImage = 0xD8;
constexpr unsigned char kEndOfImage = 0xD9;
constexpr unsigned char kStartOfScan = 0xDA;
constexpr unsigned char kApp1 = 0xE1;
constexpr std::uint16_t kOrientationTag = 274;

// Start-of-frame markers: 0xC0 to 0xCF but for DHT, JPG and DAC.
bool startsFrame(unsigned char marker) {
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Markers that stand alone, without a length: the restart markers and TEM.
bool standsAlone(unsigned char marker) {
    return (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01;
}

// The orientation an APP1 segment's EXIF block gives, or 0 when it gives none.
int exifOrientation(const unsigned char* segment, std::size_t size) {
    constexpr char kExif[] = "Exif\0";  // and a second zero, the literal's own
    if (size < sizeof kExif || std::memcmp(segment, kExif, sizeof kExif) != 0) return 0;
    TiffNumbers tiff(segment + sizeof kExif, size - sizeof kExif);
    std::uint32_t directory = 0;
    if (!tiff.readHeader(directory)) return 0;
    const std::optional<TiffNumbers::Entry> entry = tiff.findEntry(directory, kOrientationTag);
    std::uint16_t value = 0;
    if (!entry || entry->type != TiffNumbers::kShort || !tiff.read16(entry->valueAt, value)) {
        return 0;
    }
    return value >= 1 && value <= 8 ? value : 0;
}

// Moves `at` past compressed data (and the restart markers in it) to the next marker's 0xFF;
// false when the file ends first.
bool skipCompressedData(const unsigned char* file, std::size_t size, std::size_t& at) {
    for (; at + 1 < size; ++at) {
        if (file[at] != kMarker) continue;
        const unsigned char next = file[at + 1];
        // 0xFF 0x00 is a 0xFF of the data; 0xFF 0xFF is padding before a marker.
        if (next == 0x00 || next == kMarker || standsAlone(next)) continue;
        return true;
    }
    return false;
}

}  // namespace

JpegFacts readJpegFacts(const unsigned char* file, std::size_t size) {
    JpegFacts facts;
    if (size < 2 || file[0] != kMarker || file[1] != kStartOfImage) return facts;
    facts.isJpeg = true;
    std::size_t at = 2;
    while (at + 1 < size) {
        if (file[at] != kMarker) return facts;  // not where a marker must be: broken
        const unsigned char marker = file[at + 1];
        if (marker == kMarker) {  // fill byte
            ++at;
            continue;
        }
        at += 2;
        if (marker == kEndOfImage) {
            facts.whole = true;
            return facts;
        }
        if (standsAlone(marker)) continue;
        if (at + 2 > size) return facts;
        const std::size_t length = std::size_t{file[at]} << 8 | file[at + 1];
        if (length < 2 || length > size - at) return facts;
        if (startsFrame(marker) && facts.width == 0 && length >= 7) {
            facts.height = std::uint32_t{file[at + 3]} << 8 | file[at + 4];
            facts.width = std::uint32_t{file[at + 5]} << 8 | file[at + 6];
        }
        if (marker == kApp1 && facts.orientation == 1) {
            const int orientation = exifOrientation(file + at + 2, length - 2);
            if (orientation != 0) facts.orientation = orientation;
        }
        at += length;
        if (marker == kStartOfScan && !skipCompressedData(file, size, at)) return facts;
    }
    return facts;
}

}  // namespace cp
