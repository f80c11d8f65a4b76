// ASCII letters, digits, hex digits and white space, names compared in any case and text trimmed,
// as markup, addresses and the headers of outside blocks write them: bytes, never characters of
// another script.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace cp {

constexpr bool isAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

constexpr bool isAsciiDigit(char c) {
    return c >= '0' && c <= '9';
}

constexpr char asciiLowered(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// White space as HTML, CSS and data: addresses read it: space, tab, line feed, form feed and
// carriage return.
constexpr bool isAsciiSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

// The white space HTTP allows around a header's value: space and tab.
constexpr bool isSpaceOrTab(char c) {
    return c == ' ' || c == '\t';
}

// C's white space, the vertical tab with HTML's: what a pasted text may hold around an address.
constexpr bool isCSpace(char c) {
    return isAsciiSpace(c) || c == '\v';
}

// Where the white space (isAsciiSpace unless told) that begins at `at` ends.
constexpr std::size_t skipAsciiSpaces(std::string_view text, std::size_t at,
                                      bool (*isSpace)(char) = isAsciiSpace) {
    while (at < text.size() && isSpace(text[at])) ++at;
    return at;
}

// The text without the white space (isAsciiSpace unless told) around it.
constexpr std::string_view asciiTrimmed(std::string_view text,
                                        bool (*isSpace)(char) = isAsciiSpace) {
    const std::size_t first = skipAsciiSpaces(text, 0, isSpace);
    std::size_t end = text.size();
    while (end > first && isSpace(text[end - 1])) --end;
    return text.substr(first, end - first);
}

// The value of a hex digit in either case, as percent-encoding and character references write
// it; -1 for any other byte.
constexpr int asciiHexValue(char c) {
    const char lower = asciiLowered(c);
    return isAsciiDigit(lower) ? lower - '0' : lower >= 'a' && lower <= 'f' ? lower - 'a' + 10 : -1;
}

// Whether word, written in lower case, stands in text at `at`, in any case.
constexpr bool holdsAsciiWordAt(std::string_view text, std::size_t at, std::string_view word) {
    if (at > text.size() || text.size() - at < word.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i) {
        if (asciiLowered(text[at + i]) != word[i]) return false;
    }
    return true;
}

// A number of digits as the value it writes, held at the largest std::uint32_t beyond it, and
// where the digits end.
struct Digits {
    std::uint64_t value = 0;
    std::size_t end = 0;
};

constexpr Digits digitsAt(std::string_view text, std::size_t at) {
    constexpr std::uint64_t kHeld = 0xFFFFFFFFu;
    Digits digits;
    for (; at < text.size() && isAsciiDigit(text[at]); ++at) {
        digits.value = std::min<std::uint64_t>(digits.value * 10 + (text[at] - '0'), kHeld + 1);
    }
    digits.value = std::min(digits.value, kHeld);
    digits.end = at;
    return digits;
}

// Whether text is word, written in lower case, in any case.
constexpr bool isAsciiWord(std::string_view text, std::string_view word) {
    return text.size() == word.size() && holdsAsciiWordAt(text, 0, word);
}

// The length of "https://" or "http://" at `at`, the scheme in any case ("HTTPS://", "Http://"),
// or 0: where a web address or a link begins, for the picture addresses and the promotion reader.
constexpr std::size_t webSchemeLengthAt(std::string_view text, std::size_t at) {
    if (holdsAsciiWordAt(text, at, "https://")) return 8;
    if (holdsAsciiWordAt(text, at, "http://")) return 7;
    return 0;
}

}  // namespace cp
