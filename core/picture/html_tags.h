// HTML's start tags as a page's <img> elements are read from them: each tag's name and the raw
// values of the attributes that name, size and describe a picture, what <script>, <style> and
// the like hold passed over; and the character references an attribute's value writes.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "core/text/ascii.h"

namespace cp {

// The attributes in which lazy pages keep a picture's address, in the order they are looked at.
inline constexpr const char* kLazySrcAttributes[] = {
    "data-src",      "data-original",  "data-lazy-src", "data-lazy", "data-ks-lazyload",
    "data-lazyload", "data-actualsrc", "data-echo",     "data-url",  "data-original-src",
};

inline constexpr std::size_t kLazyAttributes =
    sizeof kLazySrcAttributes / sizeof *kLazySrcAttributes;

// What a start tag holds that matters here: its name in lower case (cut at a length no element
// of interest has) and the raw values of the attributes that name, size and describe a picture,
// each the first of its name as in a browser.
struct StartTag {
    std::string name;
    std::optional<std::string_view> src, width, height, style, alt, srcset, lazySrcset;
    std::array<std::optional<std::string_view>, kLazyAttributes> lazy;
    std::size_t end = 0;  // past its ">", or the text's end
};

// The tag whose "<" is at `at`, a letter after it.
StartTag readStartTag(std::string_view text, std::size_t at);

// Elements whose content is text, not markup: an <img> inside them is no picture.
bool holdsRawText(const std::string& name);

// Where the end tag of a raw text element begins, or the text's end.
std::size_t rawTextEnd(std::string_view text, std::size_t at, const std::string& name);

// Each <img> start tag of the text, in order, to `take`, at most `most` of them.
template <class Take>
void eachImage(std::string_view text, std::size_t most, Take take) {
    constexpr std::size_t kNone = std::string_view::npos;
    std::size_t at = 0;
    for (std::size_t images = 0; images < most;) {
        at = text.find('<', at);
        if (at == kNone) break;
        const char next = at + 1 < text.size() ? text[at + 1] : '\0';
        if (holdsAsciiWordAt(text, at, "<!--")) {
            // "-->" from the comment's own dashes on, so that <!--> and <!---> close at once.
            const std::size_t close = text.find("-->", at + 2);
            at = close == kNone ? text.size() : close + 3;
        } else if (next == '!' || next == '?' || next == '/') {
            const std::size_t close = text.find('>', at + 1);
            at = close == kNone ? text.size() : close + 1;
        } else if (!isAsciiLetter(next)) {
            ++at;
        } else {
            const StartTag tag = readStartTag(text, at);
            at = tag.end;
            if (tag.name == "img") {
                take(tag);
                ++images;
            }
            if (holdsRawText(tag.name)) at = rawTextEnd(text, at, tag.name);
        }
    }
}

// The value with its character references decoded ("&amp;", "&#38;", "&#x26;"), as a browser
// reads an attribute's value: the named ones a browser writes and a page's author would, the old
// four without their ";" too where no query goes on after them.
std::string decodedValue(std::string_view value);

// Whether c is a digit of a numeric reference: a hex digit in either case where hex.
bool isReferenceDigit(char c, bool hex);

// The character of "&#NN;" or "&#xNN;" whose digits are `digits` (hex digits where hex);
// U+FFFD where they name none: zero, a surrogate, or beyond U+10FFFF.
char32_t numberedCharacter(std::string_view digits, bool hex);

}  // namespace cp
