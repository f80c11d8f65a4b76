// The numbers of a TIFF block (a TIFF file, or the EXIF block of a JPEG) in its byte order:
// "II" little-endian, "MM" big-endian. Nothing is read past the block's end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>

namespace cp {

class TiffNumbers {
  public:
    TiffNumbers(const unsigned char* data, std::size_t size) : data_(data), size_(size) {}

    // The byte order and the magic number 42; firstDirectory is the first IFD's offset.
    bool readHeader(std::uint32_t& firstDirectory) {
        if (size_ < 8) return false;
        if (std::memcmp(data_, "II", 2) == 0) {
            little_ = true;
        } else if (std::memcmp(data_, "MM", 2) != 0) {
            return false;
        }
        std::uint16_t magic = 0;
        return read16(2, magic) && magic == 42 && read32(4, firstDirectory);
    }

    bool read16(std::size_t at, std::uint16_t& value) const {
        if (at > size_ || size_ - at < 2) return false;
        value = little_ ? static_cast<std::uint16_t>(data_[at] | data_[at + 1] << 8)
                        : static_cast<std::uint16_t>(data_[at] << 8 | data_[at + 1]);
        return true;
    }

    bool read32(std::size_t at, std::uint32_t& value) const {
        std::uint16_t first = 0;
        std::uint16_t second = 0;
        if (!read16(at, first) || !read16(at + 2, second)) return false;
        value = little_ ? static_cast<std::uint32_t>(second) << 16 | first
                        : static_cast<std::uint32_t>(first) << 16 | second;
        return true;
    }

    static constexpr std::uint16_t kShort = 3;
    static constexpr std::uint16_t kLong = 4;

    struct Entry {
        std::uint16_t type;
        std::size_t valueAt;  // where the value, or its offset, stands
    };

    // The entry of the directory at `directory` with that tag, or nothing.
    std::optional<Entry> findEntry(std::uint32_t directory, std::uint16_t tag) const {
        std::uint16_t entries = 0;
        if (!read16(directory, entries)) return std::nullopt;
        for (std::uint32_t entry = 0; entry < entries; ++entry) {
            const std::size_t at = std::size_t{directory} + 2 + 12 * std::size_t{entry};
            std::uint16_t entryTag = 0;
            std::uint16_t type = 0;
            if (!read16(at, entryTag) || !read16(at + 2, type)) return std::nullopt;
            if (entryTag == tag) return Entry{type, at + 8};
        }
        return std::nullopt;
    }

    // The value of a SHORT or LONG entry of the directory at `directory` with that tag, or
    // nothing.
    bool readTag(std::uint32_t directory, std::uint16_t tag, std::uint32_t& value) const {
        const std::optional<Entry> entry = findEntry(directory, tag);
        if (!entry) return false;
        if (entry->type == kShort) {
            std::uint16_t shortValue = 0;
            if (!read16(entry->valueAt, shortValue)) return false;
            value = shortValue;
            return true;
        }
        return entry->type == kLong && read32(entry->valueAt, value);
    }

  private:
    const unsigned char* data_;
    std::size_t size_;
    bool little_ = false;
};

}  // namespace cp
