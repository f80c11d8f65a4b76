// The files a CF_HDROP names, read from the block's bytes (files copied in Explorer): a
// DROPFILES header (where the list begins, the point and the area of a drop, whether the paths
// are wide), then the paths, each closed by a zero, the list by one more.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "core/text/byte_reader.h"

namespace cp {

// The paths in the block's order, each without its closing zero. One of the two lists holds
// them, as the header says: UTF-16 code units, or the bytes of the ANSI code page, which only
// Windows can turn into characters.
struct DroppedFiles {
    std::vector<std::u16string> widePaths;
    std::vector<std::string> ansiPaths;
};

// No more paths than this are read: a picture is looked for among the first of them, and a list
// of thousands of files is no product picture.
inline constexpr std::size_t kMostFilesRead = 1000;

// The list of a block of `GlobalSize` bytes, which may run past the list's end: its first
// kMostFilesRead paths. Nothing where the header is cut off, the list begins inside it or past
// the block, or a path read or the list's closing zero lies beyond the block. An empty list is a
// list.
std::optional<DroppedFiles> readDroppedFiles(const ByteReader& block);

}  // namespace cp
