#include "core/picture/html_format_block.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "core/text/ascii.h"

namespace cp {
namespace {

using std::string_view;
constexpr std::size_t kNone = string_view::npos;

// Where the HTML lies, and the page it was copied from, as the description's lines say
// ("Name:value", each on a line of its own, up to the first line that is no such line, or the
// first "<").
struct Description {
    std::size_t end = 0;
    std::optional<std::uint64_t> startHtml, endHtml, startFragment, endFragment;
    string_view sourceUrl;
};

// An offset: digits, white space around them allowed; nothing for -1 or anything else.
std::optional<std::uint64_t> offsetIn(string_view value) {
    value = asciiTrimmed(value);
    const Digits digits = digitsAt(value, 0);
    if (digits.end == 0 || digits.end != value.size()) return std::nullopt;
    return digits.value;
}

Description readDescription(string_view block) {
    Description d;
    std::size_t at = 0;
    while (at < block.size() && block[at] != '<') {
        const std::size_t lineEnd = std::min(block.find_first_of("\r\n", at), block.size());
        const string_view line = block.substr(at, lineEnd - at);
        const std::size_t colon = line.find(':');
        if (colon == kNone || colon == 0 ||
            !std::all_of(line.begin(), line.begin() + colon, isAsciiLetter)) {
            break;
        }
        const string_view name = line.substr(0, colon);
        const std::optional<std::uint64_t> value = offsetIn(line.substr(colon + 1));
        if (isAsciiWord(name, "starthtml")) d.startHtml = value;
        if (isAsciiWord(name, "endhtml")) d.endHtml = value;
        if (isAsciiWord(name, "startfragment")) d.startFragment = value;
        if (isAsciiWord(name, "endfragment")) d.endFragment = value;
        if (isAsciiWord(name, "sourceurl")) d.sourceUrl = asciiTrimmed(line.substr(colon + 1));
        at = lineEnd;
        if (at < block.size() && block[at] == '\r') ++at;
        if (at < block.size() && block[at] == '\n') ++at;
        d.end = at;
    }
    return d;
}

struct Span {
    std::size_t begin = 0;
    std::size_t end = 0;
};

// The span between two offsets when they lie in order between the description and the end.
std::optional<Span> spanBetween(const Description& d, std::optional<std::uint64_t> begin,
                                std::optional<std::uint64_t> end, std::size_t blockSize) {
    if (!begin || !end || *begin < d.end || *begin > *end || *end > blockSize) return std::nullopt;
    return Span{static_cast<std::size_t>(*begin), static_cast<std::size_t>(*end)};
}

// Past the comment <!--word-->, white space inside it allowed, when one begins at `at`.
std::optional<std::size_t> markerEnd(string_view text, std::size_t at, string_view word) {
    if (!holdsAsciiWordAt(text, at, "<!--")) return std::nullopt;
    at = skipAsciiSpaces(text, at + 4);
    if (!holdsAsciiWordAt(text, at, word)) return std::nullopt;
    at = skipAsciiSpaces(text, at + word.size());
    if (!holdsAsciiWordAt(text, at, "-->")) return std::nullopt;
    return at + 3;
}

// From the first start comment after the description to the last end comment after it.
std::optional<Span> markedFragment(string_view block, const Description& d) {
    std::optional<std::size_t> begin;
    std::optional<std::size_t> end;
    for (std::size_t at = block.find("<!--", d.end); at != kNone; at = block.find("<!--", at + 4)) {
        if (!begin) {
            begin = markerEnd(block, at, "startfragment");
        } else if (markerEnd(block, at, "endfragment")) {
            end = at;
        }
    }
    if (!begin || !end) return std::nullopt;
    return Span{*begin, *end};
}

}  // namespace

HtmlPage htmlPageOf(string_view block) {
    const Description d = readDescription(block);
    const Span html =
        spanBetween(d, d.startHtml, d.endHtml, block.size()).value_or(Span{d.end, block.size()});
    const Span fragment = markedFragment(block, d).value_or(
        spanBetween(d, d.startFragment, d.endFragment, block.size()).value_or(html));
    HtmlPage page;
    page.fragment = block.substr(fragment.begin, fragment.end - fragment.begin);
    if (!d.sourceUrl.empty()) page.address = webAddressOf(d.sourceUrl);
    return page;
}

string_view htmlBlockText(const ByteReader& block) {
    const auto* bytes = reinterpret_cast<const char*>(block.data());
    const void* zero = block.size() != 0 ? std::memchr(bytes, 0, block.size()) : nullptr;
    return string_view(bytes, zero
                                  ? static_cast<std::size_t>(static_cast<const char*>(zero) - bytes)
                                  : block.size());
}

}  // namespace cp
