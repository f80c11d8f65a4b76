#include "core/text_primitives.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace cp {
namespace {

template <class Encoding>
struct CharacterRule;

template <>
struct CharacterRule<Gbk> {
    static bool isLeadByte(char c) { return static_cast<unsigned char>(c) >= 0x80; }

    // The first character start at or after `at`, knowing that `from` (at or before it) is
    // one. The bytes of 0x80 or more right before `at` form a run that begins at a character
    // start (at `from`, or after a byte below 0x80, which always ends a character) and pair
    // up from there, so `at` begins a character exactly when that run is even; otherwise it
    // is a trail byte and the byte after it begins one.
    static std::size_t startAtOrAfter(const std::string& text, std::size_t from, std::size_t at) {
        std::size_t run = 0;
        while (at - run > from && isLeadByte(text[at - run - 1])) ++run;
        return run % 2 == 0 ? at : at + 1;
    }
};

template <>
struct CharacterRule<Utf8> {
    // Any byte may lie inside a character (a lead byte takes the bytes after it whatever they
    // are), so nothing before `at` tells where its character began: the characters are
    // stepped through from `from`, eight bytes at a time where all eight are below 0x80 and so
    // each a character of its own. A character cut off by the end ends at the end.
    static std::size_t startAtOrAfter(const std::string& text, std::size_t from, std::size_t at) {
        constexpr std::uint64_t kHighBits = 0x8080808080808080u;
        while (from < at) {
            std::uint64_t eight = kHighBits;
            if (at - from >= sizeof eight) std::memcpy(&eight, text.data() + from, sizeof eight);
            from += (eight & kHighBits) == 0
                        ? sizeof eight
                        : Utf8::characterLength(static_cast<unsigned char>(text[from]));
        }
        return from < text.size() ? from : text.size();
    }
};

// The first character start at or after `from` (itself a character start) where a
// non-empty pattern occurs whole, or npos. A fast byte search proposes each match; one that
// falls inside a character is skipped, and the search goes on from the next character start.
template <class Encoding>
std::size_t findAtCharacterStart(const std::string& text, std::size_t from,
                                 const std::string& pattern) {
    for (std::size_t hit = text.find(pattern, from); hit != std::string::npos;
         hit = text.find(pattern, from)) {
        const std::size_t start = CharacterRule<Encoding>::startAtOrAfter(text, from, hit);
        if (start == hit) return hit;
        from = start;
    }
    return std::string::npos;
}

}  // namespace

TextPos textLength(const EncodedText& text) {
    return static_cast<TextPos>(text.size());
}

bool isEmpty(const EncodedText& text) {
    return text.empty();
}

EncodedText concatText(const EncodedText& a, const EncodedText& b) {
    EncodedText out;
    out.reserve(a.size() + b.size());
    return out.append(a).append(b);
}

EncodedText concatText(const EncodedText& a, const EncodedText& b, const EncodedText& c) {
    EncodedText out;
    out.reserve(a.size() + b.size() + c.size());
    return out.append(a).append(b).append(c);
}

EncodedText concatText(const EncodedText& a, const EncodedText& b, const EncodedText& c,
                       const EncodedText& d) {
    EncodedText out;
    out.reserve(a.size() + b.size() + c.size() + d.size());
    return out.append(a).append(b).append(c).append(d);
}

template <class Encoding>
TextPos findText(const std::string& text, const std::string& pattern) {
    if (pattern.empty()) return text.empty() ? kNotFound : 1;
    const std::size_t hit = findAtCharacterStart<Encoding>(text, 0, pattern);
    return hit == std::string::npos ? kNotFound : static_cast<TextPos>(hit + 1);
}

EncodedText midText(const EncodedText& text, TextPos start, TextPos count) {
    const TextPos length = textLength(text);
    if (start < 1 || start > length || count <= 0) return EncodedText();
    return text.substr(static_cast<std::size_t>(start - 1),
                       static_cast<std::size_t>(std::min(count, length - start + 1)));
}

template <class Encoding>
std::string replaceAll(const std::string& text, const std::string& pattern,
                       const std::string& replacement) {
    if (text.empty() || pattern.empty()) return text;
    std::string out;
    out.reserve(text.size());
    std::size_t copiedUpTo = 0;  // bytes before this are in out already
    // After a match the scan goes on right behind it, as at a character start.
    for (std::size_t hit = findAtCharacterStart<Encoding>(text, 0, pattern);
         hit != std::string::npos;
         hit = findAtCharacterStart<Encoding>(text, copiedUpTo, pattern)) {
        out.append(text, copiedUpTo, hit - copiedUpTo).append(replacement);
        copiedUpTo = hit + pattern.size();
    }
    // Whatever is left, a character cut off at the very end included, is kept as it is.
    out.append(text, copiedUpTo, std::string::npos);
    return out;
}

template <class Encoding>
std::string textBetween(const std::string& text, const std::string& start, const std::string& end) {
    const TextPos length = textLength(text);
    const TextPos a = findText<Encoding>(text, start);
    const std::string rest = midText(text, a + textLength(start), length);
    const TextPos b = findText<Encoding>(rest, end);
    return midText(rest, 1, b - 1);
}

template TextPos findText<Gbk>(const std::string&, const std::string&);
template TextPos findText<Utf8>(const std::string&, const std::string&);
template std::string replaceAll<Gbk>(const std::string&, const std::string&, const std::string&);
template std::string replaceAll<Utf8>(const std::string&, const std::string&, const std::string&);
template std::string textBetween<Gbk>(const std::string&, const std::string&, const std::string&);
template std::string textBetween<Utf8>(const std::string&, const std::string&, const std::string&);

void appendReplacingBytes(std::string& out, const std::string& text, const std::string& pattern,
                          const std::string& replacement) {
    if (pattern.empty()) {
        out.append(text);
        return;
    }
    std::size_t from = 0;
    for (std::size_t hit = text.find(pattern); hit != std::string::npos;
         hit = text.find(pattern, from)) {
        out.append(text, from, hit - from).append(replacement);
        from = hit + pattern.size();
    }
    out.append(text, from, std::string::npos);
}

}  // namespace cp
