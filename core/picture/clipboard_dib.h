// A device-independent bitmap as the clipboard holds it (CF_DIB, CF_DIBV5): an info header of
// 40, 108 (V4) or 124 (V5) bytes, uncompressed (BI_RGB) or with colour masks (BI_BITFIELDS),
// its colour table, then its rows, all in one block. A browser's "Copy image" puts a 32-bit one
// there whose fourth byte is alpha, its colours premultiplied by it; the tool lays such a
// picture over white and stages it as it stages any other.
#pragma once

#include <cstdint>
#include <optional>

#include "core/picture/banded_work.h"
#include "core/picture/bmp_file.h"
#include "core/text/byte_reader.h"
#include "core/text/bytes.h"

namespace cp {

// Which bits of a pixel, read as a little-endian number, hold each channel; 0: none.
struct ColourMasks {
    std::uint32_t red = 0;
    std::uint32_t green = 0;
    std::uint32_t blue = 0;
    std::uint32_t alpha = 0;
};

struct ClipboardDib {
    // Its size, depth, colour table and rows; the rows point into the block.
    BmpView picture;
    // At 16, 24 and 32 bits: BI_RGB's (5-5-5; blue, green, red and, at 32 bits, alpha in the
    // fourth byte), or the header's. A 40-byte header names no alpha: at 32 bits it is the
    // bits the three colours leave, as with BI_RGB. At 1, 4 and 8 bits: none.
    ColourMasks masks;
};

// The DIB in a clipboard block of `GlobalSize` bytes, which may run past the DIB's end. With
// BI_BITFIELDS (16 and 32 bits only), a 40-byte header is followed by the red, green and blue
// masks; a V4 or V5 header holds them, and where Windows made the block itself they follow it
// once more: that is taken to be so when the 12 bytes after the header repeat its masks and
// the block holds every row after them. Then come the colour table (biClrUsed entries, or the
// depth's full table) and the rows. Nothing for any other header, compression or depth, or a
// block that ends before the last row.
std::optional<ClipboardDib> readClipboardDib(const ByteReader& block);

// Browsers' reading of a 32-bit DIB's fourth channel: it means nothing where every alpha is 0,
// or every one is 255, or any colour is above its pixel's alpha; otherwise the colours are
// premultiplied by it.
enum class DibAlpha { meaningless, premultiplied };

// Judged from the pixels, up to the first colour above its alpha. A DIB of another depth, or whose
// masks are not four whole distinct bytes, has no alpha the tool can read: meaningless.
DibAlpha judgeAlpha(const ClipboardDib& dib);

// The premultiplied picture laid over white, each channel its colour plus 255 less the
// alpha (255 at most), as the bytes of a staged BMP: 24 bits, the bottom row first, no colour
// table. Made a band of rows at a time, asking watch before each band (the rows done of all).
// Empty when the watch stops it, for a DIB whose alpha cannot be read as judgeAlpha reads it,
// and for a file larger than a BMP can say; memory running out throws std::bad_alloc.
ByteBlock stagedOverWhite(const ClipboardDib& dib, WorkWatch& watch);

}  // namespace cp
