#include "core/picture/file_descriptors.h"

namespace cp {
namespace {

// FILEGROUPDESCRIPTORW: cItems (UINT), then the array fgd.
constexpr std::size_t kFirstDescriptorAt = 4;

// FILEDESCRIPTORW, every member 32-bit aligned, the same in 32-bit and 64-bit programs: dwFlags
// at 0, clsid (16 bytes) at 4, sizel and pointl (8 each) at 20 and 28, dwFileAttributes at 36,
// the three FILETIMEs (8 each) at 40, 48 and 56, nFileSizeHigh at 64, nFileSizeLow at 68, and
// cFileName, 260 WCHARs, at 72.
constexpr std::size_t kDescriptorSize = 592;
constexpr std::size_t kAttributesAt = 36;
constexpr std::size_t kSizeHighAt = 64;
constexpr std::size_t kSizeLowAt = 68;
constexpr std::size_t kNameAt = 72;
constexpr std::size_t kNameUnits = 260;

// dwFlags: which members are given.
constexpr std::uint32_t kAttributesGiven = 0x04;     // FD_ATTRIBUTES
constexpr std::uint32_t kSizeGiven = 0x40;           // FD_FILESIZE
constexpr std::uint32_t kDirectoryAttribute = 0x10;  // FILE_ATTRIBUTE_DIRECTORY

// The units of cFileName up to its zero; the descriptor lies whole within the reader.
std::u16string nameIn(const ByteReader& descriptor) {
    std::u16string name;
    for (std::size_t unit = 0; unit < kNameUnits; ++unit) {
        const std::uint32_t value = *descriptor.little16(kNameAt + 2 * unit);
        if (value == 0) break;
        name.push_back(static_cast<char16_t>(value));
    }
    return name;
}

FileDescriptor descriptorIn(const ByteReader& descriptor, std::uint32_t index) {
    FileDescriptor file;
    file.index = index;
    const std::uint32_t flags = *descriptor.little32(0);
    file.directory =
        (flags & kAttributesGiven) && (*descriptor.little32(kAttributesAt) & kDirectoryAttribute);
    if (flags & kSizeGiven) {
        file.size = std::uint64_t{*descriptor.little32(kSizeHighAt)} << 32 |
                    *descriptor.little32(kSizeLowAt);
    }
    file.name = nameIn(descriptor);
    return file;
}

bool isShortcut(const std::u16string& name) {
    constexpr char kExtension[] = ".url";
    constexpr std::size_t kLength = sizeof kExtension - 1;
    if (name.size() < kLength) return false;
    for (std::size_t i = 0; i < kLength; ++i) {
        char16_t unit = name[name.size() - kLength + i];
        if (unit >= u'A' && unit <= u'Z') unit = static_cast<char16_t>(unit - u'A' + u'a');
        if (unit != static_cast<char16_t>(kExtension[i])) return false;
    }
    return true;
}

}  // namespace

std::vector<FileDescriptor> readFileDescriptors(const ByteReader& block) {
    std::vector<FileDescriptor> files;
    const std::optional<std::uint32_t> count = block.little32(0);
    if (!count) return files;
    for (std::uint32_t index = 0; index < *count && index < kMostFileDescriptors; ++index) {
        const std::optional<ByteReader> descriptor =
            block.range(kFirstDescriptorAt + kDescriptorSize * index, kDescriptorSize);
        if (!descriptor) break;
        files.push_back(descriptorIn(*descriptor, index));
    }
    return files;
}

std::vector<FileDescriptor> filesThatMayBePictures(const std::vector<FileDescriptor>& files) {
    std::vector<FileDescriptor> pictures;
    for (const FileDescriptor& file : files) {
        if (!file.directory && !isShortcut(file.name)) pictures.push_back(file);
    }
    return pictures;
}

}  // namespace cp
