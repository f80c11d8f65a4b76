#include "core/picture/picture_header.h"

#include <algorithm>
#include <cstdint>

#include "core/text/byte_reader.h"
#include "core/picture/tiff_numbers.h"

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

// The size a DIB's own header claims: a BITMAPCOREHEADER's 16-bit numbers, or the signed
// 32-bit ones of a BITMAPINFOHEADER and the headers that extend it (a negative height puts the
// top row first).
std::optional<PixelSize> dibSize(const ByteReader& dib) {
    const std::optional<std::uint32_t> headerSize = dib.little32(0);
    if (headerSize == 12u) return sizeOf(dib.little16(4), dib.little16(6));
    const std::optional<PixelSize> stored = sizeOf(dib.little32(4), dib.little32(8));
    if (!headerSize || !stored) return std::nullopt;
    const auto magnitude = [](std::uint32_t v) { return v >> 31 ? 0u - v : v; };
    return PixelSize{magnitude(stored->width), magnitude(stored->height)};
}

std::optional<PixelSize> bmpSize(const ByteReader& file) {
    const std::optional<ByteReader> dib = file.from(14);
    if (!file.matches(0, "BM") || !dib) return std::nullopt;
    return dibSize(*dib);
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

// JPEG XR: a TIFF-like directory under its own magic number, with its own tags for the size.
std::optional<PixelSize> jpegXrSize(const ByteReader& file) {
    constexpr std::uint32_t kJpegXrMagic = 0x01BC;
    const std::optional<TiffNumbers> directory = TiffNumbers::of(file, kJpegXrMagic);
    if (!directory || !file.matches(0, "II")) return std::nullopt;  // little-endian only
    return sizeOf(directory->tagValue(directory->firstDirectory(), 0xBC80),
                  directory->tagValue(directory->firstDirectory(), 0xBC81));
}

// DDS: the magic, then a header of 124 bytes whose height comes before its width.
std::optional<PixelSize> ddsSize(const ByteReader& file) {
    if (!file.matches(0, "DDS ") || file.little32(4) != 124u) return std::nullopt;
    return sizeOf(file.little32(16), file.little32(12));
}

// The size an icon's picture claims in its own header, which is what the decoder goes by: a
// PNG's, or a DIB's, whose height counts the picture's rows and then as many rows of its mask.
std::optional<PixelSize> iconPictureSize(const ByteReader& file, std::uint32_t offset) {
    const std::optional<ByteReader> picture = file.from(offset);
    if (!picture) return std::nullopt;
    if (picture->matches(0, "\x89PNG")) return pngSize(*picture);
    const std::optional<PixelSize> dib = dibSize(*picture);
    if (!dib) return std::nullopt;
    return PixelSize{dib->width, dib->height - dib->height / 2};
}

// ICO and CUR: a directory of pictures, each claiming its size in its entry (0 for 256) and in
// its own header.
std::optional<PixelSize> iconSize(const ByteReader& file) {
    const std::optional<std::uint32_t> type = file.little16(2);  // 1 ICO, 2 CUR
    const std::optional<std::uint32_t> count = file.little16(4);
    if (file.little16(0) != 0u || (type != 1u && type != 2u) || !count) return std::nullopt;
    const auto side = [](std::uint32_t stored) { return stored == 0 ? 256 : stored; };
    std::optional<PixelSize> claimed;
    for (std::size_t picture = 0; picture < *count; ++picture) {
        constexpr std::size_t kEntrySize = 16;
        const std::optional<ByteReader> entry = file.range(6 + kEntrySize * picture, kEntrySize);
        if (!entry) break;  // the directory cut off
        PixelSize size = {side(*entry->byte(0)), side(*entry->byte(1))};
        if (const std::optional<PixelSize> own = iconPictureSize(file, *entry->little32(12))) {
            size = larger(size, *own);
        }
        claimed = claimed ? larger(*claimed, size) : size;
    }
    return claimed;
}

}  // namespace

PictureClaims readPictureClaims(const unsigned char* file, std::size_t size) {
    PictureClaims claims;
    claims.jpeg = readJpegFacts(file, size);
    if (claims.jpeg.isJpeg) {
        if (claims.jpeg.width != 0) claims.size = PixelSize{claims.jpeg.width, claims.jpeg.height};
        return claims;
    }
    const ByteReader bytes(file, size);
    for (const auto read :
         {pngSize, gifSize, bmpSize, tiffSize, jpegXrSize, webpSize, ddsSize, iconSize}) {
        claims.size = read(bytes);
        if (claims.size) break;
    }
    return claims;
}

}  // namespace cp
