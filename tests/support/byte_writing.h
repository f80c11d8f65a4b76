// Numbers written into bytes as the formats the tool reads store them, for the tests that build
// such bytes and patch fields in them. Portable and header-only: the core's tests use it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/text/bytes.h"

namespace cp::test {

// The lowest `bytes` bytes of value onto the end of out, the lowest first.
inline void putLittle(ByteBlock& out, std::uint64_t value, int bytes = 4) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<unsigned char>(value >> 8 * i));
}

// The same, the highest first.
inline void putBig(ByteBlock& out, std::uint64_t value, int bytes = 4) {
    for (int i = bytes - 1; i >= 0; --i) out.push_back(static_cast<unsigned char>(value >> 8 * i));
}

// A field of `bytes` bytes at `at`, little-endian, made value.
inline void patchLittle(ByteBlock& block, std::size_t at, std::uint64_t value, int bytes = 4) {
    for (int i = 0; i < bytes; ++i) block[at + i] = static_cast<unsigned char>(value >> 8 * i);
}

// One field of a header changed, as a test of a reader's refusals names it.
struct FieldChange {
    const char* what;
    std::size_t at;
    std::uint64_t value;
    int bytes;
};

// The block with the change made.
inline ByteBlock changed(ByteBlock block, const FieldChange& change) {
    patchLittle(block, change.at, change.value, change.bytes);
    return block;
}

}  // namespace cp::test
