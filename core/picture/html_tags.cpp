/*
 * Reads HTML start tags the way a browser's tokenizer would, as far as finding pictures needs.
 * readStartTag walks one tag from its "<", lowering its name and handing each attribute to
 * keepAttribute, which keeps the first value of each picture attribute as a view into the scanned
 * text. That text must therefore outlive the StartTag. decodedValue later turns such a raw value
 * into text, expanding references through numericReference and namedReference. holdsRawText and
 * rawTextEnd let a caller jump over what script-like elements hold.
 */
#include "core/picture/html_tags.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "core/text/encodings.h"

namespace cp {
namespace {

using std::string_view;
constexpr std::size_t kNone = string_view::npos;

// A character reference at `at` ("&#38;", "&#x26;", "&amp;"): its character and its length, or a
// length of 0 where none begins there.
struct Reference {
    std::string character;
    std::size_t length = 0;
};

// The ";" after the digits may be left out, as browsers allow.
Reference numericReference(string_view text, std::size_t at) {
    // `at` is the "&" with "#" after it, so the digits start two or three bytes on. For "&#x26;"
    // at 0: hex, first 3, the digits end at 5, the ";" moves end to 6, giving "&" and length 6.
    const bool hex = at + 2 < text.size() && asciiLowered(text[at + 2]) == 'x';
    const std::size_t first = at + (hex ? 3 : 2);
    std::size_t end = first;
    while (end < text.size() && isReferenceDigit(text[end], hex)) ++end;
    // "&#;" or "&#x;" with no digits is no reference: length 0 makes decodedValue keep the "&" as
    // text.
    if (end == first) return {};
    std::string bytes;
    Utf8::append(bytes, numberedCharacter(text.substr(first, end - first), hex));
    if (end < text.size() && text[end] == ';') ++end;
    return {std::move(bytes), end - at};
}

// The named references a browser writes in an attribute, and those a page's author would.
Reference namedReference(string_view text, std::size_t at) {
    const std::pair<string_view, string_view> names[] = {
        {"amp", "&"}, {"lt", "<"}, {"gt", ">"}, {"quot", "\""}, {"apos", "'"}, {"nbsp", "\xC2\xA0"},
    };
    for (const auto& [name, character] : names) {
        // at + 1 never passes the text's size, because decodedValue only calls this with `at`
        // before the end, so compare is in range.
        if (text.compare(at + 1, name.size(), name) != 0) continue;
        const std::size_t end = at + 1 + name.size();
        if (end < text.size() && text[end] == ';') return {std::string(character), end + 1 - at};
        // Without its ";" only the old four, and not before what would continue a query.
        const bool continues = end < text.size() && (isAsciiLetter(text[end]) ||
                                                     isAsciiDigit(text[end]) || text[end] == '=');
        if (name != "apos" && name != "nbsp" && !continues) {
            return {std::string(character), end - at};
        }
    }
    return {};
}

// A name grows to at most 17 characters, one more than this. That is longer than "img" or any raw
// text element's name, so a longer name cut short can never match one of them.
constexpr std::size_t kLongestNameKept = 16;

void keepAttribute(StartTag& tag, string_view name, string_view value) {
    const std::pair<string_view, std::optional<string_view>*> kept[] = {
        {"src", &tag.src},
        {"width", &tag.width},
        {"height", &tag.height},
        {"style", &tag.style},
        {"alt", &tag.alt},
        {"srcset", &tag.srcset},
        {"data-srcset", &tag.lazySrcset}};
    for (const auto& [wanted, slot] : kept) {
        // Only an empty slot is filled, so a second src or width is ignored. An attribute written
        // without "=" still fills its slot, with an empty value.
        if (!*slot && isAsciiWord(name, wanted)) *slot = value;
    }
    for (std::size_t i = 0; i < kLazyAttributes; ++i) {
        if (!tag.lazy[i] && isAsciiWord(name, kLazySrcAttributes[i])) tag.lazy[i] = value;
    }
}

}  // namespace

bool isReferenceDigit(char c, bool hex) {
    return hex ? asciiHexValue(c) >= 0 : isAsciiDigit(c);
}

char32_t numberedCharacter(string_view digits, bool hex) {
    std::uint32_t value = 0;
    for (const char c : digits) {
        const auto digit = static_cast<std::uint32_t>(asciiHexValue(c));
        // Clamping at 0x110000 on each digit keeps value * 16 + 15 inside 32 bits for any number
        // of digits. "&#99999999999;" ends at 0x110000 and becomes U+FFFD. asciiHexValue gives
        // decimal digits their values too.
        value = std::min<std::uint32_t>(value * (hex ? 16 : 10) + digit, 0x110000);
    }
    const bool named = value != 0 && value < 0x110000 && (value < 0xD800 || value > 0xDFFF);
    return named ? value : Utf8::kReplacement;
}

std::string decodedValue(string_view value) {
    std::string out;
    out.reserve(value.size());
    for (std::size_t at = 0; at < value.size();) {
        const std::size_t amp = std::min(value.find('&', at), value.size());
        out.append(value.substr(at, amp - at));
        if (amp == value.size()) break;
        const Reference reference = amp + 1 < value.size() && value[amp + 1] == '#'
                                        ? numericReference(value, amp)
                                        : namedReference(value, amp);
        // An unknown "&name;" keeps its "&", and scanning resumes right after it: "a&b&amp;c"
        // becomes "a&b&c".
        if (reference.length == 0) {
            out += '&';
            at = amp + 1;
        } else {
            out += reference.character;
            at = amp + reference.length;
        }
    }
    return out;
}

// The tag whose "<" is at `at`, a letter after it.
StartTag readStartTag(string_view text, std::size_t at) {
    StartTag tag;
    std::size_t pos = at + 1;
    for (; pos < text.size() && !isAsciiSpace(text[pos]) && text[pos] != '/' && text[pos] != '>';
         ++pos) {
        // The name ends at white space, "/" or ">", so "<img/src=x>" reads as "img".
        if (tag.name.size() <= kLongestNameKept) tag.name += asciiLowered(text[pos]);
    }
    while (pos < text.size()) {
        while (pos < text.size() && (isAsciiSpace(text[pos]) || text[pos] == '/')) ++pos;
        if (pos >= text.size()) break;
        if (text[pos] == '>') {
            ++pos;
            break;
        }
        const std::size_t nameBegin = pos++;  // a name may begin with "="
        while (pos < text.size() && !isAsciiSpace(text[pos]) && text[pos] != '/' &&
               text[pos] != '>' && text[pos] != '=') {
            ++pos;
        }
        const string_view name = text.substr(nameBegin, pos - nameBegin);
        pos = skipAsciiSpaces(text, pos);
        string_view value;
        if (pos < text.size() && text[pos] == '=') {
            pos = skipAsciiSpaces(text, pos + 1);
            // A quoted value runs to the same quote mark, so a ">" inside it does not end the tag.
            // Where the quote never closes, the value takes the rest of the text, and the tag ends
            // at the text's end.
            if (pos < text.size() && (text[pos] == '"' || text[pos] == '\'')) {
                const std::size_t close = std::min(text.find(text[pos], pos + 1), text.size());
                value = text.substr(pos + 1, close - pos - 1);
                pos = std::min(close + 1, text.size());
            } else {
                // An unquoted value may hold "/" and quotes; only white space or ">" ends it, so
                // src=/a/b.png is read whole.
                const std::size_t begin = pos;
                while (pos < text.size() && !isAsciiSpace(text[pos]) && text[pos] != '>') ++pos;
                value = text.substr(begin, pos - begin);
            }
        }
        keepAttribute(tag, name, value);
    }
    tag.end = pos;
    return tag;
}

// Elements whose content is text, not markup: an <img> inside them is no picture.
bool holdsRawText(const std::string& name) {
    for (const char* raw :
         {"script", "style", "textarea", "title", "xmp", "iframe", "noembed", "noframes"}) {
        if (name == raw) return true;
    }
    return false;
}

// Where the end tag of a raw text element begins, or the text's end.
std::size_t rawTextEnd(string_view text, std::size_t at, const std::string& name) {
    // Each "</" is tried in turn. The first one that names the element and is followed by the end,
    // white space, "/" or ">" closes it, so "</scripts" does not end a <script>.
    for (at = text.find("</", at); at != kNone; at = text.find("</", at + 2)) {
        const std::size_t after = at + 2 + name.size();
        if (holdsAsciiWordAt(text, at + 2, name) &&
            (after == text.size() || isAsciiSpace(text[after]) || text[after] == '/' ||
             text[after] == '>')) {
            // This is the "<" of the end tag, so the caller's loop passes it over as a "</" tag.
            return at;
        }
    }
    return text.size();
}

}  // namespace cp
