#include "core/picture_header.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "core/jpeg_facts.h"
#include "core/tiff_numbers.h"

namespace cp {
namespace {

class Bytes {
  public:
    Bytes(const unsigned char* data, std::size_t size) : data_(data), size_(size) {}

    bool has(std::size_t at, std::size_t count) const { return at <= size_ && size_ - at >= count; }
    bool startsWith(std::size_t at, const char* text) const {
        const std::size_t length = std::strlen(text);
        return has(at, length) && std::memcmp(data_ + at, text, length) == 0;
    }
    std::uint32_t byte(std::size_t at) const { return data_[at]; }
    std::uint32_t little16(std::size_t at) const { return byte(at) | byte(at + 1) << 8; }
    std::uint32_t little24(std::size_t at) const { return little16(at) | byte(at + 2) << 16; }
    std::uint32_t little32(std::size_t at) const { return little16(at) | little16(at + 2) << 16; }
    std::uint32_t big32(std::size_t at) const {
        return byte(at) << 24 | byte(at + 1) << 16 | byte(at + 2) << 8 | byte(at + 3);
    }

    const unsigned char* data() const { return data_; }
    std::size_t size() const { return size_; }

  private:
    const unsigned char* data_;
    std::size_t size_;
};

PixelSize larger(PixelSize a, PixelSize b) {
    return {std::max(a.width, b.width), std::max(a.height, b.height)};
}

std::optional<PixelSize> pngSize(const Bytes& file) {
    if (!file.startsWith(0, "\x89PNG\r\n\x1A\n") || !file.startsWith(12, "IHDR") ||
        !file.has(16, 8)) {
        return std::nullopt;
    }
    return PixelSize{file.big32(16), file.big32(20)};
}

// The logical screen, then every frame: the blocks are walked to the trailer or the end.
std::optional<PixelSize> gifSize(const Bytes& file) {
    if ((!file.startsWith(0, "GIF87a") && !file.startsWith(0, "GIF89a")) || !file.has(6, 7)) {
        return std::nullopt;
    }
    PixelSize claimed = {file.little16(6), file.little16(8)};
    const auto tableBytes = [&file](std::size_t flagsAt) -> std::size_t {
        const std::uint32_t flags = file.byte(flagsAt);
        return flags & 0x80 ? 3u << ((flags & 7) + 1) : 0;
    };
    std::size_t at = 13 + tableBytes(10);
    const auto skipSubBlocks = [&file, &at] {
        while (file.has(at, 1) && file.byte(at) != 0) at += 1 + file.byte(at);
        ++at;
    };
    while (file.has(at, 1)) {
        const std::uint32_t block = file.byte(at);
        if (block == 0x21 && file.has(at, 2)) {  // an extension: its label, then sub-blocks
            at += 2;
            skipSubBlocks();
        } else if (block == 0x2C && file.has(at, 10)) {  // an image
            claimed = larger(claimed, {file.little16(at + 5), file.little16(at + 7)});
            at += 10 + tableBytes(at + 9) + 1;  // the descriptor, its table, the code size
            skipSubBlocks();
        } else {
            break;  // the trailer, or a block no GIF has
        }
    }
    return claimed;
}

std::optional<PixelSize> bmpSize(const Bytes& file) {
    if (!file.startsWith(0, "BM") || !file.has(14, 4)) return std::nullopt;
    if (file.little32(14) == 12 && file.has(18, 4)) {  // BITMAPCOREHEADER
        return PixelSize{file.little16(18), file.little16(20)};
    }
    if (!file.has(18, 8)) return std::nullopt;
    const auto width = static_cast<std::int32_t>(file.little32(18));
    const auto height = static_cast<std::int32_t>(file.little32(22));
    const auto magnitude = [](std::int32_t v) {
        return v < 0 ? 0u - static_cast<std::uint32_t>(v) : static_cast<std::uint32_t>(v);
    };
    return PixelSize{magnitude(width), magnitude(height)};
}

std::optional<PixelSize> tiffSize(const Bytes& file) {
    TiffNumbers tiff(file.data(), file.size());
    std::uint32_t directory = 0;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    if (!tiff.readHeader(directory) || !tiff.readTag(directory, 256, width) ||
        !tiff.readTag(directory, 257, height)) {
        return std::nullopt;
    }
    return PixelSize{width, height};
}

std::optional<PixelSize> webpSize(const Bytes& file) {
    if (!file.startsWith(0, "RIFF") || !file.startsWith(8, "WEBP")) return std::nullopt;
    if (file.startsWith(12, "VP8X") && file.has(24, 6)) {
        return PixelSize{file.little24(24) + 1, file.little24(27) + 1};
    }
    if (file.startsWith(12, "VP8L") && file.has(20, 5) && file.byte(20) == 0x2F) {
        const std::uint32_t bits = file.little32(21);
        return PixelSize{(bits & 0x3FFF) + 1, (bits >> 14 & 0x3FFF) + 1};
    }
    if (file.startsWith(12, "VP8 ") && file.has(20, 10) && file.byte(23) == 0x9D &&
        file.byte(24) == 0x01 && file.byte(25) == 0x2A) {
        return PixelSize{file.little16(26) & 0x3FFF, file.little16(28) & 0x3FFF};
    }
    return std::nullopt;
}

std::optional<PixelSize> jpegSize(const Bytes& file) {
    const JpegFacts facts = readJpegFacts(file.data(), file.size());
    if (!facts.isJpeg || facts.width == 0) return std::nullopt;
    return PixelSize{facts.width, facts.height};
}

}  // namespace

std::optional<PixelSize> claimedPixelSize(const unsigned char* file, std::size_t size) {
    const Bytes bytes(file, size);
    for (const auto read : {pngSize, jpegSize, gifSize, bmpSize, tiffSize, webpSize}) {
        if (const std::optional<PixelSize> claimed = read(bytes)) return claimed;
    }
    return std::nullopt;
}

}  // namespace cp
