/*
 * Reads a TIFF block's header and directory entries. of settles the byte order from the first two
 * bytes, then checks the magic number and reads the first directory's offset. findEntry scans a
 * directory's 12-byte entries for a tag. tagValue reads a SHORT or LONG value from where that
 * entry holds it.
 */
#include "core/picture/tiff_numbers.h"

namespace cp {
namespace {

constexpr std::size_t kEntrySize = 12;

}  // namespace

std::optional<TiffNumbers> TiffNumbers::of(const ByteReader& block, std::uint32_t magic) {
    ByteOrder order;
    if (block.matches(0, "II")) {
        order = ByteOrder::little;
    } else if (block.matches(0, "MM")) {
        order = ByteOrder::big;
    } else {
        return std::nullopt;
    }
    const std::optional<std::uint32_t> firstDirectory = block.read32(4, order);
    // The magic is read only once the order is known; a block too short to hold it or the offset
    // gives nothing.
    if (block.read16(2, order) != magic || !firstDirectory) return std::nullopt;
    return TiffNumbers(block, order, *firstDirectory);
}

std::optional<TiffNumbers::Entry> TiffNumbers::findEntry(std::uint32_t directory,
                                                         std::uint32_t tag) const {
    // The directory read as a range of its own, so that no offset within it can wrap round.
    const std::optional<ByteReader> entries = block_.from(directory);
    if (!entries) return std::nullopt;
    const std::optional<std::uint32_t> count = entries->read16(0, order_);
    if (!count) return std::nullopt;
    for (std::size_t entry = 0; entry < *count; ++entry) {
        const std::size_t at = 2 + kEntrySize * entry;
        const std::optional<std::uint32_t> entryTag = entries->read16(at, order_);
        const std::optional<std::uint32_t> type = entries->read16(at + 2, order_);
        if (!entryTag || !type) return std::nullopt;
        // valueAt counts from the block's start: directory, 2 for the count, 12 per earlier entry,
        // 8 past tag, type and count. Directory 8, second entry: 8+14+8 = 30.
        if (*entryTag == tag) return Entry{*type, std::size_t{directory} + at + 8};
    }
    return std::nullopt;
}

std::optional<std::uint32_t> TiffNumbers::tagValue(std::uint32_t directory,
                                                   std::uint32_t tag) const {
    const std::optional<Entry> entry = findEntry(directory, tag);
    if (!entry) return std::nullopt;
    // Any type other than SHORT or LONG, a RATIONAL for one, gives nothing.
    if (entry->type == kShort) return read16(entry->valueAt);
    if (entry->type == kLong) return read32(entry->valueAt);
    return std::nullopt;
}

}  // namespace cp
