#include "core/promotion/prices.h"

#include <algorithm>
#include <iterator>
#include <string_view>
#include <utility>

#include "core/promotion/doubts.h"
#include "core/text/encodings.h"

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
// A count of pieces has no more digits than this: 2件, 10件.
constexpr std::size_t kMostPieceDigits = 3;

bool isFiller(char32_t c, const Vocabulary& words) {
    return isSpace(c) || c == kMoneyBag || isOneOf(c, kFillerSigns) ||
           isOneOf(c, words.priceFillers) || isCombiningMark(c);
}

// `at` moved past the fillers before a number, the money's name (RMB, 人民币) among them, and
// the marks on them (a money sign struck through with its price, ¥̶3̶9̶9̶).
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

// The end of a unit that begins at `at`, spaces aside, perhaps with a number before it: 斤,
// 500g, 2件, kg. 0 where no unit begins there.
std::size_t unitEnd(const std::u32string& line, std::size_t at, const Vocabulary& words) {
    at = skipSpaces(line, at, line.size());
    if (at < line.size() && isDigit(line[at])) {
        at = skipSpaces(line, readNumber(line, at, words).to, line.size());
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
    return !(isOneOf(c, kRangeSigns) && digitsAt(line, at + 1, 1).count == 1);
}

// Whether a word the reader knows begins at `at`, which may stand right after a price without
// being its unit: 包邮, 现价, the labels of prices and links, 满 and 减, the platform's tags.
bool startsKnownWord(const std::u32string& line, std::size_t at, const Vocabulary& words) {
    for (const std::vector<std::u32string>* list :
         {&words.notUnits, &words.originalPriceLabels, &words.couponPriceLabels,
          &words.unitPriceLabels, &words.neverPriceAfter, &words.couponLinkLabels,
          &words.orderLinkLabels, &words.comboLinkLabels, &words.platformTags,
          &words.instructions}) {
        if (wordStartingAt(line, at, *list) > 0) return true;
    }
    return false;
}

// Whether the Chinese character at `at`, right after a number, may be a unit the reader does
// not know (到手3提, 99美元, 59起): no word it knows begins there. units: whether the units it
// knows count as such (after 毛 they do: 5毛5件 is no way of writing a price).
bool mayBeUnknownUnit(const std::u32string& line, std::size_t at, bool units,
                      const Vocabulary& words) {
    return at < line.size() && isIdeograph(line[at]) && !startsKnownWord(line, at, words) &&
           (units || !isOneOf(line[at], words.units));
}

std::size_t ideographsEnd(const std::u32string& line, std::size_t at) {
    while (at < line.size() && isIdeograph(line[at])) ++at;
    return at;
}

enum class NumberIs { price, pricePerUnit, noPrice };

struct AfterNumber {
    NumberIs is;
    // Where the price's part of the line ends: after a 元 and closing brackets, or after the
    // unit of a price per unit, or after what keeps the number from being taken.
    std::size_t end;
    std::string amount;
    NumberDoubt doubt = NumberDoubt::none;
    std::string pieces;
};

AfterNumber readAfterNumber(const std::u32string& line, const NumberRead& read,
                            const Vocabulary& words) {
    const auto doubtful = [](NumberDoubt doubt, std::size_t end) {
        return AfterNumber{NumberIs::price, end, {}, doubt, {}};
    };
    if (read.marksDoubtful) return doubtful(NumberDoubt::marks, read.to);
    if (numberGoesOnAt(line, read.to)) {
        return doubtful(NumberDoubt::goesOn, numberRunEnd(line, read.to, words));
    }
    std::size_t numberTo = read.to;
    std::string amount = read.amount;
    std::size_t end = numberTo;
    bool currency = false;
    if (read.spokenYuanAt && !read.tenths && read.to < line.size() &&
        isOneOf(line[read.to], words.units) && wordStartingAt(line, read.to, words.notUnits) == 0) {
        // 9块2件: nine 元, and a count after them.
        numberTo = *read.spokenYuanAt;
        amount.erase(amount.find('.'));
        end = numberTo + 1;
        currency = true;
    } else if (read.tenths) {
        if (end < line.size() && line[end] == words.afterTenths) ++end;
        currency = true;
    } else {
        const std::size_t at = skipSpaces(line, numberTo, line.size());
        if (const std::size_t word = wordStartingAt(line, at, words.currencies)) {
            end = at + word;
            currency = true;
        }
    }
    std::string pieces;
    // Digits right after the money's word: a count of pieces (74.85元2件), or more of the
    // number (9元9: 9.9, or 9 and a count of something).
    if (currency && end < line.size() && isDigit(line[end])) {
        const Digits count = digitsAt(line, end, kMostPieceDigits + 1);
        if (count.count > kMostPieceDigits || count.mark != kNoMark || count.marksDiffer ||
            count.end == line.size() || line[count.end] != words.pieceUnit) {
            return doubtful(NumberDoubt::goesOn, numberRunEnd(line, end, words));
        }
        const std::string value = amountOf(count.plain);
        if (value != "0" && value != "1") pieces = count.plain;
        end = count.end + 1;
    }
    if (const std::size_t unit = perUnitEnd(line, end, words)) {
        return {NumberIs::pricePerUnit, unit, amount, NumberDoubt::none, {}};
    }
    if (!currency || read.tenths) {
        if (mayBeUnknownUnit(line, end, read.tenths, words)) {
            return doubtful(NumberDoubt::unknownUnit, ideographsEnd(line, end));
        }
    }
    if (!currency && !endsAsPrice(line, skipSpaces(line, numberTo, line.size()), words)) {
        return {NumberIs::noPrice, end, {}, NumberDoubt::none, {}};
    }
    while (end < line.size() && isOneOf(line[end], kClosers)) ++end;
    return {NumberIs::price, end, std::move(amount), NumberDoubt::none, std::move(pieces)};
}

// Whether a word after which a number is never a price (满, 减, 返, 券面额) ends just before
// `at`, spaces aside.
bool followsNeverPriceWord(const std::u32string& line, std::size_t at, const Vocabulary& words) {
    while (at > 0 && isSpace(line[at - 1])) --at;
    return wordEndingAt(line, at, words.neverPriceAfter) > 0;
}

// What stands after a label or a 💰 that ends at `from`: a price, or where the number ends that
// is none (到手3罐), for the label's doubt.
struct PriceAfter {
    std::optional<LabelledPrice> price;
    std::size_t aboutTo;
};

// A price after a label or a 💰 that ends at `from`; a 每 and a unit before its number make it
// a price per unit.
PriceAfter priceAfter(const std::u32string& line, std::size_t labelFrom, std::size_t from,
                      PriceField field, const Vocabulary& words) {
    std::size_t numberFrom = afterFillers(line, from, words);
    const std::size_t unitBefore = numberFrom < line.size() && line[numberFrom] == kEach
                                       ? unitEnd(line, numberFrom + 1, words)
                                       : 0;
    if (unitBefore > 0) numberFrom = afterFillers(line, unitBefore, words);
    if (numberFrom == line.size() || !isDigit(line[numberFrom])) return {std::nullopt, from};
    const NumberRead read = readNumber(line, numberFrom, words);
    AfterNumber after = readAfterNumber(line, read, words);
    if (after.is == NumberIs::noPrice) return {std::nullopt, read.to};
    LabelledPrice price;
    price.field = field;
    price.doubt = after.doubt;
    price.perUnit =
        price.doubt == NumberDoubt::none && (unitBefore > 0 || after.is == NumberIs::pricePerUnit);
    price.numberFrom = numberFrom;
    price.numberTo = read.to;
    price.from = labelFrom;
    price.to = after.end;
    price.amount = std::move(after.amount);
    price.pieces = std::move(after.pieces);
    return {std::move(price), read.to};
}

// A count of pieces just before a label, spaces aside, and a 拍 or 买 before it: 2件到手74.85,
// 拍2件 到手74.85. Not 第2件, which is one piece, nor a count of one.
struct PiecesBefore {
    std::string count;
    std::size_t from;
};

std::optional<PiecesBefore> piecesBefore(const std::u32string& line, std::size_t labelFrom,
                                         const Vocabulary& words) {
    std::size_t unit = labelFrom;
    while (unit > 0 && isSpace(line[unit - 1])) --unit;
    if (unit == 0 || line[--unit] != words.pieceUnit) return std::nullopt;
    std::size_t first = unit;
    while (first > 0 && isDigit(line[first - 1])) {
        if (unit - first == kMostPieceDigits) return std::nullopt;
        --first;
    }
    if (first == unit) return std::nullopt;
    if (first > 0 && (isCombiningMark(line[first - 1]) || isOneOf(line[first - 1], kNumberSigns) ||
                      wordEndingAt(line, first, words.notPiecesBefore) > 0)) {
        return std::nullopt;
    }
    std::string count = encoded(line, first, unit);
    const std::string value = amountOf(count);
    if (value == "0" || value == "1") return std::nullopt;
    return PiecesBefore{std::move(count), first - wordEndingAt(line, first, words.beforePieces)};
}

// The number parts that a price before a 🉐 is sought back through.
bool isNumberPart(char32_t c, const Vocabulary& words) {
    return isDigit(c) || isCombiningMark(c) || isOneOf(c, kNumberSigns) || c == words.spokenYuan ||
           c == words.spokenTenths;
}

// A price before the 🉐 at `marker`: 𝟏𝟗.𝟗🉐, 9块9🉐. The number read from where it begins must
// end at the marker, spaces and a 元 aside, else it goes on.
std::optional<LabelledPrice> priceBeforeBargainSign(const std::u32string& line, std::size_t marker,
                                                    const Vocabulary& words) {
    std::size_t numberTo = marker;
    while (numberTo > 0 && isSpace(line[numberTo - 1])) --numberTo;
    numberTo -= wordEndingAt(line, numberTo, words.currencies);
    while (numberTo > 0 && isSpace(line[numberTo - 1])) --numberTo;
    std::size_t numberFrom = numberTo;
    while (numberFrom > 0 && isNumberPart(line[numberFrom - 1], words)) --numberFrom;
    while (numberFrom < numberTo && !isDigit(line[numberFrom])) ++numberFrom;
    if (numberFrom == numberTo || followsNeverPriceWord(line, numberFrom, words)) {
        return std::nullopt;
    }
    NumberRead read = readNumber(line, numberFrom, words);
    LabelledPrice price;
    price.numberFrom = numberFrom;
    price.numberTo = numberTo;
    price.from = numberFrom;
    price.to = marker + 1;
    price.amount = std::move(read.amount);
    if (read.marksDoubtful) {
        price.doubt = NumberDoubt::marks;
    } else if (read.to != numberTo) {
        price.doubt = NumberDoubt::goesOn;
    }
    return price;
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
    void add(LabelledPrice price) { prices_.push_back(std::move(price)); }

    void endRun() {
        if (runFrom_ > 0 && runFrom_ < prices_.size()) {
            const auto run = prices_.begin() + static_cast<std::ptrdiff_t>(runFrom_);
            std::vector<LabelledPrice> merged;
            merged.reserve(prices_.size());
            std::merge(std::make_move_iterator(prices_.begin()), std::make_move_iterator(run),
                       std::make_move_iterator(run), std::make_move_iterator(prices_.end()),
                       std::back_inserter(merged), inNumberOrder);
            prices_ = std::move(merged);
        }
        runFrom_ = prices_.size();
    }

    // One price for each number: 卷后💰9.9 is a label and a marker before the same number. The
    // label that stands first names its field (原价💰9.9 is an original price); any of them that
    // makes it a price per unit, a doubt or a price of several pieces does. Taken in place, so
    // that a line's prices are held once.
    std::vector<LabelledPrice> oneForEachNumber() && {
        std::size_t kept = 0;
        for (LabelledPrice& price : prices_) {
            if (kept > 0 && prices_[kept - 1].numberFrom == price.numberFrom) {
                LabelledPrice& same = prices_[kept - 1];
                same.perUnit = same.perUnit || price.perUnit;
                same.labelled = same.labelled || price.labelled;
                same.to = std::max(same.to, price.to);
                if (same.doubt == NumberDoubt::none) same.doubt = price.doubt;
                if (same.pieces.empty() && !price.pieces.empty()) {
                    same.pieces = std::move(price.pieces);
                    same.from = std::min(same.from, price.from);
                }
            } else {
                if (&prices_[kept] != &price) prices_[kept] = std::move(price);
                ++kept;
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
        PriceAfter after = priceAfter(line, at, at + label, field, words);
        if (after.price) {
            LabelledPrice& price = *after.price;
            if (price.pieces.empty() && !price.perUnit) {
                if (auto pieces = piecesBefore(line, at, words)) {
                    price.pieces = std::move(pieces->count);
                    price.from = pieces->from;
                }
            }
            prices.add(std::move(price));
        } else if (found.labelsWithoutPriceCount[indexOf(field)]++ < kMostValuesNamed) {
            found.labelsWithoutPrice.push_back(
                {field, at, at + label, std::max(at + label, after.aboutTo)});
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
        prices.add(std::move(*price));
    };
    for (const std::u32string& label : words.unitPriceLabels) {
        for (std::size_t at = line.find(label); at != std::u32string::npos;
             at = line.find(label, at + 1)) {
            auto price = priceAfter(line, at, at + label.size(), PriceField::coupon, words).price;
            if (price && price->doubt == NumberDoubt::none) price->perUnit = true;
            add(std::move(price));
        }
        prices.endRun();
    }
    for (std::size_t at = line.find(kEach); at != std::u32string::npos;
         at = line.find(kEach, at + 1)) {
        add(priceAfter(line, at, at, PriceField::coupon, words).price);
    }
    prices.endRun();
}

// The price after a 💰 and the one before a 🉐, each marker in a run of its own.
void addPricesBesideMarkers(const std::u32string& line, const Vocabulary& words,
                            PricesInOrder& prices) {
    for (std::size_t at = line.find(kMoneyBag); at != std::u32string::npos;
         at = line.find(kMoneyBag, at + 1)) {
        if (followsNeverPriceWord(line, at, words)) continue;
        if (auto price = priceAfter(line, at, at + 1, PriceField::coupon, words).price) {
            prices.add(std::move(*price));
        }
    }
    prices.endRun();
    for (std::size_t at = line.find(kBargainSign); at != std::u32string::npos;
         at = line.find(kBargainSign, at + 1)) {
        if (auto price = priceBeforeBargainSign(line, at, words)) prices.add(std::move(*price));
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
        if (auto price = priceAfter(line, 0, 0, *carried, words).price) {
            prices.add(std::move(*price));
        }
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

}  // namespace cp::promotion
