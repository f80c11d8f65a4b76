// ASCII letters, digits and hex digits, and names compared in any case, as markup, addresses and
// the headers of outside blocks write them: bytes, never characters of another script.
#pragma once

#include <cstddef>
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

// The length of "https://" or "http://" at `at`, the scheme in any case ("HTTPS://", "Http://"),
// or 0: where a web address or a link begins, for the picture addresses and the promotion reader.
constexpr std::size_t webSchemeLengthAt(std::string_view text, std::size_t at) {
    if (holdsAsciiWordAt(text, at, "https://")) return 8;
    if (holdsAsciiWordAt(text, at, "http://")) return 7;
    return 0;
}

}  // namespace cp
