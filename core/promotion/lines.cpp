/*
 * Judges what one line of a promotion text says on its own. holdsPassCode scans runs of ASCII
 * letters and digits for an eleven-character code framed by matching symbols, while isSeparator
 * and isBlank classify rule lines and empty lines. insideLenticular and isShortTag recognise text
 * wrapped in a single lenticular pair. labelAlone strips colons and brackets and then checks the
 * remainder against the Vocabulary for a price label, a link label or a platform tag.
 */
#include "core/promotion/lines.h"

#include <algorithm>

namespace cp::promotion {
namespace {

// A line that is only 【…】 with no more than this in it is a tag (【包邮】), not a title.
constexpr std::size_t kLongestTag = 4;
constexpr std::size_t kPassCodeLength = 11;

bool isPassCodeSymbol(char32_t c) {
    // Any character above ASCII space that is not a space, letter or digit can frame a code, such
    // as '$' or a bracket.
    return c > U' ' && !isSpace(c) && !isLetter(c) && !isDigit(c);
}

bool enclosesPassCode(char32_t before, char32_t after) {
    // Either the same symbol appears on both sides, or the ASCII pair ( ), or the pair
    // 0xFF08/0xFF09.
    return isPassCodeSymbol(before) && (before == after || (before == U'(' && after == U')') ||
                                        (before == 0xFF08 && after == 0xFF09));
}

}  // namespace

bool holdsPassCode(const std::u32string& line) {
    for (std::size_t from = 0; from < line.size();) {
        if (!isDigit(line[from]) && !isAsciiLetter(line[from])) {
            ++from;
            continue;
        }
        std::size_t to = from;
        bool letter = false;
        // The whole run is consumed, so a twelve-character run is never matched on its last eleven
        // characters.
        while (to < line.size() && (isDigit(line[to]) || isAsciiLetter(line[to]))) {
            letter = letter || isAsciiLetter(line[to]);
            ++to;
        }
        // from > 0 and to < size guarantee a neighbour on each side; "$AB12345678C$" matches with
        // a run of 1 to 12.
        if (to - from == kPassCodeLength && letter && from > 0 && to < line.size() &&
            enclosesPassCode(line[from - 1], line[to])) {
            return true;
        }
        from = to;
    }
    return false;
}

bool isSeparator(const std::u32string& line) {
    std::size_t rules = 0;
    for (char32_t c : line) {
        if (isRuleCharacter(c)) {
            ++rules;
        } else if (!isSpace(c)) {
            return false;
        }
    }
    // An empty line, or "- -" with two rule characters, is no separator.
    return rules >= 3;
}

bool isBlank(const std::u32string& line) {
    // An empty line counts as blank, because all_of is true on an empty range.
    return std::all_of(line.begin(), line.end(), isSpace);
}

std::optional<std::u32string_view> insideLenticular(std::u32string_view text) {
    if (text.size() < 2 || text.front() != kLenticularOpen || text.back() != kLenticularClose) {
        return std::nullopt;
    }
    const std::u32string_view inside = text.substr(1, text.size() - 2);
    // A bracket inside rejects the text, so 【a】【b】 is not taken as one tag.
    if (inside.find(kLenticularOpen) != std::u32string_view::npos ||
        inside.find(kLenticularClose) != std::u32string_view::npos) {
        return std::nullopt;
    }
    return inside;
}

bool isShortTag(std::u32string_view text) {
    const auto inside = insideLenticular(text);
    // 【】, whose inside is empty, also counts as a short tag.
    return inside && inside->size() <= kLongestTag;
}

bool isPlatformTag(std::u32string_view word, const Vocabulary& words) {
    return std::find(words.platformTags.begin(), words.platformTags.end(), word) !=
           words.platformTags.end();
}

LabelAlone labelAlone(const std::u32string& rest, const Vocabulary& words) {
    std::u32string_view label = trimmed(rest);
    // Colons, ASCII or 0xFF1A, are removed before the brackets, so 【下单链接】： reduces to its inside.
    while (!label.empty() && (label.back() == U':' || label.back() == 0xFF1A)) {
        label.remove_suffix(1);
    }
    if (auto inside = insideLenticular(label)) label = *inside;
    // Any label rejected here yields a default LabelAlone, with only false and neither a price nor
    // a link label.
    if (label.empty() || label.size() > kLongestLabel ||
        std::any_of(label.begin(), label.end(),
                    [](char32_t c) { return isSpace(c) || isDigit(c); })) {
        return {};
    }
    LabelAlone alone;
    alone.price = priceLabelIn(std::u32string(label), words);
    alone.link = linkLabelIn(std::u32string(label), words);
    // only holds when the label names a price field or a link, or is a platform tag.
    alone.only = alone.price || alone.link != LinkLabel::none || isPlatformTag(label, words);
    return alone;
}

}  // namespace cp::promotion
