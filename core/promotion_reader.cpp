#include "core/promotion_reader.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "core/literals.h"
#include "core/promotion_links.h"
#include "core/promotion_prices.h"
#include "core/promotion_text.h"

namespace cp {
namespace {

using namespace promotion;

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// The most characters of a label that stands alone on its line: 优惠券下单链接.
constexpr std::size_t kLongestLabel = 8;
// A line that is only 【…】 with no more than this in it is a tag (【包邮】), not a title.
constexpr std::size_t kLongestTag = 4;
constexpr std::size_t kPassCodeLength = 11;
// Trimmed off both ends of a title: what joined it to the parts taken out of its line.
constexpr std::u32string_view kTitleEdges = U",\uFF0C\u3001;\uFF1B:\uFF1A|\u3002";

// One line of the text as given, and what the reader found in it.
struct ReadLine {
    std::string given;
    // Normalised, with its links and their labels blanked out.
    std::u32string rest;
    std::vector<FoundLink> links;
    std::vector<LabelledPrice> prices;
    bool blank = false;
    bool passCode = false;
    bool instruction = false;
    bool separator = false;
    // Holds only a label (【下单链接】, 领券：) or a platform tag (【淘宝】).
    bool labelOnly = false;
    std::optional<PriceField> priceLabel;
    LinkLabel linkLabel = LinkLabel::none;
};

// [from, to) of each line of a text; a zero byte ends a line too, since no box holds one.
template <class Text>
std::vector<std::pair<std::size_t, std::size_t>> lineSpans(const Text& text) {
    std::vector<std::pair<std::size_t, std::size_t>> spans;
    std::size_t from = 0;
    for (std::size_t at = 0; at <= text.size(); ++at) {
        if (at < text.size() && text[at] != '\r' && text[at] != '\n' && text[at] != 0) continue;
        spans.emplace_back(from, at);
        if (at + 1 < text.size() && text[at] == '\r' && text[at + 1] == '\n') ++at;
        from = at + 1;
    }
    return spans;
}

bool isPassCodeSymbol(char32_t c) {
    return c > U' ' && !isSpace(c) && !isLetter(c) && !isDigit(c);
}

bool enclosesPassCode(char32_t before, char32_t after) {
    return isPassCodeSymbol(before) && (before == after || (before == U'(' && after == U')') ||
                                        (before == 0xFF08 && after == 0xFF09));
}

// The app's pass code: eleven letters and digits, a letter among them, between two equal
// symbols ($DYHU1oAqId8$, ￥AbCd1234xyZ￥) or in brackets ((K8cG1ozqs5N)/).
bool holdsPassCode(const std::u32string& line) {
    for (std::size_t from = 0; from < line.size();) {
        if (!isDigit(line[from]) && !isAsciiLetter(line[from])) {
            ++from;
            continue;
        }
        std::size_t to = from;
        bool letter = false;
        while (to < line.size() && (isDigit(line[to]) || isAsciiLetter(line[to]))) {
            letter = letter || isAsciiLetter(line[to]);
            ++to;
        }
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
    return rules >= 3;
}

std::u32string trimmed(const std::u32string& text, std::u32string_view edges = {}) {
    const auto isEdge = [edges](char32_t c) {
        return isSpace(c) || edges.find(c) != std::u32string_view::npos;
    };
    std::size_t from = 0;
    std::size_t to = text.size();
    while (from < to && isEdge(text[from])) ++from;
    while (to > from && isEdge(text[to - 1])) --to;
    return text.substr(from, to - from);
}

// The inside of a text that is 【…】 and nothing else, or nothing.
std::optional<std::u32string> insideLenticular(const std::u32string& text) {
    if (text.size() < 2 || text.front() != kLenticularOpen || text.back() != kLenticularClose) {
        return std::nullopt;
    }
    std::u32string inside = text.substr(1, text.size() - 2);
    if (inside.find(kLenticularOpen) != std::u32string::npos ||
        inside.find(kLenticularClose) != std::u32string::npos) {
        return std::nullopt;
    }
    return inside;
}

// 【包邮】, 【价格】: a tag that says something of the item, never its title.
bool isShortTag(const std::u32string& text) {
    const auto inside = insideLenticular(text);
    return inside && inside->size() <= kLongestTag;
}

bool isPlatformTag(const std::u32string& word, const Vocabulary& words) {
    return std::find(words.platformTags.begin(), words.platformTags.end(), word) !=
           words.platformTags.end();
}

void readLabelOnly(ReadLine& line, const Vocabulary& words) {
    std::u32string label = trimmed(line.rest);
    while (!label.empty() && (label.back() == U':' || label.back() == 0xFF1A)) label.pop_back();
    if (auto inside = insideLenticular(label)) label = *inside;
    if (label.empty() || label.size() > kLongestLabel ||
        std::any_of(label.begin(), label.end(),
                    [](char32_t c) { return isSpace(c) || isDigit(c); })) {
        return;
    }
    line.priceLabel = priceLabelIn(label, words);
    line.linkLabel = linkLabelIn(label, words);
    line.labelOnly =
        line.priceLabel || line.linkLabel != LinkLabel::none || isPlatformTag(label, words);
}

void blankOut(std::u32string& text, std::size_t from, std::size_t to) {
    std::fill(text.begin() + from, text.begin() + to, U' ');
}

// One line: given, its bytes; characters, the same decoded; plain, the same normalised.
ReadLine readLine(std::string given, const std::u32string& characters, std::u32string plain,
                  std::optional<PriceField> carriedPrice, LinkLabel carriedLink,
                  const Vocabulary& words) {
    ReadLine line;
    line.given = std::move(given);
    line.rest = std::move(plain);
    line.blank = trimmed(line.rest).empty();
    for (const LinkOnLine& link : linksOnLine(characters, line.rest, carriedLink, words)) {
        line.links.push_back({encoded(characters, link.from, link.to), link.label});
        blankOut(line.rest, link.labelFrom, link.to);
    }
    line.prices = labelledPrices(line.rest, carriedPrice, words);
    line.passCode = holdsPassCode(line.rest);
    line.instruction = holdsWord(line.rest, words.instructions);
    line.separator = isSeparator(line.rest);
    if (line.links.empty() && line.prices.empty()) readLabelOnly(line, words);
    return line;
}

std::vector<ReadLine> readLines(const std::string& text, const Vocabulary& words) {
    const std::string body(text.compare(0, kByteOrderMark.size(), kByteOrderMark) == 0
                               ? text.substr(kByteOrderMark.size())
                               : text);
    const std::u32string characters = decoded(body);
    const std::u32string plain = normalised(characters);
    // A byte that is no UTF-8 is a character of its own, so both give the same lines.
    const auto byteSpans = lineSpans(body);
    const auto characterSpans = lineSpans(characters);

    std::vector<ReadLine> lines;
    std::optional<PriceField> carriedPrice;
    LinkLabel carriedLink = LinkLabel::none;
    for (std::size_t i = 0; i < byteSpans.size(); ++i) {
        const auto [byteFrom, byteTo] = byteSpans[i];
        const auto [from, to] = characterSpans[i];
        lines.push_back(readLine(body.substr(byteFrom, byteTo - byteFrom),
                                 characters.substr(from, to - from), plain.substr(from, to - from),
                                 carriedPrice, carriedLink, words));
        const ReadLine& line = lines.back();
        if (line.blank) continue;
        carriedPrice = line.labelOnly ? line.priceLabel : std::nullopt;
        carriedLink = line.labelOnly ? line.linkLabel : LinkLabel::none;
    }
    return lines;
}

bool holdsItem(const std::vector<ReadLine>& lines) {
    return std::any_of(lines.begin(), lines.end(), [](const ReadLine& line) {
        return line.passCode || !line.prices.empty() ||
               std::any_of(line.links.begin(), line.links.end(),
                           [](const FoundLink& link) { return isMarketplaceLink(link.text); });
    });
}

// What the form keeps of the text, and which lines went into it.
struct Filling {
    PromotionReading reading;
    std::vector<bool> priceUsed;
    std::vector<bool> linkUsed;
    std::optional<std::size_t> titleLine;
};

void fillPrice(const std::vector<ReadLine>& lines, PriceField field, const char* fieldName,
               Utf8Text& box, Filling& filling) {
    std::vector<std::string> amounts;
    std::vector<std::size_t> from;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        for (const LabelledPrice& price : lines[i].prices) {
            if (price.field != field) continue;
            const std::string number = encoded(lines[i].rest, price.numberFrom, price.numberTo);
            from.push_back(i);
            if (std::none_of(amounts.begin(), amounts.end(),
                             [&](const std::string& a) { return sameAmount(a, number); })) {
                amounts.push_back(number);
            }
        }
    }
    if (amounts.size() == 1) {
        box = Utf8Text(amounts.front());
        for (std::size_t i : from) filling.priceUsed[i] = true;
    } else if (amounts.size() > 1) {
        filling.reading.doubts.push_back(
            Utf8Text(doubtAbout(severalOf(amounts.size(), fieldName), amounts,
                                literal::utf8::kDoubtNotFilled.bytes())));
    }
}

void fillLinkBoxes(const std::vector<ReadLine>& lines, Filling& filling) {
    std::vector<FoundLink> links;
    std::vector<std::size_t> lineOf;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        for (const FoundLink& link : lines[i].links) {
            links.push_back(link);
            lineOf.push_back(i);
        }
    }
    LinkFill fill = fillLinks(links);
    ComposerInput<Utf8>& fields = filling.reading.fields;
    fields.couponLink = Utf8Text(std::move(fill.couponLink));
    fields.orderLink = Utf8Text(std::move(fill.orderLink));
    fields.comboLink = Utf8Text(std::move(fill.comboLink));
    for (std::size_t k = 0; k < links.size(); ++k) {
        if (fill.used[k]) filling.linkUsed[lineOf[k]] = true;
    }
    for (std::string& doubt : fill.doubts) {
        filling.reading.doubts.push_back(Utf8Text(std::move(doubt)));
    }
}

// What of a line could be its title: the line without its links and their labels, its
// prices with their labels and markers, and its platform tags.
std::u32string titleRest(const ReadLine& line, const Vocabulary& words) {
    std::u32string rest = line.rest;
    for (const LabelledPrice& price : line.prices) blankOut(rest, price.from, price.to);
    for (const std::u32string& tag : words.platformTags) {
        const std::u32string bracketed = kLenticularOpen + tag + kLenticularClose;
        for (std::size_t at = rest.find(bracketed); at != std::u32string::npos;
             at = rest.find(bracketed, at)) {
            blankOut(rest, at, at + bracketed.size());
        }
    }
    return rest;
}

// A title as the form shows it: one space for each run of spaces, nothing joining it to what
// was taken out, and no spam-filter digit before a 【.
std::u32string tidiedTitle(const std::u32string& text) {
    std::u32string title;
    for (char32_t c : trimmed(text, kTitleEdges)) {
        if (!isSpace(c)) {
            title += c;
        } else if (title.empty() || title.back() != U' ') {
            title += U' ';
        }
    }
    if (title.size() > 1 && isDigit(title[0]) && title[1] == kLenticularOpen) title.erase(0, 1);
    return title;
}

bool mayHoldTitle(const ReadLine& line) {
    return !line.blank && !line.passCode && !line.instruction && !line.separator && !line.labelOnly;
}

// 【券面额】 3 元, 月销：5000: a name and its number, not an item.
bool isLabelledValue(const std::u32string& title) {
    std::size_t nameEnd = std::u32string::npos;
    if (title.front() == kLenticularOpen) {
        nameEnd = title.find(kLenticularClose);
    } else {
        for (std::size_t at = 0; at < title.size() && at <= kLongestLabel; ++at) {
            if (isSpace(title[at])) break;
            if (title[at] == U':' || title[at] == 0xFF1A) nameEnd = at;
        }
    }
    if (nameEnd == std::u32string::npos) return false;
    const std::size_t value = skipSpaces(title, nameEnd + 1, title.size());
    return value < title.size() && isDigit(title[value]);
}

std::optional<std::u32string> titleInCornerBrackets(const std::vector<ReadLine>& lines,
                                                    std::size_t& line) {
    for (line = 0; line < lines.size(); ++line) {
        const std::u32string& rest = lines[line].rest;
        const std::size_t open = rest.find(kCornerOpen);
        const std::size_t close =
            open == std::u32string::npos ? open : rest.find(kCornerClose, open + 1);
        if (close == std::u32string::npos) continue;
        std::u32string title = tidiedTitle(rest.substr(open + 1, close - open - 1));
        if (holdsLetter(title, 0, title.size())) return title;
    }
    return std::nullopt;
}

std::optional<std::u32string> titleInLenticularLine(const std::vector<ReadLine>& lines,
                                                    const Vocabulary& words, std::size_t& line) {
    for (line = 0; line < lines.size(); ++line) {
        if (!mayHoldTitle(lines[line])) continue;
        const std::u32string whole = tidiedTitle(titleRest(lines[line], words));
        const auto inside = insideLenticular(whole);
        if (!inside || isShortTag(whole)) continue;
        std::u32string title = tidiedTitle(*inside);
        if (holdsLetter(title, 0, title.size())) return title;
    }
    return std::nullopt;
}

std::optional<std::u32string> firstLineLeftOver(const std::vector<ReadLine>& lines,
                                                const Vocabulary& words, std::size_t& line) {
    for (line = 0; line < lines.size(); ++line) {
        if (!mayHoldTitle(lines[line])) continue;
        std::u32string title = tidiedTitle(titleRest(lines[line], words));
        if (!holdsLetter(title, 0, title.size()) || isLabelledValue(title)) continue;
        // A price label left over stands before a number that is no price: 到手3罐.
        if (holdsWord(title, words.originalPriceLabels) ||
            holdsWord(title, words.couponPriceLabels)) {
            continue;
        }
        if (!isShortTag(title)) return title;
    }
    return std::nullopt;
}

void fillTitle(const std::vector<ReadLine>& lines, const Vocabulary& words, Filling& filling) {
    std::size_t line = 0;
    std::optional<std::u32string> title = titleInCornerBrackets(lines, line);
    if (!title) title = titleInLenticularLine(lines, words, line);
    if (!title) title = firstLineLeftOver(lines, words, line);
    if (!title) return;
    filling.reading.fields.title = Utf8Text(encoded(*title));
    filling.titleLine = line;
}

// Whether a line goes into the copy text: every line but those the fields took, the
// separators and the labels; the pass code's line always, whole.
bool goesIntoCopyText(const std::vector<ReadLine>& lines, std::size_t i, const Filling& filling,
                      const Vocabulary& words) {
    const ReadLine& line = lines[i];
    if (line.passCode) return true;
    if (line.separator || line.labelOnly || filling.linkUsed[i] || filling.titleLine == i) {
        return false;
    }
    // A line of prices that went into their boxes, and at most a tag: 【价格】原价249，券后199.
    const std::u32string left = tidiedTitle(titleRest(line, words));
    const bool onlyPrices =
        line.links.empty() && (!holdsLetter(left, 0, left.size()) || isShortTag(left));
    return !(filling.priceUsed[i] && onlyPrices);
}

// The lines in order, "\r\n" between them; a run of blank lines between two of them becomes
// one, and none stays at either end.
void fillCopyText(const std::vector<ReadLine>& lines, const Vocabulary& words, Filling& filling) {
    std::string copy;
    bool blankBefore = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].blank) {
            blankBefore = !copy.empty();
            continue;
        }
        if (!goesIntoCopyText(lines, i, filling, words)) continue;
        if (!copy.empty()) copy += blankBefore ? "\r\n\r\n" : "\r\n";
        copy += lines[i].given;
        blankBefore = false;
    }
    filling.reading.fields.copyText = Utf8Text(std::move(copy));
}

}  // namespace

std::optional<PromotionReading> readPromotionText(const Utf8Text& text) {
    const Vocabulary words;
    const std::vector<ReadLine> lines = readLines(text.bytes(), words);
    if (!holdsItem(lines)) return std::nullopt;

    Filling filling;
    filling.priceUsed.assign(lines.size(), false);
    filling.linkUsed.assign(lines.size(), false);
    ComposerInput<Utf8>& fields = filling.reading.fields;
    fillPrice(lines, PriceField::original, literal::utf8::kDoubtOriginalPrice.bytes(),
              fields.originalPrice, filling);
    fillPrice(lines, PriceField::coupon, literal::utf8::kDoubtCouponPrice.bytes(),
              fields.couponPrice, filling);
    fillLinkBoxes(lines, filling);
    fillTitle(lines, words, filling);
    fillCopyText(lines, words, filling);
    return std::move(filling.reading);
}

Utf8Text normalisedPromotionText(const Utf8Text& text) {
    return Utf8Text(encoded(normalised(decoded(text.bytes()))));
}

}  // namespace cp
