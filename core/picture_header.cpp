#include "core/picture_header.h"

#include <algorithm>
#include <cstdint>

#include "core/byte_reader.h"
#include "core/jpeg_facts.h"
#include "core/tiff_numbers.h"

namespace cp {
namespace {

PixelSize larger(PixelSize a, PixelSize b) {
    return {std::max(a.width, b.width), std::max(a.height, b.height)};
}

// The size from a width and a height read, or nothing where either lay past the end.
std::optional<PixelSize> sizeOf(std::optional<std::uint32_t> width,
                                std::optional<std::uint32_t> height) {
    if (!width || !height) return std::nullopt;
    return PixelSize{*width, *height};
}

std::optional<PixelSize> pngSize(const ByteReader& file) {
    if (!file.matches(0, "\x89PNG\r\n\x1A\n") || !file.matches(12, "IHDR")) return std::nullopt;
    return sizeOf(file.big32(16), file.big32(20));
}

// The logical screen, then every frame: the blocks are walked to the trailer or the end.
std::optional<PixelSize> gifSize(const ByteReader& file) {
    if (!file.matches(0, "GIF87a") && !file.matches(0, "GIF89a")) return std::nullopt;
    // The screen's descriptor: width, height, flags, background colour and aspect.
    if (!file.holds(6, 7)) return std::nullopt;
    PixelSize claimed = {*file.little16(6), *file.little16(8)};
    const auto tableBytes = [](std::uint32_t flags) -> std::size_t {
        return flags & 0x80 ? 3u << ((flags & 7) + 1) : 0;
    };
    std::size_t at = 13 + tableBytes(*file.byte(10));
    const auto skipSubBlocks = [&file, &at] {
        for (auto length = file.byte(at); length && *length != 0; length = file.byte(at)) {
            at += 1 + *length;
        }
        ++at;
    };
    while (const std::optional<std::uint32_t> block = file.byte(at)) {
        if (*block == 0x21 && file.holds(at, 2)) {  // an extension: its label, then sub-blocks
            at += 2;
            skipSubBlocks();
        } else if (*block == 0x2C && file.holds(at, 10)) {  // an image's descriptor
            claimed = larger(claimed, {*file.little16(at + 5), *file.little16(at + 7)});
            at += 10 + tableBytes(*file.byte(at + 9)) + 1;  // its table, the code size
            skipSubBlocks();
        } else {
            break;  // the trailer, or a block no GIF has
        }
    }
    return claimed;
}

std::optional<PixelSize> bmpSize(const ByteReader& file) {
    if (!file.matches(0, "BM")) return std::nullopt;
    const std::optional<std::uint32_t> headerSize = file.little32(14);
    if (headerSize == 12u) {  // BITMAPCOREHEADER
        return sizeOf(file.little16(18), file.little16(20));
    }
    const std::optional<std::uint32_t> width = file.little32(18);
    const std::optional<std::uint32_t> height = file.little32(22);
    if (!headerSize || !width || !height) return std::nullopt;
    // Stored as signed numbers; a negative height puts the top row first.
    const auto magnitude = [](std::uint32_t v) { return v >> 31 ? 0u - v : v; };
    return PixelSize{magnitude(*width), magnitude(*height)};
}

std::optional<PixelSize> tiffSize(const ByteReader& file) {
    const std::optional<TiffNumbers> tiff = TiffNumbers::of(file);
    if (!tiff) return std::nullopt;
    return sizeOf(tiff->tagValue(tiff->firstDirectory(), 256),
                  tiff->tagValue(tiff->firstDirectory(), 257));
}

std::optional<PixelSize> webpSize(const ByteReader& file) {
    if (!file.matches(0, "RIFF") || !file.matches(8, "WEBP")) return std::nullopt;
    if (file.matches(12, "VP8X")) {
        const std::optional<PixelSize> less = sizeOf(file.little24(24), file.little24(27));
        if (!less) return std::nullopt;
        return PixelSize{less->width + 1, less->height + 1};  // each stored less one
    }
    if (file.matches(12, "VP8L") && file.byte(20) == 0x2Fu) {
        const std::optional<std::uint32_t> bits = file.little32(21);
        if (!bits) return std::nullopt;
        return PixelSize{(*bits & 0x3FFF) + 1, (*bits >> 14 & 0x3FFF) + 1};
    }
    if (file.matches(12, "VP8 ") && file.matches(23, "\x9D\x01\x2A")) {
        const std::optional<PixelSize> size = sizeOf(file.little16(26), file.little16(28));
        if (!size) return std::nullopt;
        return PixelSize{size->width & 0x3FFF, size->height & 0x3FFF};  // the rest is scaling
    }
    return std::nullopt;
}

std::optional<PixelSize> jpegSize(const ByteReader& file) {
    const JpegFacts facts = readJpegFacts(file.data(), file.size());
    if (!facts.isJpeg || facts.width == 0) return std::nullopt;
    return PixelSize{facts.width, facts.height};
}

}  // namespace

std::optional<PixelSize> claimedPixelSize(const unsigned char* file, std::size_t size) {
    const ByteReader bytes(file, size);
    for (const auto read : {pngSize, jpegSize, gifSize, bmpSize, tiffSize, webpSize}) {
        if (const std::optional<PixelSize> claimed = read(bytes)) return claimed;
    }
    return std::nullopt;
}

}  // namespace cp
