// The file list of a CF_HDROP read from any bytes, and from lists built of the input's paths.
// The reader takes exactly the blocks whose list, from where the header says it begins (past
// the header), ends with an empty path within the block; the paths it gives, each closed by a
// zero and the list by one more, are those bytes from that place on, so every path lies within
// the block, whole and in order; they fill the list the header's fWide names; and a list built
// here of paths gives those paths back.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/text/byte_reader.h"
#include "core/text/bytes.h"
#include "core/picture/dropped_files.h"
#include "tests/fuzz/fuzz_input.h"

namespace {

using cp::ByteBlock;
using cp::fuzz::InputBytes;
using cp::fuzz::little;
using cp::fuzz::putLittle;
using cp::fuzz::require;

constexpr std::size_t kHeaderSize = 20;

// Where the list ends, past the zero that closes it (an empty path: a zero unit at the list's
// start or right after another); nothing where the bytes end first.
std::optional<std::size_t> listEnd(const std::uint8_t* data, std::size_t size, std::size_t at,
                                   std::size_t unit) {
    bool pathBegins = true;
    for (; at + unit <= size; at += unit) {
        const bool zero = little(data + at, static_cast<int>(unit)) == 0;
        if (zero && pathBegins) return at + unit;
        pathBegins = zero;
    }
    return std::nullopt;
}

// The paths written as a list: each closed by a zero unit, the list by one more.
template <class Path>
ByteBlock listOf(const std::vector<Path>& paths) {
    constexpr int unit = sizeof(typename Path::value_type);
    ByteBlock out;
    for (const Path& path : paths) {
        for (const auto c : path) putLittle(out, static_cast<std::uint32_t>(c), unit);
        putLittle(out, 0, unit);
    }
    putLittle(out, 0, unit);
    return out;
}

template <class Path>
bool noneEmptyNoneWithAZero(const std::vector<Path>& paths) {
    for (const Path& path : paths) {
        if (path.empty() || path.find(typename Path::value_type{0}) != Path::npos) return false;
    }
    return true;
}

void check(const std::uint8_t* data, std::size_t size) {
    const std::optional<cp::DroppedFiles> files = cp::readDroppedFiles(cp::ByteReader(data, size));
    const std::size_t listAt = size >= kHeaderSize ? little(data, 4) : 0;
    const bool wide = size >= kHeaderSize && little(data + 16, 4) != 0;
    const std::size_t unit = wide ? 2 : 1;
    const std::optional<std::size_t> end =
        listAt >= kHeaderSize ? listEnd(data, size, listAt, unit) : std::nullopt;
    require(files.has_value() == end.has_value(),
            "a list whole within the block refused, or one running past it taken");
    if (!files) return;

    require(wide ? files->ansiPaths.empty() : files->widePaths.empty(),
            "paths in the list that fWide does not name");
    require(noneEmptyNoneWithAZero(files->widePaths) && noneEmptyNoneWithAZero(files->ansiPaths),
            "a path given empty or with a zero inside");
    const ByteBlock written = wide ? listOf(files->widePaths) : listOf(files->ansiPaths);
    require(written == ByteBlock(data + listAt, data + *end),
            "the paths are not the block's, whole and in their order");
}

// Paths the input chooses, each 1 to 8 units that are never 0, in a list of either width with
// a gap before it and bytes after it.
void checkBuilt(InputBytes& in) {
    const std::uint32_t shape = in.next();
    const bool wide = shape & 1;
    const std::uint32_t gap = shape >> 1 & 7;
    const std::uint32_t after = shape >> 4 & 7;
    std::vector<std::u16string> widePaths(in.next() % 5);
    std::vector<std::string> ansiPaths(widePaths.size());
    for (std::size_t i = 0; i < widePaths.size(); ++i) {
        for (std::uint32_t length = 1 + in.next() % 8; length > 0; --length) {
            const std::uint32_t low = 1 + in.next() % 255;
            widePaths[i].push_back(static_cast<char16_t>(low | in.next() << 8));
            ansiPaths[i].push_back(static_cast<char>(low));
        }
    }
    ByteBlock block;
    putLittle(block, static_cast<std::uint32_t>(kHeaderSize + gap), 4);
    putLittle(block, in.next(), 4);  // the drop's point
    putLittle(block, in.next(), 4);
    putLittle(block, in.next() & 1, 4);  // fNC
    putLittle(block, wide ? 1 + in.next() : 0, 4);
    block.resize(block.size() + gap, 0xEE);
    const ByteBlock list = wide ? listOf(widePaths) : listOf(ansiPaths);
    block.insert(block.end(), list.begin(), list.end());
    for (std::uint32_t i = 0; i < after; ++i)
        block.push_back(static_cast<unsigned char>(in.next()));

    check(block.data(), block.size());
    const std::optional<cp::DroppedFiles> files = cp::readDroppedFiles(cp::ByteReader(block));
    require(files.has_value(), "a list built of paths refused");
    require(wide ? files->widePaths == widePaths : files->ansiPaths == ansiPaths,
            "a list built of paths did not give them back");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    check(data, size);
    InputBytes in(data, size);
    checkBuilt(in);
    return 0;
}
