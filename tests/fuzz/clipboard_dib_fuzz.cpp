// A clipboard's DIB read, its alpha judged and the picture staged over white, on any bytes and
// on 32-bit DIBs built from the input in every shape the clipboard holds them (40-byte, V4 and
// V5 headers, the masks after the header or repeated after it, any channel order, either row
// order, a block rounded up). The reader takes exactly the blocks whose header, masks, table
// and rows the rules below find whole within the block, and places every part where they say;
// the verdict is the browsers' rule applied to the pixels read through the masks, so an opaque
// verdict comes only with every alpha 0, every alpha 255 or a colour above its alpha; the staged
// file is one the box's view takes, of the same size, each channel its colour plus 255 less the
// alpha; and a watch that stops at once leaves nothing. The rules are written out here on their
// own, as the DIB format gives them.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

#include "core/picture/banded_work.h"
#include "core/picture/bmp_file.h"
#include "core/text/byte_reader.h"
#include "core/text/bytes.h"
#include "core/picture/clipboard_dib.h"
#include "tests/fuzz/fuzz_input.h"

namespace {

using cp::ByteBlock;
using cp::fuzz::InputBytes;
using cp::fuzz::little;
using cp::fuzz::putLittle;
using cp::fuzz::require;
using cp::fuzz::signed32;

using Masks = std::array<std::uint32_t, 4>;  // red, green, blue, alpha

// What the rules say of a block the reader must take.
struct Expected {
    std::uint32_t width;
    std::uint32_t height;
    bool topRowFirst;
    std::uint32_t bits;
    std::uint64_t colours;
    std::uint64_t tableAt;
    std::uint64_t rowsAt;
    std::uint64_t stride;
    Masks masks;
};

Masks uncompressedMasks(std::uint32_t bits) {
    if (bits == 16) return {0x7C00, 0x03E0, 0x001F, 0};
    if (bits == 24) return {0xFF0000, 0xFF00, 0xFF, 0};
    if (bits == 32) return {0xFF0000, 0xFF00, 0xFF, 0xFF000000};
    return {0, 0, 0, 0};
}

std::optional<Expected> expectedOf(const std::uint8_t* data, std::size_t size) {
    if (size < 40) return std::nullopt;
    const std::uint32_t headerSize = little(data, 4);
    const std::int64_t width = signed32(little(data + 4, 4));
    const std::int64_t height = signed32(little(data + 8, 4));
    const std::uint32_t planes = little(data + 12, 2);
    const std::uint32_t bits = little(data + 14, 2);
    const std::uint32_t compression = little(data + 16, 4);
    const std::uint32_t used = little(data + 32, 4);
    const bool stagedDepth =
        bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
    const bool masked = compression == 3 && (bits == 16 || bits == 32);
    if ((headerSize != 40 && headerSize != 108 && headerSize != 124) || headerSize > size ||
        planes != 1 || !stagedDepth || (compression != 0 && !masked) || width <= 0 || height == 0 ||
        height == -2147483648LL) {
        return std::nullopt;
    }
    Expected e{};
    e.width = static_cast<std::uint32_t>(width);
    e.height = static_cast<std::uint32_t>(height < 0 ? -height : height);
    e.topRowFirst = height < 0;
    e.bits = bits;
    e.colours = used != 0 ? used : bits <= 8 ? 1u << bits : 0;
    if (e.colours > 256) return std::nullopt;
    e.stride = (bits * std::uint64_t{e.width} + 31) / 32 * 4;
    const auto rowsFit = [&](std::uint64_t rowsAt) {
        return rowsAt <= size && e.height <= (size - rowsAt) / e.stride;
    };
    e.tableAt = headerSize;
    if (!masked) {
        e.masks = uncompressedMasks(bits);
    } else if (headerSize == 40) {
        if (size < 52) return std::nullopt;
        const std::uint32_t red = little(data + 40, 4);
        const std::uint32_t green = little(data + 44, 4);
        const std::uint32_t blue = little(data + 48, 4);
        e.masks = {red, green, blue, bits == 32 ? ~(red | green | blue) : 0};
        e.tableAt = 52;
    } else {
        e.masks = {little(data + 40, 4), little(data + 44, 4), little(data + 48, 4),
                   little(data + 52, 4)};
        const bool repeated = size >= headerSize + 12u &&
                              std::memcmp(data + headerSize, data + 40, 12) == 0 &&
                              rowsFit(headerSize + 12 + 4 * e.colours);
        if (repeated) e.tableAt += 12;
    }
    e.rowsAt = e.tableAt + 4 * e.colours;
    if (!rowsFit(e.rowsAt)) return std::nullopt;
    return e;
}

struct Rgba {
    std::uint32_t red;
    std::uint32_t green;
    std::uint32_t blue;
    std::uint32_t alpha;
};

// Every pixel, top row first, read through masks that are four whole bytes covering the pixel;
// nothing for other masks or depths.
std::optional<std::vector<Rgba>> pixelsOf(const std::uint8_t* data, const Expected& e) {
    std::array<int, 4> shifts{};
    std::uint32_t covered = 0;
    for (int channel = 0; channel < 4; ++channel) {
        const std::uint32_t mask = e.masks[channel];
        shifts[channel] = -1;
        for (int shift = 0; shift < 32; shift += 8) {
            if (mask == 0xFFu << shift) shifts[channel] = shift;
        }
        if (shifts[channel] < 0) return std::nullopt;
        covered |= mask;
    }
    if (e.bits != 32 || covered != 0xFFFFFFFF) return std::nullopt;
    std::vector<Rgba> pixels;
    for (std::uint32_t y = 0; y < e.height; ++y) {
        const std::uint64_t stored = e.topRowFirst ? y : e.height - 1 - y;
        for (std::uint32_t x = 0; x < e.width; ++x) {
            const std::uint32_t pixel = little(data + e.rowsAt + stored * e.stride + 4 * x, 4);
            const auto channel = [&](int which) {
                return (pixel & e.masks[which]) >> shifts[which];
            };
            pixels.push_back({channel(0), channel(1), channel(2), channel(3)});
        }
    }
    return pixels;
}

bool premultipliedByTheRule(const std::vector<Rgba>& pixels) {
    bool everyAlpha0 = true;
    bool everyAlpha255 = true;
    for (const Rgba& p : pixels) {
        if (p.red > p.alpha || p.green > p.alpha || p.blue > p.alpha) return false;
        everyAlpha0 = everyAlpha0 && p.alpha == 0;
        everyAlpha255 = everyAlpha255 && p.alpha == 255;
    }
    return !everyAlpha0 && !everyAlpha255;
}

class StopAtOnce final : public cp::WorkWatch {
  public:
    bool goOn(std::uint64_t, std::uint64_t) override { return false; }
};

void checkStaged(const cp::ClipboardDib& dib, const Expected& e,
                 const std::optional<std::vector<Rgba>>& pixels) {
    cp::UnwatchedWork toTheEnd;
    const ByteBlock file = cp::stagedOverWhite(dib, toTheEnd);
    StopAtOnce stop;
    require(cp::stagedOverWhite(dib, stop).empty(), "a staging stopped at once gave a file");
    if (!pixels) {
        require(file.empty(), "a picture without an alpha read through its masks was staged");
        return;
    }
    const std::optional<cp::BmpView> view = cp::viewBmp(cp::ByteReader(file));
    require(view && view->width == e.width && view->height == e.height,
            "the staged file is not a BMP of the picture's size");
    const std::uint64_t stride = (24 * std::uint64_t{e.width} + 31) / 32 * 4;
    require(view->bitsPerPixel == 24 && !view->topRowFirst && view->colourCount == 0 &&
                view->rows.data() == file.data() + 54 && file.size() == 54 + stride * e.height,
            "the staged file is not of the staged layout: 24 bits, bottom up, no table");
    const auto overWhite = [](std::uint32_t colour, std::uint32_t alpha) {
        return std::min<std::uint32_t>(255, colour + 255 - alpha);
    };
    for (std::uint32_t y = 0; y < e.height; ++y) {
        const unsigned char* row = view->shownRow(y)->data();
        for (std::uint32_t x = 0; x < e.width; ++x) {
            const Rgba& p = (*pixels)[std::size_t{y} * e.width + x];
            require(row[3 * x] == overWhite(p.blue, p.alpha) &&
                        row[3 * x + 1] == overWhite(p.green, p.alpha) &&
                        row[3 * x + 2] == overWhite(p.red, p.alpha),
                    "a staged pixel is not its colour plus the white its alpha lets through");
        }
        require(
            std::all_of(row + 3 * e.width, row + stride, [](unsigned char b) { return b == 0; }),
            "a staged row's padding is not zero");
    }
}

// Where the reader put the rows, for a block it took.
std::optional<std::uint64_t> check(const std::uint8_t* data, std::size_t size) {
    const std::optional<cp::ClipboardDib> dib = cp::readClipboardDib(cp::ByteReader(data, size));
    const std::optional<Expected> e = expectedOf(data, size);
    require(dib.has_value() == e.has_value(),
            "a DIB whole within the block refused, or a block that holds none taken");
    if (!dib) return std::nullopt;

    const cp::BmpView& picture = dib->picture;
    const auto offset = [data](const cp::ByteReader& part) {
        return static_cast<std::uint64_t>(part.data() - data);
    };
    require(picture.width == e->width && picture.height == e->height &&
                picture.topRowFirst == e->topRowFirst && picture.bitsPerPixel == e->bits,
            "the size, the row order or the depth is not the header's");
    require(Masks{dib->masks.red, dib->masks.green, dib->masks.blue, dib->masks.alpha} == e->masks,
            "the masks are not the header's");
    require(picture.colourCount == e->colours && offset(picture.colours) == e->tableAt &&
                picture.colours.size() == 4 * e->colours,
            "the colour table is not where the masks leave it");
    require(picture.stride == e->stride && offset(picture.rows) == e->rowsAt &&
                picture.rows.size() == e->stride * e->height &&
                offset(picture.rows) + picture.rows.size() <= size,
            "the rows are not where the table leaves them, or run past the block");

    const std::optional<std::vector<Rgba>> pixels = pixelsOf(data, *e);
    const bool premultiplied = pixels && premultipliedByTheRule(*pixels);
    require((cp::judgeAlpha(*dib) == cp::DibAlpha::premultiplied) == premultiplied,
            "the alpha judged otherwise than browsers judge it");
    checkStaged(*dib, *e, pixels);
    return offset(picture.rows);
}

struct Built {
    ByteBlock block;
    std::uint64_t rowsAt;
};

// A 32-bit DIB of the shape, the channel order and the pixels the input chooses: its colours
// premultiplied, any bytes, or opaque.
Built buildDib(InputBytes& in) {
    const std::uint32_t shape = in.next();
    const std::uint32_t kind = shape % 5;  // 40 bytes BI_RGB or BI_BITFIELDS, V4, V5, V5 repeated
    const bool topRowFirst = shape >> 3 & 1;
    const std::uint32_t slack = shape >> 4 & 7;
    std::array<std::uint32_t, 4> bytes = {2, 1, 0, 3};  // red, green, blue, alpha
    if (kind != 0) {
        for (std::uint32_t turns = in.next() % 24; turns > 0; --turns) {
            std::next_permutation(bytes.begin(), bytes.end());
        }
    }
    const std::uint32_t width = 1 + in.next() % 16;
    const std::uint32_t height = 1 + in.next() % 8;
    const std::uint32_t pixelStyle = in.next() % 3;

    const std::uint32_t headerSize = kind <= 1 ? 40 : kind == 2 ? 108 : 124;
    ByteBlock block;
    putLittle(block, headerSize, 4);
    putLittle(block, width, 4);
    putLittle(block, topRowFirst ? 0u - height : height, 4);
    putLittle(block, 1, 2);
    putLittle(block, 32, 2);
    putLittle(block, kind == 0 ? 0 : 3, 4);
    block.resize(40, 0);
    const auto putMasks = [&](int count) {
        for (int channel = 0; channel < count; ++channel) {
            putLittle(block, 0xFFu << 8 * bytes[channel], 4);
        }
    };
    if (kind == 1) putMasks(3);
    if (kind >= 2) {
        putMasks(4);
        block.resize(headerSize, 0);
    }
    if (kind == 4) putMasks(3);
    const std::uint64_t rowsAt = block.size();
    for (std::uint32_t i = 0; i < width * height; ++i) {
        std::array<std::uint32_t, 4> channels{};  // red, green, blue, alpha
        channels[3] = pixelStyle == 2 ? 255 : in.next();
        for (int c = 0; c < 3; ++c) {
            channels[c] = pixelStyle == 0 ? in.next() % (channels[3] + 1) : in.next();
        }
        std::uint32_t pixel = 0;
        for (int c = 0; c < 4; ++c) pixel |= channels[c] << 8 * bytes[c];
        putLittle(block, pixel, 4);
    }
    for (std::uint32_t i = 0; i < slack; ++i)
        block.push_back(static_cast<unsigned char>(in.next()));
    return {block, rowsAt};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    check(data, size);
    InputBytes in(data, size);
    const Built built = buildDib(in);
    const std::optional<std::uint64_t> rowsAt = check(built.block.data(), built.block.size());
    require(rowsAt == built.rowsAt, "a DIB of the clipboard refused, or its rows not found");
    return 0;
}
