#include "core/promotion_prices.h"

#include <algorithm>
#include <string_view>

namespace cp::promotion {
namespace {

// Between a label and its number: the label's own brackets and colon, a money sign, and words
// such as 价 or 仅需 (core/literals.h); never more than a few of them.
constexpr std::u32string_view kFillerSigns = U":\uFF1A\u3010\u3011[]()\uFF08\uFF09\uFFE5$=\uFF1D";
constexpr std::size_t kMostFillers = 6;
// A number followed by one of these and a digit is a range, not a price.
constexpr std::u32string_view kRangeSigns = U"-~\uFF5E";
// Closing brackets after a price, which go with it: ❥跟我买【8.80】.
constexpr std::u32string_view kClosers = U"\u3011)\uFF09]";

bool isFiller(char32_t c, const Vocabulary& words) {
    return isSpace(c) || c == kMoneyBag || isOneOf(c, kFillerSigns) ||
           isOneOf(c, words.priceFillers);
}

std::size_t afterFillers(const std::u32string& line, std::size_t at, const Vocabulary& words) {
    for (std::size_t taken = 0;
         taken < kMostFillers && at < line.size() && isFiller(line[at], words); ++taken) {
        ++at;
    }
    return at;
}

bool digitsAt(const std::u32string& line, std::size_t at, std::size_t count) {
    if (at + count > line.size()) return false;
    return std::all_of(line.begin() + at, line.begin() + at + count, isDigit);
}

// The end of the number that begins with the digit at `at`: digits, groups of three after a
// comma, and a point with digits after it.
std::size_t numberEnd(const std::u32string& line, std::size_t at) {
    while (at < line.size() && isDigit(line[at])) ++at;
    while (at < line.size() && line[at] == U',' && digitsAt(line, at + 1, 3) &&
           !digitsAt(line, at + 4, 1)) {
        at += 4;
    }
    if (at + 1 < line.size() && line[at] == U'.' && isDigit(line[at + 1])) {
        ++at;
        while (at < line.size() && isDigit(line[at])) ++at;
    }
    return at;
}

// A count or a measure (a unit after it) or one end of a range is no price.
bool endsAsPrice(const std::u32string& line, std::size_t numberTo, const Vocabulary& words) {
    const std::size_t at = skipSpaces(line, numberTo, line.size());
    if (at == line.size()) return true;
    const char32_t c = line[at];
    if (isAsciiLetter(c)) return false;
    if (wordStartingAt(line, at, words.notUnits) > 0) return true;
    if (isOneOf(c, words.units)) return false;
    return !(isOneOf(c, kRangeSigns) && digitsAt(line, at + 1, 1));
}

// Where the price's part of the line ends: after the number, a 元 and closing brackets.
std::size_t priceEnd(const std::u32string& line, std::size_t numberTo, const Vocabulary& words) {
    std::size_t end = numberTo;
    const std::size_t at = skipSpaces(line, numberTo, line.size());
    if (const std::size_t currency = wordStartingAt(line, at, words.currencies))
        end = at + currency;
    while (end < line.size() && isOneOf(line[end], kClosers)) ++end;
    return end;
}

// Whether a word after which a number is never a price (满, 减, 返, 券面额, 每件) ends just
// before `at`, spaces aside.
bool followsNeverPriceWord(const std::u32string& line, std::size_t at, const Vocabulary& words) {
    while (at > 0 && isSpace(line[at - 1])) --at;
    return wordEndingAt(line, at, words.neverPriceAfter) > 0;
}

// A price after a label or a 💰 that ends at `from`.
std::optional<LabelledPrice> priceAfter(const std::u32string& line, std::size_t labelFrom,
                                        std::size_t from, PriceField field,
                                        const Vocabulary& words) {
    const std::size_t numberFrom = afterFillers(line, from, words);
    if (numberFrom == line.size() || !isDigit(line[numberFrom])) return std::nullopt;
    const std::size_t numberTo = numberEnd(line, numberFrom);
    if (!endsAsPrice(line, numberTo, words)) return std::nullopt;
    return LabelledPrice{field, numberFrom, numberTo, labelFrom, priceEnd(line, numberTo, words)};
}

// A price before the 🉐 at `marker`: 𝟏𝟗.𝟗🉐.
std::optional<LabelledPrice> priceBeforeBargainSign(const std::u32string& line, std::size_t marker,
                                                    const Vocabulary& words) {
    std::size_t numberTo = marker;
    while (numberTo > 0 && isSpace(line[numberTo - 1])) --numberTo;
    numberTo -= wordEndingAt(line, numberTo, words.currencies);
    while (numberTo > 0 && isSpace(line[numberTo - 1])) --numberTo;
    std::size_t numberFrom = numberTo;
    while (numberFrom > 0 &&
           (isDigit(line[numberFrom - 1]) || isOneOf(line[numberFrom - 1], U".,"))) {
        --numberFrom;
    }
    while (numberFrom < numberTo && !isDigit(line[numberFrom])) ++numberFrom;
    if (numberFrom == numberTo || numberEnd(line, numberFrom) != numberTo ||
        followsNeverPriceWord(line, numberFrom, words)) {
        return std::nullopt;
    }
    return LabelledPrice{PriceField::coupon, numberFrom, numberTo, numberFrom, marker + 1};
}

void addPricesAfterLabels(const std::u32string& line, const std::vector<std::u32string>& labels,
                          PriceField field, const Vocabulary& words,
                          std::vector<LabelledPrice>& prices) {
    for (const std::u32string& label : labels) {
        for (std::size_t at = line.find(label); at != std::u32string::npos;
             at = line.find(label, at + 1)) {
            if (auto price = priceAfter(line, at, at + label.size(), field, words)) {
                prices.push_back(*price);
            }
        }
    }
}

void addPricesBesideMarkers(const std::u32string& line, const Vocabulary& words,
                            std::vector<LabelledPrice>& prices) {
    for (std::size_t at = 0; at < line.size(); ++at) {
        std::optional<LabelledPrice> price;
        if (line[at] == kMoneyBag && !followsNeverPriceWord(line, at, words)) {
            price = priceAfter(line, at, at + 1, PriceField::coupon, words);
        } else if (line[at] == kBargainSign) {
            price = priceBeforeBargainSign(line, at, words);
        }
        if (price) prices.push_back(*price);
    }
}

// One price for each number: 卷后💰9.9 is a label and a marker before the same number.
std::vector<LabelledPrice> oneForEachNumber(std::vector<LabelledPrice> prices) {
    std::sort(prices.begin(), prices.end(), [](const LabelledPrice& a, const LabelledPrice& b) {
        return a.numberFrom < b.numberFrom;
    });
    std::vector<LabelledPrice> merged;
    for (const LabelledPrice& price : prices) {
        if (!merged.empty() && merged.back().numberFrom == price.numberFrom) {
            merged.back().from = std::min(merged.back().from, price.from);
            merged.back().to = std::max(merged.back().to, price.to);
        } else {
            merged.push_back(price);
        }
    }
    return merged;
}

// The amount a number writes, for comparing: no group commas, no zeros that change nothing.
std::string amountOf(std::string number) {
    number.erase(std::remove(number.begin(), number.end(), ','), number.end());
    if (number.find('.') != std::string::npos) {
        while (number.back() == '0') number.pop_back();
        if (number.back() == '.') number.pop_back();
    }
    const std::size_t first = number.find_first_not_of('0');
    if (first == std::string::npos) return "0";
    if (number[first] == '.') return number.substr(first - 1);
    return number.substr(first);
}

}  // namespace

std::vector<LabelledPrice> labelledPrices(const std::u32string& line,
                                          std::optional<PriceField> carried,
                                          const Vocabulary& words) {
    std::vector<LabelledPrice> prices;
    addPricesAfterLabels(line, words.originalPriceLabels, PriceField::original, words, prices);
    addPricesAfterLabels(line, words.couponPriceLabels, PriceField::coupon, words, prices);
    addPricesBesideMarkers(line, words, prices);
    if (carried) {
        if (auto price = priceAfter(line, 0, 0, *carried, words)) prices.push_back(*price);
    }
    return oneForEachNumber(std::move(prices));
}

std::optional<PriceField> priceLabelIn(const std::u32string& text, const Vocabulary& words) {
    for (std::size_t end = text.size(); end > 0; --end) {
        if (wordEndingAt(text, end, words.couponPriceLabels) > 0) return PriceField::coupon;
        if (wordEndingAt(text, end, words.originalPriceLabels) > 0) return PriceField::original;
    }
    return std::nullopt;
}

bool sameAmount(const std::string& a, const std::string& b) {
    return amountOf(a) == amountOf(b);
}

}  // namespace cp::promotion
