// A data: address ("data:image/png;base64,iVBOR..."): its media type and its content's bytes,
// percent-encoded or in base64, decoded as a browser decodes them, checked to the end and
// counted, and kept only as far as asked.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/text/ascii.h"
#include "core/text/base64.h"
#include "core/text/bytes.h"

namespace cp {

// What became of a data: URL's bytes.
enum class DataProblem {
    none,
    badEncoding,  // its base64 is broken, or the URL has no ",": a browser shows no picture
    tooLarge,     // its bytes run past the largest the reader takes: they are not kept
};

// The bytes of a data: URL's content: its percent-encoded bytes decoded (a "%" that begins no
// pair of hex digits is itself), then, for base64, read as a browser reads it (white space
// skipped, "=" only at the end of a whole group, no other character). Every byte is checked and
// counted; only the first `kept` are kept.
class DataDecoder {
  public:
    DataDecoder(bool base64, std::uint64_t largest, std::uint64_t kept)
        : base64_(base64), largest_(largest), kept_(kept) {}

    void take(unsigned char byte) {
        if (problem_ != DataProblem::none) return;
        if (!base64_) return put(byte);
        if (isAsciiSpace(static_cast<char>(byte))) return;
        if (byte == '=') {
            ++fill_;
            return;
        }
        const int digit = kBase64DigitValues[byte];
        if (digit < 0 || fill_ != 0) {
            problem_ = DataProblem::badEncoding;
            return;
        }
        bits_ = bits_ << 6 | static_cast<std::uint32_t>(digit);
        if (++digits_ % 4 == 0) {
            put(static_cast<unsigned char>(bits_ >> 16));
            put(static_cast<unsigned char>(bits_ >> 8));
            put(static_cast<unsigned char>(bits_));
        }
    }

    void finish() {
        if (problem_ != DataProblem::none || !base64_) return;
        const std::uint64_t left = digits_ % 4;
        if (left == 1 || fill_ > 2 || (fill_ != 0 && (digits_ + fill_) % 4 != 0)) {
            problem_ = DataProblem::badEncoding;
            return;
        }
        if (left >= 2) put(static_cast<unsigned char>(bits_ >> (left == 2 ? 4 : 10)));
        if (left == 3) put(static_cast<unsigned char>(bits_ >> 2));
    }

    DataProblem problem() const { return problem_; }
    // Every byte the content holds, kept or not.
    std::uint64_t count() const { return count_; }
    ByteBlock& bytes() { return bytes_; }

  private:
    void put(unsigned char byte) {
        if (count_ >= largest_) {
            problem_ = DataProblem::tooLarge;
            bytes_ = ByteBlock();
            return;
        }
        ++count_;
        if (bytes_.size() < kept_) bytes_.push_back(byte);
    }

    bool base64_;
    std::uint64_t largest_;
    std::uint64_t kept_;
    DataProblem problem_ = DataProblem::none;
    ByteBlock bytes_;
    std::uint64_t count_ = 0;
    std::uint32_t bits_ = 0;
    std::uint64_t digits_ = 0;
    std::uint64_t fill_ = 0;
};

// Whether the URL's header (between "data:" and ",") ends in ";base64", spaces allowed.
bool saysBase64Url(std::string_view url);

// A data: URL's content (the URL from its "data:" on) decoded into decoder; the media type where
// mediaType is given. False where the URL has no ",".
bool decodeDataUrl(std::string_view url, DataDecoder& decoder, std::string* mediaType = nullptr);

// The URL's size in bytes once decoded, at most: room for them, up to the largest kept.
std::uint64_t roomFor(std::string_view url, std::uint64_t most);

}  // namespace cp
