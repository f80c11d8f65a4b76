// The view of a staged BMP (the picture box's reading of its bytes, and the PNG's) on any
// bytes: it takes exactly the files of the staged layout whose table and rows lie within the
// bytes, and then reports each part where the headers put it, never a row beyond the bytes.
// The rules are written out here on their own, as the BMP format gives them.
#include <cstddef>
#include <cstdint>
#include <optional>

#include "core/picture/bmp_file.h"
#include "core/text/byte_reader.h"
#include "tests/fuzz/fuzz_input.h"

namespace {

using cp::fuzz::little;
using cp::fuzz::require;
using cp::fuzz::signed32;

// What the headers of a BMP file say, read here byte by byte.
struct Headers {
    std::uint64_t rowsAt;
    std::uint32_t infoSize;
    std::int64_t width;
    std::int64_t height;
    std::uint32_t planes;
    std::uint32_t bits;
    std::uint32_t compression;
    std::uint32_t coloursUsed;
};

std::optional<Headers> headersOf(const std::uint8_t* data, std::size_t size) {
    if (size < 54 || data[0] != 'B' || data[1] != 'M') return std::nullopt;
    return Headers{little(data + 10, 4),           little(data + 14, 4),
                   signed32(little(data + 18, 4)), signed32(little(data + 22, 4)),
                   little(data + 26, 2),           little(data + 28, 2),
                   little(data + 30, 4),           little(data + 46, 4)};
}

struct Expected {
    std::uint64_t colours;
    std::uint64_t stride;
    std::uint64_t rows;
};

// The view's parts as the headers give them, or nothing for a file the view must refuse.
std::optional<Expected> expectedOf(const Headers& h, std::size_t size) {
    const bool stagedDepth =
        h.bits == 1 || h.bits == 4 || h.bits == 8 || h.bits == 16 || h.bits == 24 || h.bits == 32;
    if (h.infoSize != 40 || h.compression != 0 || h.planes != 1 || !stagedDepth || h.width <= 0 ||
        h.height == 0 || h.height == -2147483648LL) {
        return std::nullopt;
    }
    const std::uint64_t colours = h.coloursUsed != 0 ? h.coloursUsed
                                  : h.bits <= 8      ? 1u << h.bits
                                                     : 0;
    const std::uint64_t stride = (h.bits * static_cast<std::uint64_t>(h.width) + 31) / 32 * 4;
    const std::uint64_t rows = static_cast<std::uint64_t>(h.height < 0 ? -h.height : h.height);
    if (colours > 256 || 54 + 4 * colours > h.rowsAt || h.rowsAt > size ||
        rows > (size - h.rowsAt) / stride) {
        return std::nullopt;
    }
    return Expected{colours, stride, rows};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::optional<cp::BmpView> view = cp::viewBmp(cp::ByteReader(data, size));
    const std::optional<Headers> headers = headersOf(data, size);
    const std::optional<Expected> expected = headers ? expectedOf(*headers, size) : std::nullopt;
    require(view.has_value() == expected.has_value(),
            "a file of the staged layout refused, or one of another layout taken");
    if (!view) return 0;

    const auto offset = [data](const cp::ByteReader& part) {
        return static_cast<std::uint64_t>(part.data() - data);
    };
    require(view->width == headers->width && view->bitsPerPixel == headers->bits,
            "the width or the depth is not the header's");
    require(view->height == expected->rows && view->topRowFirst == (headers->height < 0),
            "the height or the order of the rows is not the header's");
    require(view->colourCount == expected->colours && offset(view->colours) == 54 &&
                view->colours.size() == 4 * expected->colours,
            "the colour table is not where the headers put it");
    require(view->stride == expected->stride && offset(view->rows) == headers->rowsAt &&
                view->rows.size() == expected->stride * expected->rows,
            "the rows are not where the headers put them");
    require(offset(view->rows) + view->rows.size() <= size, "a row lies beyond the bytes");
    for (std::uint32_t y = 0; y < view->height; ++y) {
        const std::optional<cp::ByteReader> row = view->shownRow(y);
        const std::uint64_t stored = view->topRowFirst ? y : view->height - 1 - y;
        require(row && offset(*row) == headers->rowsAt + stored * view->stride &&
                    row->size() == view->stride,
                "a row shown is not the one stored there");
    }
    require(!view->shownRow(view->height), "a row below the last is shown");
    return 0;
}
