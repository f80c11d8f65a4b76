#include "core/text/text_primitives.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

namespace cp {
namespace {

template <class Encoding>
struct CharacterRule;

template <>
struct CharacterRule<Gbk> {
    static bool isLeadByte(char c) { return static_cast<unsigned char>(c) >= 0x80; }

    // A lead byte cut off by the end is a character of its own.
    static std::size_t lengthAt(const std::string& text, std::size_t at) {
        return isLeadByte(text[at]) && at + 1 < text.size() ? 2 : 1;
    }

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
    static std::size_t lengthAt(const std::string& text, std::size_t at) {
        return Utf8::characterAt(text, at, Utf8::Reading::lenient).length;
    }

    // Any byte may lie inside a character (read leniently, a lead byte takes the bytes after it
    // whatever they are), so nothing before `at` tells where its character began: the
    // characters are stepped through from `from`, eight bytes at a time where all eight are
    // below 0x80 and so each a character of its own. A character cut off by the end ends at
    // the end.
    static std::size_t startAtOrAfter(const std::string& text, std::size_t from, std::size_t at) {
        constexpr std::uint64_t kHighBits = 0x8080808080808080u;
        while (from < at) {
            std::uint64_t eight = kHighBits;
            if (at - from >= sizeof eight) std::memcpy(&eight, text.data() + from, sizeof eight);
            from += (eight & kHighBits) == 0
                        ? sizeof eight
                        : Utf8::characterAt(text, from, Utf8::Reading::lenient).length;
        }
        return from;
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

template <class Encoding>
TextPos findText(const Text<Encoding>& text, const Text<Encoding>& pattern) {
    if (pattern.empty()) return text.empty() ? kNotFound : 1;
    const std::size_t hit = findAtCharacterStart<Encoding>(text.bytes(), 0, pattern.bytes());
    return hit == std::string::npos ? kNotFound : static_cast<TextPos>(hit + 1);
}

template <class Encoding>
Text<Encoding> midText(const Text<Encoding>& text, TextPos start, TextPos count) {
    const TextPos length = textLength(text);
    if (start < 1 || start > length || count <= 0) return Text<Encoding>();
    return Text<Encoding>(
        text.bytes().substr(static_cast<std::size_t>(start - 1),
                            static_cast<std::size_t>(std::min(count, length - start + 1))));
}

template <class Encoding>
Text<Encoding> replaceAll(const Text<Encoding>& text, const Text<Encoding>& pattern,
                          const Text<Encoding>& replacement) {
    if (text.empty() || pattern.empty()) return text;
    const std::string& bytes = text.bytes();
    std::string out;
    out.reserve(bytes.size());
    std::size_t copiedUpTo = 0;  // bytes before this are in out already
    // After a match the scan goes on right behind it, as at a character start.
    for (std::size_t hit = findAtCharacterStart<Encoding>(bytes, 0, pattern.bytes());
         hit != std::string::npos;
         hit = findAtCharacterStart<Encoding>(bytes, copiedUpTo, pattern.bytes())) {
        out.append(bytes, copiedUpTo, hit - copiedUpTo).append(replacement.bytes());
        copiedUpTo = hit + pattern.size();
    }
    // Whatever is left, a character cut off at the very end included, is kept as it is.
    out.append(bytes, copiedUpTo, std::string::npos);
    return Text<Encoding>(std::move(out));
}

template <class Encoding>
Text<Encoding> textBetween(const Text<Encoding>& text, const Text<Encoding>& start,
                           const Text<Encoding>& end) {
    const TextPos length = textLength(text);
    const TextPos a = findText(text, start);
    const Text<Encoding> rest = midText(text, a + textLength(start), length);
    const TextPos b = findText(rest, end);
    return midText(rest, 1, b - 1);
}

template <class Encoding>
std::size_t wholeCharactersWithin(const std::string& text, std::size_t most) {
    std::size_t end = 0;
    while (end < text.size()) {
        const std::size_t length = CharacterRule<Encoding>::lengthAt(text, end);
        if (length > most - end) break;
        end += length;
    }
    return end;
}

#define COUPONPASTE_TEXT_PRIMITIVES(Encoding)                                         \
    template TextPos findText(const Text<Encoding>&, const Text<Encoding>&);          \
    template Text<Encoding> midText(const Text<Encoding>&, TextPos, TextPos);         \
    template Text<Encoding> replaceAll(const Text<Encoding>&, const Text<Encoding>&,  \
                                       const Text<Encoding>&);                        \
    template Text<Encoding> textBetween(const Text<Encoding>&, const Text<Encoding>&, \
                                        const Text<Encoding>&);                       \
    template std::size_t wholeCharactersWithin<Encoding>(const std::string&, std::size_t);
COUPONPASTE_TEXT_PRIMITIVES(Gbk)
COUPONPASTE_TEXT_PRIMITIVES(Utf8)
#undef COUPONPASTE_TEXT_PRIMITIVES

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
