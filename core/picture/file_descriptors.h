// The files a "FileGroupDescriptorW" block describes, read from the block's bytes: files that
// live only in the program they are dragged from (a picture dragged out of a browser, an
// attachment out of a mail program), whose bytes come in "FileContents", asked for by each
// file's place in the group. The block is a FILEGROUPDESCRIPTORW: a 32-bit count, then that many
// FILEDESCRIPTORW of 592 bytes each, whose flags say which of their members are given.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/text/byte_reader.h"

namespace cp {

// No drag brings more files than this; a count beyond it is read no further.
inline constexpr std::size_t kMostFileDescriptors = 1024;

struct FileDescriptor {
    // Its place in the group, counted from 0: what "FileContents" is asked for it with.
    std::uint32_t index = 0;
    // Its name (which may hold a relative path) in UTF-16 units, up to its zero or the 260 units
    // the descriptor has room for.
    std::u16string name;
    // A folder, where the descriptor gives the file's attributes.
    bool directory = false;
    // Its size in bytes, where the descriptor gives it (a browser's dragged picture does not).
    std::optional<std::uint64_t> size;
};

// The descriptors in the block's order: as many as its count says, but only those that lie
// whole within the block, and no more than kMostFileDescriptors. None where the count is cut off.
std::vector<FileDescriptor> readFileDescriptors(const ByteReader& block);

// The files among them that may be pictures, in their order: folders and ".url" shortcuts (by
// the name's end, in any case) are left out.
std::vector<FileDescriptor> filesThatMayBePictures(const std::vector<FileDescriptor>& files);

}  // namespace cp
