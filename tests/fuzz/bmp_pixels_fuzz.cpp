// BmpPixels on BMPs of every shape the tool meets: the staged files (bottom row first, the
// depth's full colour table) and the shapes a clipboard's DIB comes in (the top row first, a
// table of the entries biClrUsed gives, a gap before the rows, bytes after them). A BMP written
// here from the input's pixels is read back as exactly those pixels, as the screen shows them;
// and the input's own bytes, as a file, are taken exactly when the picture box's view takes
// them, every row of them read within the bytes.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/picture/bmp_file.h"
#include "core/picture/bmp_pixels.h"
#include "core/text/byte_reader.h"
#include "core/text/bytes.h"
#include "tests/fuzz/fuzz_input.h"

namespace {

using cp::ByteBlock;
using cp::fuzz::InputBytes;
using cp::fuzz::putLittle;
using cp::fuzz::require;

using Bgr = std::vector<unsigned char>;  // a row as BmpPixels gives it

// A 5-bit channel as the screen shows it: its bits again in the three low bits.
unsigned char widened(std::uint32_t fiveBits) {
    return static_cast<unsigned char>(fiveBits << 3 | fiveBits >> 2);
}

struct Written {
    ByteBlock file;
    std::vector<Bgr> shown;  // top row first
};

// A BMP whose shape and pixels the input chooses, and the rows the screen shows of it.
Written writeBmp(InputBytes& in) {
    static const std::uint32_t kDepths[] = {1, 4, 8, 16, 24, 32};
    const std::uint32_t bits = kDepths[in.next() % 6];
    const std::uint32_t shape = in.next();
    const bool topRowFirst = shape & 1;
    const std::uint32_t gap = shape >> 1 & 7;
    const std::uint32_t after = shape >> 4 & 7;
    const std::uint32_t width = 1 + in.next() % 40;
    const std::uint32_t height = 1 + in.next() % 12;
    const std::uint32_t full = bits <= 8 ? 1u << bits : 0;
    // A table as short as one entry, the full one, or (biClrUsed 0) the full one unsaid.
    const std::uint32_t used = full == 0 ? 0 : in.next() % (full + 1);
    const std::uint32_t entries = used != 0 ? used : full;
    std::vector<std::uint32_t> table(entries);
    for (std::uint32_t& colour : table) colour = in.next() | in.next() << 8 | in.next() << 16;

    const std::uint32_t stride = (bits * width + 31) / 32 * 4;
    const std::uint32_t rowsAt = 54 + 4 * entries + gap;
    Written out;
    ByteBlock& file = out.file;
    file = {'B', 'M'};
    putLittle(file, rowsAt + stride * height + after, 4);
    putLittle(file, 0, 4);
    putLittle(file, rowsAt, 4);
    putLittle(file, 40, 4);
    putLittle(file, width, 4);
    putLittle(file, topRowFirst ? 0u - height : height, 4);
    putLittle(file, 1, 2);
    putLittle(file, bits, 2);
    for (int i = 0; i < 4; ++i) putLittle(file, 0, 4);
    putLittle(file, used, 4);
    putLittle(file, 0, 4);
    for (const std::uint32_t colour : table) putLittle(file, colour, 4);
    for (std::uint32_t i = 0; i < gap; ++i) file.push_back(static_cast<unsigned char>(in.next()));

    std::vector<ByteBlock> stored(height, ByteBlock(stride));
    out.shown.assign(height, Bgr());
    for (std::uint32_t y = 0; y < height; ++y) {
        ByteBlock& row = stored[topRowFirst ? y : height - 1 - y];
        Bgr& shown = out.shown[y];
        for (std::uint32_t x = 0; x < width; ++x) {
            std::uint32_t blue = 0, green = 0, red = 0;
            if (bits <= 8) {
                const std::uint32_t index = in.next() & (full - 1);
                row[x * bits / 8] |= static_cast<unsigned char>(index << (8 - bits - x * bits % 8));
                const std::uint32_t colour = index < entries ? table[index] : 0;  // else black
                blue = colour & 0xFF;
                green = colour >> 8 & 0xFF;
                red = colour >> 16 & 0xFF;
            } else if (bits == 16) {
                const std::uint32_t pixel = in.next() | in.next() << 8;  // its top bit unused
                row[2 * x] = static_cast<unsigned char>(pixel);
                row[2 * x + 1] = static_cast<unsigned char>(pixel >> 8);
                blue = widened(pixel & 31);
                green = widened(pixel >> 5 & 31);
                red = widened(pixel >> 10 & 31);
            } else {
                unsigned char* pixel = &row[x * bits / 8];
                for (std::uint32_t i = 0; i < bits / 8; ++i) {
                    pixel[i] = static_cast<unsigned char>(in.next());  // a fourth byte unused
                }
                blue = pixel[0];
                green = pixel[1];
                red = pixel[2];
            }
            shown.insert(shown.end(),
                         {static_cast<unsigned char>(blue), static_cast<unsigned char>(green),
                          static_cast<unsigned char>(red)});
        }
        // The padding behind the last pixel is whatever the writer left there.
        for (std::uint32_t at = (bits * width + 7) / 8; at < stride; ++at) {
            row[at] = static_cast<unsigned char>(in.next());
        }
    }
    for (const ByteBlock& row : stored) file.insert(file.end(), row.begin(), row.end());
    for (std::uint32_t i = 0; i < after; ++i) file.push_back(static_cast<unsigned char>(in.next()));
    return out;
}

std::vector<Bgr> readBack(const cp::BmpPixels& pixels) {
    std::vector<Bgr> rows(pixels.height(), Bgr(3 * pixels.width()));
    for (std::uint32_t y = 0; y < pixels.height(); ++y) pixels.rowAsBgr(y, rows[y].data());
    return rows;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    InputBytes in(data, size);
    const Written written = writeBmp(in);
    const std::optional<cp::BmpPixels> pixels = cp::BmpPixels::of(written.file);
    require(pixels.has_value(), "a BMP of the staged layout refused");
    require(readBack(*pixels) == written.shown, "the rows read back are not the rows written");

    const ByteBlock file(data, data + size);
    const std::optional<cp::BmpPixels> any = cp::BmpPixels::of(file);
    require(any.has_value() == cp::viewBmp(cp::ByteReader(file)).has_value(),
            "the PNG's reading and the box's view disagree on a file");
    if (any) readBack(*any);  // every row, within the bytes (the sanitizers watch)
    return 0;
}
