// What the fuzz targets share: how an input becomes the tool's texts, and how a broken
// property is reported (libFuzzer keeps the input that made the target abort).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/text/bytes.h"
#include "core/text/encodings.h"

namespace cp::fuzz {

// A text never holds a zero byte, so zero bytes separate the fields of an input, each given as
// its bytes. Fields the input does not reach are empty, like an empty edit box.
inline std::vector<std::string> splitFields(const std::uint8_t* data, std::size_t size,
                                            std::size_t count) {
    std::vector<std::string> fields(count);
    std::size_t field = 0;
    for (std::size_t i = 0; i < size && field < count; ++i) {
        if (data[i] == 0) {
            ++field;
        } else {
            fields[field].push_back(static_cast<char>(data[i]));
        }
    }
    return fields;
}

// The input's bytes one after another, then zeros: for a target that builds what it tests
// from them.
class InputBytes {
  public:
    InputBytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    std::uint32_t next() { return at_ < size_ ? data_[at_++] : 0; }

  private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

// The value's lowest `bytes` bytes, the least significant first.
inline void putLittle(ByteBlock& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<unsigned char>(value >> 8 * i));
}

// The `bytes` bytes at `at` as a little-endian number.
inline std::uint32_t little(const std::uint8_t* at, int bytes) {
    std::uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; --i) value = value << 8 | at[i];
    return value;
}

inline std::int64_t signed32(std::uint32_t value) {
    return value >= 0x80000000u ? std::int64_t{value} - 0x100000000 : value;
}

inline void require(bool holds, const char* property) {
    if (holds) return;
    std::fprintf(stderr, "property broken: %s\n", property);
    std::abort();
}

// How many bytes the character that `lead` begins takes. GBK: a byte of 0x80 or more takes
// the next byte with it. UTF-8: 0xC0 to 0xDF take one more byte, 0xE0 to 0xEF two, 0xF0 to
// 0xF7 three, whatever those bytes are; any other byte is a character of its own.
inline std::size_t characterLength(Gbk, unsigned char lead) {
    return lead >= 0x80 ? 2 : 1;
}
inline std::size_t characterLength(Utf8, unsigned char lead) {
    if (lead >= 0xF0 && lead <= 0xF7) return 4;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xC0 && lead <= 0xDF) return 2;
    return 1;
}

// Byte offsets at which a character begins, stepping through the text as the tool's
// searches do; a character cut off by the end begins where its lead byte is.
template <class Encoding = Gbk>
std::vector<std::size_t> characterStarts(const std::string& text) {
    std::vector<std::size_t> starts;
    for (std::size_t at = 0; at < text.size();) {
        starts.push_back(at);
        at += characterLength(Encoding{}, static_cast<unsigned char>(text[at]));
    }
    return starts;
}

inline bool occursAt(const std::string& text, std::size_t at, const std::string& pattern) {
    return at + pattern.size() <= text.size() && text.compare(at, pattern.size(), pattern) == 0;
}

}  // namespace cp::fuzz
