// The two encodings the tool's texts come in, and the types that hold a text in one of them.
// Each encoding is a tag that the text primitives, the link rules and the composer take as a
// template argument: it picks the rule that cuts a byte string into characters and the
// encoding of the fixed texts. A text's type names its encoding, so a text in one encoding
// cannot be given where the other is wanted: a conversion makes one from the other
// (platform/text_conversion.h; the command-line composer's tools/text_encoding.h).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <utility>

namespace cp {

// The ANSI code page of Chinese Windows (936): a byte of 0x80 or more begins a two-byte
// character with the byte after it, whatever that byte is.
struct Gbk {};

// UTF-8, read by its lead bytes alone: 0xC0 to 0xDF begin a two-byte character, 0xE0 to
// 0xEF a three-byte one, 0xF0 to 0xF7 a four-byte one, with the bytes after them whatever
// they are; every other byte (a stray continuation byte included) is a character of its own.
struct Utf8 {
    // How many bytes the character that `lead` begins takes, by `lead` alone.
    static constexpr std::size_t characterLength(unsigned char lead) {
        if (lead >= 0xC0 && lead <= 0xDF) return 2;
        if (lead >= 0xE0 && lead <= 0xEF) return 3;
        if (lead >= 0xF0 && lead <= 0xF7) return 4;
        return 1;
    }
};

// One of the tool's fixed texts (core/literals.h): a string literal that the build stored in
// Encoding. A constant that takes no memory of its own, so it can be shown when memory has run
// out.
template <class Encoding>
class Literal {
  public:
    template <std::size_t N>
    explicit constexpr Literal(const char (&text)[N]) : text_(text), size_(N - 1) {}

    // The bytes, with a zero after them.
    constexpr const char* bytes() const { return text_; }
    constexpr std::size_t size() const { return size_; }

  private:
    const char* text_;
    std::size_t size_;
};

// A text in Encoding: its bytes, on the word of whoever made it; an absent text is the empty
// text. Nothing here checks them: a zero byte among them would end a clipboard document there,
// so bytes that may hold one become a text through textFromBytes, which looks.
template <class Encoding>
class Text {
  public:
    Text() = default;
    // Bytes known to be in Encoding and to hold no zero: what a conversion or the composer made,
    // a C string such as a command-line argument, or a piece that a reader cut at the zeros.
    explicit Text(std::string bytes) : bytes_(std::move(bytes)) {}
    Text(Literal<Encoding> literal) : bytes_(literal.bytes()) {}

    // For what takes the bytes themselves: a clipboard block, a file, a conversion.
    const std::string& bytes() const { return bytes_; }
    bool empty() const { return bytes_.empty(); }
    std::size_t size() const { return bytes_.size(); }
    void clear() { bytes_.clear(); }
    void reserve(std::size_t size) { bytes_.reserve(size); }

    Text& operator+=(const Text& more) {
        bytes_ += more.bytes_;
        return *this;
    }
    Text& operator+=(Literal<Encoding> more) {
        bytes_.append(more.bytes(), more.size());
        return *this;
    }
    friend Text operator+(Text text, const Text& more) {
        text += more;
        return text;
    }
    friend Text operator+(Text text, Literal<Encoding> more) {
        text += more;
        return text;
    }
    friend bool operator==(const Text& a, const Text& b) { return a.bytes_ == b.bytes_; }
    friend bool operator!=(const Text& a, const Text& b) { return !(a == b); }

  private:
    std::string bytes_;
};

// Bytes from outside that may hold anything, such as a file's, as a text in Encoding: nothing
// when a zero byte is among them. Their encoding is taken on trust: the readers of texts read
// any bytes.
template <class Encoding>
std::optional<Text<Encoding>> textFromBytes(std::string bytes) {
    if (bytes.find('\0') != std::string::npos) return std::nullopt;
    return Text<Encoding>(std::move(bytes));
}

using GbkText = Text<Gbk>;
using Utf8Text = Text<Utf8>;

}  // namespace cp
