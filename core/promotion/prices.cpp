#include "core/promotion/prices.h"

#include <algorithm>
#include <iterator>
#include <string_view>
#include <utility>

namespace cp::promotion {
namespace {

// Between a label and its number: the label's own brackets and colon, a money sign, and words
// such as 价 or 仅需 (core/text/literals.h); never more than a few of them.
constexpr std::u32string_view kFillerSigns = U":\uFF1A\u3010\u3011[]()\uFF08\uFF09\uFFE5$=\uFF1D";
constexpr std::size_t kMostFillers = 6;
// A number followed by one of these and a digit is a range, not a price.
constexpr std::u32string_view kRangeSigns = U"-~\uFF5E";
// Closing brackets after a price, which go with it: ❥跟我买【8.80】.
constexpr std::u32string_view kClosers = U"\u3011)\uFF09]";
// 每, before a unit and the price of one: 每斤4.8元.
constexpr char32_t kEach = 0x6BCF;
constexpr std::u32string_view kSlashes = U"/\uFF0F";

bool isFiller(char32_t c, const Vocabulary& words) {
    return isSpace(c) || c == kMoneyBag || isOneOf(c, kFillerSigns) ||
           isOneOf(c, words.priceFillers);
}

// `at` moved past the fillers before a number, the money's name (RMB, 人民币) among them.
std::size_t afterFillers(const std::u32string& line, std::size_t at, const Vocabulary& words) {
    for (std::size_t taken = 0; taken < kMostFillers && at < line.size(); ++taken) {
        if (isFiller(line[at], words)) {
            ++at;
        } else if (const std::size_t name = wordStartingAt(line, at, words.moneyNames)) {
            at += name;
        } else {
            break;
        }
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

// The end of a unit that begins at `at`, spaces aside, perhaps with a number before it: 斤,
// 500g, 2件, kg. 0 where no unit begins there.
std::size_t unitEnd(const std::u32string& line, std::size_t at, const Vocabulary& words) {
    at = skipSpaces(line, at, line.size());
    if (at < line.size() && isDigit(line[at])) {
        at = skipSpaces(line, numberEnd(line, at), line.size());
    }
    if (at == line.size() || wordStartingAt(line, at, words.notUnits) > 0) return 0;
    if (isOneOf(line[at], words.units)) return at + 1;
    std::size_t end = at;
    while (end < line.size() && isAsciiLetter(line[end])) ++end;
    return end > at ? end : 0;
}

// The end of the "for each unit" that begins at `at`, spaces aside, after a number or its 元
// that ends at `after`: /斤, 一斤, 每斤, / 500g. 0 where none does. A 一 or 每 after a space
// begins words of their own: 券后19.9元 每斤不到4元.
std::size_t perUnitEnd(const std::u32string& line, std::size_t after, const Vocabulary& words) {
    const std::size_t at = skipSpaces(line, after, line.size());
    if (at == line.size() || !isOneOf(line[at], words.perUnitSigns)) return 0;
    if (at > after && !isOneOf(line[at], kSlashes)) return 0;
    return unitEnd(line, at + 1, words);
}

// Whether a number followed by what stands at `at` (after spaces) may be a price: a unit after
// it (g, 罐, 件, 斤, V, A, 天…) makes it a count or a measure, and a dash and a digit one end of
// a range.
bool endsAsPrice(const std::u32string& line, std::size_t at, const Vocabulary& words) {
    if (at == line.size()) return true;
    const char32_t c = line[at];
    if (isAsciiLetter(c)) return false;
    if (wordStartingAt(line, at, words.notUnits) > 0) return true;
    if (isOneOf(c, words.units)) return false;
    return !(isOneOf(c, kRangeSigns) && digitsAt(line, at + 1, 1));
}

enum class NumberIs { price, pricePerUnit, noPrice };

struct AfterNumber {
    NumberIs is;
    // Where the price's part of the line ends: after a 元 and closing brackets, or after the
    // unit of a price per unit.
    std::size_t end;
};

AfterNumber readAfterNumber(const std::u32string& line, std::size_t numberTo,
                            const Vocabulary& words) {
    std::size_t end = numberTo;
    const std::size_t at = skipSpaces(line, numberTo, line.size());
    const std::size_t currency = wordStartingAt(line, at, words.currencies);
    if (currency > 0) end = at + currency;
    if (const std::size_t unit = perUnitEnd(line, end, words)) {
        return {NumberIs::pricePerUnit, unit};
    }
    if (currency == 0 && !endsAsPrice(line, at, words)) return {NumberIs::noPrice, end};
    while (end < line.size() && isOneOf(line[end], kClosers)) ++end;
    return {NumberIs::price, end};
}

// Whether a word after which a number is never a price (满, 减, 返, 券面额) ends just before
// `at`, spaces aside.
bool followsNeverPriceWord(const std::u32string& line, std::size_t at, const Vocabulary& words) {
    while (at > 0 && isSpace(line[at - 1])) --at;
    return wordEndingAt(line, at, words.neverPriceAfter) > 0;
}

// A price after a label or a 💰 that ends at `from`; a 每 and a unit before its number make it
// a price per unit.
std::optional<LabelledPrice> priceAfter(const std::u32string& line, std::size_t labelFrom,
                                        std::size_t from, PriceField field,
                                        const Vocabulary& words) {
    std::size_t numberFrom = afterFillers(line, from, words);
    const std::size_t unitBefore = numberFrom < line.size() && line[numberFrom] == kEach
                                       ? unitEnd(line, numberFrom + 1, words)
                                       : 0;
    if (unitBefore > 0) numberFrom = afterFillers(line, unitBefore, words);
    if (numberFrom == line.size() || !isDigit(line[numberFrom])) return std::nullopt;
    const std::size_t numberTo = numberEnd(line, numberFrom);
    const AfterNumber after = readAfterNumber(line, numberTo, words);
    if (after.is == NumberIs::noPrice) return std::nullopt;
    const bool perUnit = unitBefore > 0 || after.is == NumberIs::pricePerUnit;
    return LabelledPrice{field, perUnit, true, numberFrom, numberTo, labelFrom, after.end};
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
    return LabelledPrice{PriceField::coupon, false,      true,      numberFrom,
                         numberTo,           numberFrom, marker + 1};
}

bool inNumberOrder(const LabelledPrice& a, const LabelledPrice& b) {
    return a.numberFrom != b.numberFrom ? a.numberFrom < b.numberFrom : a.from < b.from;
}

// The prices of a line in the order of their numbers. Each way of finding them (the labels of a
// field, a marker) finds them in that order along the line: where two of its places lead to
// one number, the first place comes first. So each run is merged into those before it rather
// than all sorted at the end, and the time stays in proportion to the line.
class PricesInOrder {
  public:
    void add(const LabelledPrice& price) { prices_.push_back(price); }

    void endRun() {
        if (runFrom_ > 0 && runFrom_ < prices_.size()) {
            const auto run = prices_.begin() + static_cast<std::ptrdiff_t>(runFrom_);
            std::vector<LabelledPrice> merged;
            merged.reserve(prices_.size());
            std::merge(prices_.begin(), run, run, prices_.end(), std::back_inserter(merged),
                       inNumberOrder);
            prices_ = std::move(merged);
        }
        runFrom_ = prices_.size();
    }

    // One price for each number: 卷后💰9.9 is a label and a marker before the same number. The
    // label that stands first names its field (原价💰9.9 is an original price); any of them that
    // makes it a price per unit does. Taken in place, so that a line's prices are held once.
    std::vector<LabelledPrice> oneForEachNumber() && {
        std::size_t kept = 0;
        for (const LabelledPrice& price : prices_) {
            if (kept > 0 && prices_[kept - 1].numberFrom == price.numberFrom) {
                LabelledPrice& same = prices_[kept - 1];
                same.perUnit = same.perUnit || price.perUnit;
                same.labelled = same.labelled || price.labelled;
                same.to = std::max(same.to, price.to);
            } else {
                prices_[kept++] = price;
            }
        }
        prices_.resize(kept);
        return std::move(prices_);
    }

  private:
    std::vector<LabelledPrice> prices_;
    std::size_t runFrom_ = 0;
};

// The labels of one field in one pass along the line, the longest where two begin at one place.
void addPricesAfterLabels(const std::u32string& line, const std::vector<std::u32string>& labels,
                          PriceField field, const Vocabulary& words, PricesInOrder& prices,
                          LinePrices& found) {
    for (std::size_t at = 0; at < line.size(); ++at) {
        const std::size_t label = wordStartingAt(line, at, labels);
        if (label == 0) continue;
        if (auto price = priceAfter(line, at, at + label, field, words)) {
            prices.add(*price);
        } else if (found.labelsWithoutPriceCount[indexOf(field)]++ < kMostValuesNamed) {
            found.labelsWithoutPrice.push_back({field, at, at + label});
        }
    }
    prices.endRun();
}

// 单价4.8元, 每斤4.8元: what one unit costs, whatever label stands before it. It goes with the
// price after coupon, what the buyer pays, unless a label before it says otherwise.
void addPricesPerUnit(const std::u32string& line, const Vocabulary& words, PricesInOrder& prices) {
    const auto add = [&](std::optional<LabelledPrice> price) {
        if (!price || !price->perUnit) return;
        price->labelled = false;
        prices.add(*price);
    };
    for (const std::u32string& label : words.unitPriceLabels) {
        for (std::size_t at = line.find(label); at != std::u32string::npos;
             at = line.find(label, at + 1)) {
            auto price = priceAfter(line, at, at + label.size(), PriceField::coupon, words);
            if (price) price->perUnit = true;
            add(price);
        }
        prices.endRun();
    }
    for (std::size_t at = line.find(kEach); at != std::u32string::npos;
         at = line.find(kEach, at + 1)) {
        add(priceAfter(line, at, at, PriceField::coupon, words));
    }
    prices.endRun();
}

// The price after a 💰 and the one before a 🉐, each marker in a run of its own.
void addPricesBesideMarkers(const std::u32string& line, const Vocabulary& words,
                            PricesInOrder& prices) {
    for (std::size_t at = line.find(kMoneyBag); at != std::u32string::npos;
         at = line.find(kMoneyBag, at + 1)) {
        if (followsNeverPriceWord(line, at, words)) continue;
        if (auto price = priceAfter(line, at, at + 1, PriceField::coupon, words)) {
            prices.add(*price);
        }
    }
    prices.endRun();
    for (std::size_t at = line.find(kBargainSign); at != std::u32string::npos;
         at = line.find(kBargainSign, at + 1)) {
        if (auto price = priceBeforeBargainSign(line, at, words)) prices.add(*price);
    }
    prices.endRun();
}

}  // namespace

LinePrices pricesOnLine(const std::u32string& line, std::optional<PriceField> carried,
                        const Vocabulary& words) {
    LinePrices found;
    PricesInOrder prices;
    addPricesAfterLabels(line, words.originalPriceLabels, PriceField::original, words, prices,
                         found);
    addPricesAfterLabels(line, words.couponPriceLabels, PriceField::coupon, words, prices, found);
    addPricesPerUnit(line, words, prices);
    addPricesBesideMarkers(line, words, prices);
    if (carried) {
        if (auto price = priceAfter(line, 0, 0, *carried, words)) prices.add(*price);
        prices.endRun();
    }
    found.prices = std::move(prices).oneForEachNumber();
    return found;
}

std::optional<PriceField> priceLabelIn(const std::u32string& text, const Vocabulary& words) {
    for (std::size_t end = text.size(); end > 0; --end) {
        if (wordEndingAt(text, end, words.couponPriceLabels) > 0) return PriceField::coupon;
        if (wordEndingAt(text, end, words.originalPriceLabels) > 0) return PriceField::original;
    }
    return std::nullopt;
}

std::string amountOf(std::string_view written) {
    std::string number;
    for (char c : written) {
        if (c != ',') number += c;
    }
    if (number.find('.') != std::string::npos) {
        while (number.back() == '0') number.pop_back();
        if (number.back() == '.') number.pop_back();
    }
    const std::size_t first = number.find_first_not_of('0');
    if (first == std::string::npos) return "0";
    if (number[first] == '.') return number.substr(first - 1);
    return number.substr(first);
}

}  // namespace cp::promotion
