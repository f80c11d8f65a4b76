// Numbers and ranges read from bytes that came from outside (a picture file, the clipboard, a
// PNG an encoder gave), whatever those bytes claim: every read says whether the bytes hold it,
// so a parser cannot read past their end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>

#include "core/text/bytes.h"

namespace cp {

enum class ByteOrder { little, big };

// A view of bytes that someone else owns; they must outlive it and what is read through it.
// Offsets count from its first byte. A number read past the end is nothing, never a value.
class ByteReader {
  public:
    ByteReader() = default;
    ByteReader(const unsigned char* data, std::size_t size) : data_(data), size_(size) {}
    explicit ByteReader(const ByteBlock& bytes) : ByteReader(bytes.data(), bytes.size()) {}

    const unsigned char* data() const { return data_; }
    std::size_t size() const { return size_; }

    // Whether the `count` bytes from `at` on lie within; a count beyond what any memory holds
    // is told, not wrapped round.
    bool holds(std::size_t at, std::uint64_t count) const {
        return at <= size_ && size_ - at >= count;
    }

    // Whether the bytes at `at` are the literal's, its closing zero left out.
    template <std::size_t N>
    bool matches(std::size_t at, const char (&literal)[N]) const {
        return holds(at, N - 1) && std::memcmp(data_ + at, literal, N - 1) == 0;
    }

    // Every number comes as 32 bits, so that shifts and sums on it never overflow an int.
    std::optional<std::uint32_t> byte(std::size_t at) const {
        return number(at, 1, ByteOrder::little);
    }
    std::optional<std::uint32_t> little16(std::size_t at) const {
        return number(at, 2, ByteOrder::little);
    }
    std::optional<std::uint32_t> little24(std::size_t at) const {
        return number(at, 3, ByteOrder::little);
    }
    std::optional<std::uint32_t> little32(std::size_t at) const {
        return number(at, 4, ByteOrder::little);
    }
    std::optional<std::uint32_t> big16(std::size_t at) const {
        return number(at, 2, ByteOrder::big);
    }
    std::optional<std::uint32_t> big32(std::size_t at) const {
        return number(at, 4, ByteOrder::big);
    }
    // For formats that say their byte order in their own bytes (TIFF, EXIF).
    std::optional<std::uint32_t> read16(std::size_t at, ByteOrder order) const {
        return number(at, 2, order);
    }
    std::optional<std::uint32_t> read32(std::size_t at, ByteOrder order) const {
        return number(at, 4, order);
    }

    // The `count` bytes from `at` on as a reader of their own, or nothing where they do not
    // lie within.
    std::optional<ByteReader> range(std::size_t at, std::uint64_t count) const {
        if (!holds(at, count)) return std::nullopt;
        return ByteReader(data_ + at, static_cast<std::size_t>(count));
    }
    // The bytes from `at` to the end.
    std::optional<ByteReader> from(std::size_t at) const {
        if (at > size_) return std::nullopt;
        return ByteReader(data_ + at, size_ - at);
    }

  private:
    std::optional<std::uint32_t> number(std::size_t at, std::size_t count, ByteOrder order) const {
        if (!holds(at, count)) return std::nullopt;
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < count; ++i) {
            const std::size_t place = order == ByteOrder::little ? count - 1 - i : i;
            value = value << 8 | data_[at + place];
        }
        return value;
    }

    const unsigned char* data_ = nullptr;
    std::size_t size_ = 0;
};

}  // namespace cp
