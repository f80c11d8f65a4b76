// The operations the composer and the link rules are built from, on texts of either encoding
// (core/text/encodings.h). Positions are 1-based and -1 means "not found"; lengths count bytes. The
// searches follow the characters of the texts' encoding.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>

#include "core/text/encodings.h"

namespace cp {

using TextPos = std::ptrdiff_t;

inline constexpr TextPos kNotFound = -1;

template <class Encoding>
TextPos textLength(const Text<Encoding>& text) {
    return static_cast<TextPos>(text.size());
}

template <class Encoding>
bool isEmpty(const Text<Encoding>& text) {
    return text.empty();
}

// The encoding of a text, or of one of the fixed texts.
template <class Part>
struct EncodingOf;
template <class Encoding>
struct EncodingOf<Text<Encoding>> {
    using type = Encoding;
};
template <class Encoding>
struct EncodingOf<Literal<Encoding>> {
    using type = Encoding;
};

// The encoding that all the parts are in; nothing to join parts of two encodings with.
template <class First, class... Rest>
using SharedEncoding = std::enable_if_t<
    (std::is_same_v<typename EncodingOf<Rest>::type, typename EncodingOf<First>::type> && ...),
    typename EncodingOf<First>::type>;

// The parts joined in order: texts and fixed texts of one encoding.
template <class First, class... Rest>
Text<SharedEncoding<First, Rest...>> concatText(const First& first, const Rest&... rest) {
    Text<SharedEncoding<First, Rest...>> out;
    out.reserve(first.size() + (rest.size() + ... + 0));
    out += first;
    ((out += rest), ...);
    return out;
}

// First match at a character start; a match never begins inside a character (on the
// trail byte of a two-byte GBK character, on a continuation byte of a UTF-8 one). A
// character cut off by the end of the text (a lone GBK lead byte, a UTF-8 lead byte with
// fewer bytes after it than it announces) is a character up to the end. An empty pattern
// is found at 1 in any non-empty text.
template <class Encoding>
TextPos findText(const Text<Encoding>& text, const Text<Encoding>& pattern);

// Plain byte slice: may cut a two-byte character in half.
template <class Encoding>
Text<Encoding> midText(const Text<Encoding>& text, TextPos start, TextPos count);

// Every non-overlapping match at a character start, left to right. No input byte is
// lost, not even a character cut off at the very end.
template <class Encoding>
Text<Encoding> replaceAll(const Text<Encoding>& text, const Text<Encoding>& pattern,
                          const Text<Encoding>& replacement);

// The bytes after the first start marker up to the next end marker. A missing start
// marker is not special-cased (the copy then begins at byte textLength(start) - 1),
// and a missing end marker gives the empty text; the link rules rely on both.
template <class Encoding>
Text<Encoding> textBetween(const Text<Encoding>& text, const Text<Encoding>& start,
                           const Text<Encoding>& end);

// How many of the text's first bytes, at most `most`, hold whole characters: where a text is cut
// to a size, no character is cut in half. A character cut off by the end of the text counts as
// whole, as in the searches.
template <class Encoding>
std::size_t wholeCharactersWithin(const std::string& text, std::size_t most);

// Whether prefix stands in text at `at`, the start unless told: bytes or characters alike
// (std::string, std::u32string, their views, or a literal for the prefix).
template <class String, class Prefix>
bool startsWith(const String& text, const Prefix& prefix, std::size_t at = 0) {
    using View = std::basic_string_view<typename String::value_type>;
    const View whole(text);
    const View part(prefix);
    return at <= whole.size() && whole.substr(at, part.size()) == part;
}

// text onto the end of out with every occurrence of pattern replaced as plain bytes, ignoring
// character starts: for markup, where a reader sees bytes, not characters. A large text goes
// into a larger one without a copy of its own on the way.
void appendReplacingBytes(std::string& out, const std::string& text, const std::string& pattern,
                          const std::string& replacement);

}  // namespace cp
