#include "core/picture/dropped_files.h"

#include <cstddef>
#include <cstdint>

namespace cp {
namespace {

// DROPFILES: pFiles, pt (two 32-bit numbers), fNC, then fWide, each 32 bits.
constexpr std::size_t kHeaderSize = 20;
constexpr std::size_t kWideAt = 16;

// The paths from `at` to the empty one that closes the list, or the first kMostFilesRead of
// them, each unit read as its Path holds them; nothing where the bytes end first.
template <class Path>
std::optional<std::vector<Path>> pathsFrom(const ByteReader& block, std::size_t at) {
    constexpr bool wide = sizeof(typename Path::value_type) == 2;
    std::vector<Path> paths;
    Path path;
    for (;;) {
        const std::optional<std::uint32_t> unit = wide ? block.little16(at) : block.byte(at);
        if (!unit) return std::nullopt;
        at += wide ? 2 : 1;
        if (*unit != 0) {
            path.push_back(static_cast<typename Path::value_type>(*unit));
        } else if (path.empty()) {
            return paths;
        } else {
            paths.push_back(std::move(path));
            if (paths.size() == kMostFilesRead) return paths;
            path.clear();
        }
    }
}

}  // namespace

std::optional<DroppedFiles> readDroppedFiles(const ByteReader& block) {
    const std::optional<std::uint32_t> listAt = block.little32(0);
    const std::optional<std::uint32_t> wide = block.little32(kWideAt);
    if (!listAt || !wide || *listAt < kHeaderSize) return std::nullopt;
    DroppedFiles files;
    if (*wide != 0) {
        auto paths = pathsFrom<std::u16string>(block, *listAt);
        if (!paths) return std::nullopt;
        files.widePaths = std::move(*paths);
    } else {
        auto paths = pathsFrom<std::string>(block, *listAt);
        if (!paths) return std::nullopt;
        files.ansiPaths = std::move(*paths);
    }
    return files;
}

}  // namespace cp
