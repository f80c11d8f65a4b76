// The files of a "FileGroupDescriptorW" block read from any bytes, and from groups built of the
// input's files. The reader gives as many descriptors as the count says, the block holds whole
// and the cap allows, each at its place: its name the units of cFileName up to a zero, a folder
// exactly where the flags give the attributes and they say so, its size exactly where the flags
// give it; the files that may be pictures are those, in order, that are neither folders nor
// ".url" shortcuts; and a group built here gives its files back.
#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/text/byte_reader.h"
#include "core/text/bytes.h"
#include "core/picture/file_descriptors.h"
#include "tests/fuzz/fuzz_input.h"

namespace {

using cp::ByteBlock;
using cp::FileDescriptor;
using cp::fuzz::InputBytes;
using cp::fuzz::little;
using cp::fuzz::putLittle;
using cp::fuzz::require;

// FILEGROUPDESCRIPTORW and FILEDESCRIPTORW as declared: the count, then descriptors of 592
// bytes: flags at 0, attributes at 36, the size's high and low halves at 64 and 68, and 260
// units of name at 72.
constexpr std::size_t kDescriptorSize = 592;
constexpr std::size_t kNameUnits = 260;

bool endsAsShortcut(const std::u16string& name) {
    if (name.size() < 4) return false;
    std::string end;
    for (std::size_t i = name.size() - 4; i < name.size(); ++i) {
        const char16_t unit = name[i];
        end += unit < 0x80 ? static_cast<char>(std::tolower(static_cast<int>(unit))) : '?';
    }
    return end == ".url";
}

void checkDescriptor(const std::uint8_t* at, const FileDescriptor& file) {
    const std::uint32_t flags = little(at, 4);
    require(file.directory == ((flags & 0x04) && (little(at + 36, 4) & 0x10)),
            "a folder told other than by the given attributes");
    require(file.size.has_value() == ((flags & 0x40) != 0), "a size given other than flagged");
    if (file.size) {
        require(*file.size == (std::uint64_t{little(at + 64, 4)} << 32 | little(at + 68, 4)),
                "the size is not the descriptor's");
    }
    std::u16string name;
    for (std::size_t unit = 0; unit < kNameUnits && little(at + 72 + 2 * unit, 2) != 0; ++unit) {
        name.push_back(static_cast<char16_t>(little(at + 72 + 2 * unit, 2)));
    }
    require(file.name == name, "the name is not cFileName up to its zero");
}

void checkMayBePictures(const std::vector<FileDescriptor>& files) {
    const std::vector<FileDescriptor> pictures = cp::filesThatMayBePictures(files);
    std::size_t next = 0;
    for (const FileDescriptor& file : files) {
        const bool left = file.directory || endsAsShortcut(file.name);
        if (left) continue;
        require(next < pictures.size() && pictures[next].index == file.index &&
                    pictures[next].name == file.name,
                "a file that may be a picture left out, or out of order");
        ++next;
    }
    require(next == pictures.size(), "a folder or a shortcut taken for a picture");
}

std::vector<FileDescriptor> check(const std::uint8_t* data, std::size_t size) {
    const std::vector<FileDescriptor> files = cp::readFileDescriptors(cp::ByteReader(data, size));
    const std::size_t count = size >= 4 ? little(data, 4) : 0;
    const std::size_t whole = size >= 4 ? (size - 4) / kDescriptorSize : 0;
    require(files.size() == std::min({count, whole, cp::kMostFileDescriptors}),
            "not every descriptor the count says and the block holds");
    for (std::size_t i = 0; i < files.size(); ++i) {
        require(files[i].index == i, "a descriptor not at its place");
        checkDescriptor(data + 4 + kDescriptorSize * i, files[i]);
    }
    checkMayBePictures(files);
    return files;
}

// Files the input chooses (their flags, attributes, size and a name of up to 12 units, some
// ending in ".url"), in a group whose count may say more or fewer than there are.
void checkBuilt(InputBytes& in) {
    const std::uint32_t shape = in.next();
    std::vector<FileDescriptor> built(1 + shape % 4);
    ByteBlock block;
    const std::uint32_t count = shape & 0x10 ? static_cast<std::uint32_t>(built.size()) : in.next();
    putLittle(block, count, 4);
    for (std::size_t i = 0; i < built.size(); ++i) {
        const std::uint32_t flags = in.next() | in.next() << 24;
        const std::uint32_t attributes = in.next();
        const std::uint32_t high = in.next(), low = in.next() | in.next() << 8;
        std::u16string name;
        for (std::uint32_t length = in.next() % 13; length > 0; --length) {
            name.push_back(static_cast<char16_t>(1 + (in.next() | in.next() << 8) % 0xFFFF));
        }
        if (attributes & 0x80) name += u".uRl";
        putLittle(block, flags, 4);
        block.resize(block.size() + 32, static_cast<unsigned char>(in.next()));
        putLittle(block, attributes, 4);
        block.resize(block.size() + 24, static_cast<unsigned char>(in.next()));
        putLittle(block, high, 4);
        putLittle(block, low, 4);
        for (std::size_t unit = 0; unit < kNameUnits; ++unit) {
            putLittle(block, unit < name.size() ? name[unit] : 0, 2);
        }
        built[i].index = static_cast<std::uint32_t>(i);
        built[i].name = name;
        built[i].directory = (flags & 0x04) && (attributes & 0x10);
        if (flags & 0x40) built[i].size = std::uint64_t{high} << 32 | low;
    }
    const std::vector<FileDescriptor> files = check(block.data(), block.size());
    require(files.size() == std::min<std::size_t>(count, built.size()),
            "a group built of files did not give them all");
    for (std::size_t i = 0; i < files.size(); ++i) {
        require(files[i].name == built[i].name && files[i].directory == built[i].directory &&
                    files[i].size == built[i].size,
                "a group built of files did not give them back");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    check(data, size);
    InputBytes in(data, size);
    checkBuilt(in);
    return 0;
}
