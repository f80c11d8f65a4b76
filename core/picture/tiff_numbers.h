// The numbers of a TIFF block (a TIFF file, or the EXIF block of a JPEG) in its byte order:
// "II" little-endian, "MM" big-endian. Nothing is read past the block's end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "core/text/byte_reader.h"

namespace cp {

class TiffNumbers {
  public:
    static constexpr std::uint32_t kTiffMagic = 42;

    // Nothing for a block that does not begin with a byte order and the magic number (JPEG XR
    // has a directory of its own under another).
    static std::optional<TiffNumbers> of(const ByteReader& block, std::uint32_t magic = kTiffMagic);

    // Where the first image file directory stands.
    std::uint32_t firstDirectory() const { return firstDirectory_; }

    std::optional<std::uint32_t> read16(std::size_t at) const { return block_.read16(at, order_); }
    std::optional<std::uint32_t> read32(std::size_t at) const { return block_.read32(at, order_); }

    static constexpr std::uint32_t kShort = 3;
    static constexpr std::uint32_t kLong = 4;

    struct Entry {
        std::uint32_t type;
        std::size_t valueAt;  // where the value, or its offset, stands
    };

    // The entry of the directory at `directory` with that tag, or nothing.
    std::optional<Entry> findEntry(std::uint32_t directory, std::uint32_t tag) const;

    // The value of a SHORT or LONG entry of the directory at `directory` with that tag, or
    // nothing.
    std::optional<std::uint32_t> tagValue(std::uint32_t directory, std::uint32_t tag) const;

  private:
    TiffNumbers(const ByteReader& block, ByteOrder order, std::uint32_t firstDirectory)
        : block_(block), order_(order), firstDirectory_(firstDirectory) {}

    ByteReader block_;
    ByteOrder order_;
    std::uint32_t firstDirectory_;
};

}  // namespace cp
