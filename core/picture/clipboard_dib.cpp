/*
 * Reads a clipboard DIB block into a view of its rows plus the masks of its channels, then judges
 * and flattens a 32-bit picture whose fourth channel may be premultiplied alpha. readClipboardDib
 * checks the header, works out where the masks, colour table and rows lie, and returns a
 * ClipboardDib whose rows still point into the block, so the block must outlive it. judgeAlpha and
 * stagedOverWhite each take that result and first ask channelBytes where every channel lies.
 * Neither reads a DIB that is not 32 bits with four whole-byte masks covering the pixel.
 * stagedOverWhite writes a new 24-bit BMP band by band, so its watch can stop it between bands.
 */
#include "core/picture/clipboard_dib.h"

#include <algorithm>
#include <limits>

namespace cp {
namespace {

constexpr std::uint32_t kV4HeaderSize = 108;
constexpr std::uint32_t kV5HeaderSize = 124;
// Red, green and blue, each a 32-bit number: after a 40-byte header, and inside a V4 or V5
// header, where the alpha mask follows them.
constexpr std::size_t kColourMasksSize = 12;
constexpr std::size_t kHeaderMasksAt = 40;
constexpr std::size_t kHeaderAlphaMaskAt = 52;

bool isClipboardDibHeader(const bmp::InfoHeader& info) {
    const bool knownSize = info.size == bmp::kInfoHeaderSize || info.size == kV4HeaderSize ||
                           info.size == kV5HeaderSize;
    // BI_BITFIELDS is taken only at 16 and 32 bits; at any other depth a masked header is refused.
    const bool masked = info.compression == bmp::kColourMasks &&
                        (info.bitsPerPixel == 16 || info.bitsPerPixel == 32);
    return knownSize && (info.compression == bmp::kUncompressed || masked);
}

// Masks BI_RGB implies for each depth; palette depths get all zeros, so channelBytes later refuses
// them.
ColourMasks uncompressedMasks(std::uint32_t bitsPerPixel) {
    switch (bitsPerPixel) {
        case 16:
            return {0x7C00, 0x03E0, 0x001F, 0};
        case 24:
            return {0xFF0000, 0x00FF00, 0x0000FF, 0};
        case 32:
            return {0xFF0000, 0x00FF00, 0x0000FF, 0xFF000000};
        default:
            return {};
    }
}

// Red, green and blue at `at`; no alpha.
std::optional<ColourMasks> colourMasksAt(const ByteReader& block, std::size_t at) {
    if (!block.holds(at, kColourMasksSize)) return std::nullopt;
    return ColourMasks{*block.little32(at), *block.little32(at + 4), *block.little32(at + 8), 0};
}

bool sameColours(const ColourMasks& a, const ColourMasks& b) {
    return a.red == b.red && a.green == b.green && a.blue == b.blue;
}

// Where each channel of a 32-bit pixel lies: its byte, 0 the first in memory.
struct ChannelBytes {
    unsigned red;
    unsigned green;
    unsigned blue;
    unsigned alpha;
};

// The byte index a mask fills exactly, e.g. 0xFF0000 gives 2, the third byte in memory; a partial
// or spread mask gives nothing.
std::optional<unsigned> wholeByte(std::uint32_t mask) {
    for (unsigned byte = 0; byte < 4; ++byte) {
        if (mask == 0xFFu << 8 * byte) return byte;
    }
    return std::nullopt;
}

// Four masks of one whole byte each that together cover the pixel are four different bytes.
std::optional<ChannelBytes> channelBytes(const ClipboardDib& dib) {
    const ColourMasks& masks = dib.masks;
    const std::optional<unsigned> red = wholeByte(masks.red);
    const std::optional<unsigned> green = wholeByte(masks.green);
    const std::optional<unsigned> blue = wholeByte(masks.blue);
    const std::optional<unsigned> alpha = wholeByte(masks.alpha);
    if (dib.picture.bitsPerPixel != 32 || !red || !green || !blue || !alpha ||
        (masks.red | masks.green | masks.blue | masks.alpha) != 0xFFFFFFFF) {
        return std::nullopt;
    }
    return ChannelBytes{*red, *green, *blue, *alpha};
}

// A premultiplied colour over white: the white that the pixel lets through is added.
unsigned char overWhite(unsigned colour, unsigned alpha) {
    // colour ≤ 255 and alpha ≤ 255 keep the sum from going below zero; min caps it when a colour
    // exceeds its alpha. Example: colour 100, alpha 128 gives 100 + 127 = 227.
    return static_cast<unsigned char>(std::min(255u, colour + 255 - alpha));
}

}  // namespace

std::optional<ClipboardDib> readClipboardDib(const ByteReader& block) {
    const std::optional<bmp::InfoHeader> info = bmp::readInfoHeader(block);
    // Checking that the block holds the whole header lets the V4/V5 branch read its masks at 40
    // and 52 without further checks.
    if (!info || !isClipboardDibHeader(*info) || !block.holds(0, info->size)) return std::nullopt;
    // Table size is computed in 64 bits, so the table and row offsets passed to viewPicture are in
    // 64 bits too.
    const std::uint64_t tableBytes = bmp::kColourEntrySize * bmp::colourEntries(*info);
    const auto viewFrom = [&](std::uint64_t tableAt) {
        return viewPicture(block, *info, tableAt, tableAt + tableBytes);
    };

    ClipboardDib dib;
    std::optional<BmpView> picture;
    if (info->compression == bmp::kUncompressed) {
        dib.masks = uncompressedMasks(info->bitsPerPixel);
        picture = viewFrom(info->size);
    } else if (info->size == bmp::kInfoHeaderSize) {
        const std::optional<ColourMasks> masks = colourMasksAt(block, kHeaderMasksAt);
        if (!masks) return std::nullopt;
        dib.masks = *masks;
        // With masks 0xFF0000, 0xFF00 and 0xFF, alpha becomes 0xFF000000: the byte the colours
        // leave.
        if (info->bitsPerPixel == 32) dib.masks.alpha = ~(masks->red | masks->green | masks->blue);
        picture = viewFrom(kHeaderMasksAt + kColourMasksSize);
    } else {
        dib.masks = *colourMasksAt(block, kHeaderMasksAt);  // the header is whole
        dib.masks.alpha = *block.little32(kHeaderAlphaMaskAt);
        const std::optional<ColourMasks> repeated = colourMasksAt(block, info->size);
        // The repeated masks are skipped only when they match and the rows still fit after them;
        // otherwise the table is looked for right after the header.
        if (repeated && sameColours(*repeated, dib.masks)) {
            picture = viewFrom(info->size + kColourMasksSize);
        }
        if (!picture) picture = viewFrom(info->size);
    }
    if (!picture) return std::nullopt;
    dib.picture = *picture;
    return dib;
}

DibAlpha judgeAlpha(const ClipboardDib& dib) {
    const std::optional<ChannelBytes> at = channelBytes(dib);
    if (!at) return DibAlpha::meaningless;
    bool someAlphaAbove0 = false;
    bool someAlphaBelow255 = false;
    const BmpView& picture = dib.picture;
    for (std::uint32_t y = 0; y < picture.height; ++y) {
        // The view holds every row whole, its stride wide enough for the width's pixels.
        const unsigned char* pixel = picture.shownRow(y)->data();
        for (std::uint32_t x = 0; x < picture.width; ++x, pixel += 4) {
            const unsigned alpha = pixel[at->alpha];
            // A premultiplied colour can never exceed its alpha, so one such pixel ends the
            // judgement at once.
            if (pixel[at->red] > alpha || pixel[at->green] > alpha || pixel[at->blue] > alpha) {
                return DibAlpha::meaningless;
            }
            someAlphaAbove0 |= alpha != 0;
            someAlphaBelow255 |= alpha != 255;
        }
    }
    // All alphas 0 or all alphas 255 carry no information, so only a mix counts as premultiplied.
    return someAlphaAbove0 && someAlphaBelow255 ? DibAlpha::premultiplied : DibAlpha::meaningless;
}

ByteBlock stagedOverWhite(const ClipboardDib& dib, WorkWatch& watch) {
    const std::optional<ChannelBytes> at = channelBytes(dib);
    const BmpView& picture = dib.picture;
    if (!at) return {};
    ByteBlock file = bmp::emptyFileAt24Bits(picture.width, picture.height);
    if (file.empty()) return {};
    const std::uint64_t stride = bmp::rowStride(24, picture.width);
    // Band height is derived from the row stride; the last band may be shorter: height 10 in bands
    // of 4 gives rows 0–3, 4–7, 8–9.
    const std::uint32_t bandRows = rowsPerBand(stride, picture.height);
    for (std::uint32_t top = 0; top < picture.height; top += bandRows) {
        // The watch is given the rows done so far and the total, and stopping yields an empty
        // block rather than a partial file.
        if (!watch.goOn(top, picture.height)) return {};
        const std::uint32_t end = top + std::min(bandRows, picture.height - top);
        for (std::uint32_t y = top; y < end; ++y) {
            const unsigned char* from = picture.shownRow(y)->data();
            // The file's rows go up: the top row is the last.
            unsigned char* to = file.data() + bmp::kHeadersSize +
                                static_cast<std::size_t>(stride) * (picture.height - 1 - y);
            for (std::uint32_t x = 0; x < picture.width; ++x, from += 4, to += 3) {
                const unsigned alpha = from[at->alpha];
                // A 24-bit BMP pixel stores blue, green, red in that order, whatever order the
                // DIB's masks give.
                to[0] = overWhite(from[at->blue], alpha);
                to[1] = overWhite(from[at->green], alpha);
                to[2] = overWhite(from[at->red], alpha);
            }
        }
    }
    return file;
}

}  // namespace cp
