#include "core/picture/jpeg_facts.h"

#include <cstdint>
#include <optional>

#include "core/text/byte_reader.h"
#include "core/picture/tiff_numbers.h"

namespace cp {
namespace {

constexpr std::uint32_t kMarker = 0xFF;
constexpr std::uint32_t kEndOfImage = 0xD9;
constexpr std::uint32_t kStartOfScan = 0xDA;
constexpr std::uint32_t kApp1 = 0xE1;
constexpr std::uint32_t kOrientationTag = 274;

// Start-of-frame markers: 0xC0 to 0xCF but for DHT, JPG and DAC.
bool startsFrame(std::uint32_t marker) {
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Markers that stand alone, without a length: the restart markers and TEM.
bool standsAlone(std::uint32_t marker) {
    return (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01;
}

// The orientation an APP1 segment's EXIF block gives, or 0 when it gives none.
int exifOrientation(const ByteReader& segment) {
    if (!segment.matches(0, "Exif\0\0")) return 0;
    const std::optional<TiffNumbers> tiff = TiffNumbers::of(*segment.from(6));
    if (!tiff) return 0;
    const std::optional<TiffNumbers::Entry> entry =
        tiff->findEntry(tiff->firstDirectory(), kOrientationTag);
    if (!entry || entry->type != TiffNumbers::kShort) return 0;
    const std::optional<std::uint32_t> value = tiff->read16(entry->valueAt);
    return value && *value >= 1 && *value <= 8 ? static_cast<int>(*value) : 0;
}

// Moves `at` past compressed data (and the restart markers in it) to the next marker's 0xFF;
// false when the file ends first.
bool skipCompressedData(const ByteReader& file, std::size_t& at) {
    for (;; ++at) {
        const std::optional<std::uint32_t> next = file.byte(at + 1);
        if (!next) return false;
        if (file.byte(at) != kMarker) continue;
        // 0xFF 0x00 is a 0xFF of the data; 0xFF 0xFF is padding before a marker.
        if (*next == 0x00 || *next == kMarker || standsAlone(*next)) continue;
        return true;
    }
}

}  // namespace

JpegFacts readJpegFacts(const unsigned char* data, std::size_t size) {
    const ByteReader file(data, size);
    JpegFacts facts;
    if (!file.matches(0, "\xFF\xD8")) return facts;
    facts.isJpeg = true;
    std::size_t at = 2;
    while (const std::optional<std::uint32_t> marker = file.byte(at + 1)) {
        if (file.byte(at) != kMarker) return facts;  // not where a marker must be: broken
        if (*marker == kMarker) {                    // fill byte
            ++at;
            continue;
        }
        at += 2;
        if (*marker == kEndOfImage) {
            facts.whole = true;
            return facts;
        }
        if (standsAlone(*marker)) continue;
        // The length counts its own two bytes.
        const std::optional<std::uint32_t> length = file.big16(at);
        if (!length || *length < 2) return facts;
        const std::optional<ByteReader> segment = file.range(at + 2, *length - 2);
        if (!segment) return facts;
        if (startsFrame(*marker) && facts.width == 0) {
            // The sample precision, then the height and the width.
            const std::optional<std::uint32_t> height = segment->big16(1);
            const std::optional<std::uint32_t> width = segment->big16(3);
            if (height && width) {
                facts.height = *height;
                facts.width = *width;
            }
        }
        if (*marker == kApp1 && facts.orientation == 1) {
            const int orientation = exifOrientation(*segment);
            if (orientation != 0) facts.orientation = orientation;
        }
        at += *length;
        if (*marker == kStartOfScan && !skipCompressedData(file, at)) return facts;
    }
    return facts;
}

}  // namespace cp
