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
#include <string_view>
#include <utility>

namespace cp {

// The ANSI code page of Chinese Windows (936): a byte of 0x80 or more begins a two-byte
// character with the byte after it, whatever that byte is.
struct Gbk {};

// UTF-8. What a character is has two readings, one function for both (characterAt):
// - lenient, as the composer's searches step through a text: 0xC0 to 0xDF begin a two-byte
//   character, 0xE0 to 0xEF a three-byte one, 0xF0 to 0xF7 a four-byte one, with the bytes
//   after them whatever they are (up to the end of the text); every other byte (a stray
//   continuation byte included) is a character of its own;
// - strict, as the promotion reader reads a text: only a well-formed character (its
//   continuation bytes present, in its shortest form, no surrogate, not past U+10FFFF) takes
//   more than one byte; any other byte is a character of its own.
// A sequence that is not well formed reads as U+FFFD in both.
struct Utf8 {
    enum class Reading { lenient, strict };

    struct Character {
        char32_t value;
        std::size_t length;
    };

    static constexpr char32_t kReplacement = 0xFFFD;

    // The character that begins at `at`, which is before the end of bytes.
    static constexpr Character characterAt(std::string_view bytes, std::size_t at,
                                           Reading reading) {
        const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
        const unsigned char lead = byte(at);
        if (lead < 0x80) return {lead, 1};
        const std::size_t announced = lead >= 0xC0 && lead <= 0xDF   ? 2
                                      : lead >= 0xE0 && lead <= 0xEF ? 3
                                      : lead >= 0xF0 && lead <= 0xF7 ? 4
                                                                     : 1;
        const std::size_t left = bytes.size() - at;
        const Character malformed{
            kReplacement, reading == Reading::strict ? 1 : (announced < left ? announced : left)};
        if (announced == 1 || announced > left) return malformed;
        // The lead's value bits: those below its run of ones and the zero after it.
        char32_t value = lead & (0x7Fu >> announced);
        for (std::size_t i = 1; i < announced; ++i) {
            if ((byte(at + i) & 0xC0) != 0x80) return malformed;
            value = (value << 6) | (byte(at + i) & 0x3F);
        }
        constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
        if (value < kLeast[announced] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
            return malformed;
        }
        return {value, announced};
    }

    // The bytes of one character, the shortest form, onto the end of out.
    static void append(std::string& out, char32_t value) {
        if (value < 0x80) {
            out += static_cast<char>(value);
        } else if (value < 0x800) {
            out += static_cast<char>(0xC0 | (value >> 6));
            out += static_cast<char>(0x80 | (value & 0x3F));
        } else if (value < 0x10000) {
            out += static_cast<char>(0xE0 | (value >> 12));
            out += static_cast<char>(0x80 | ((value >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (value & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (value >> 18));
            out += static_cast<char>(0x80 | ((value >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((value >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (value & 0x3F));
        }
    }
};

// One of the tool's fixed texts (core/text/literals.h): a string literal that the build stored in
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
