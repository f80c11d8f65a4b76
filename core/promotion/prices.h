// The prices of a promotion text: numbers that stand under a price label or beside a price
// marker, read on one normalised line.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/promotion/text.h"

namespace cp::promotion {

enum class PriceField { original, coupon };

// A field's place in a table of the two.
constexpr std::size_t indexOf(PriceField field) {
    return static_cast<std::size_t>(field);
}

struct LabelledPrice {
    PriceField field;
    // A price per unit (4.8元/斤, 4.8元一斤, 每斤4.8元, 单价4.8元): never put in a box, since the
    // message would promise it for the whole item.
    bool perUnit;
    // It stands under a price label or beside a marker (券后, 💰), not only after 单价 or 每斤:
    // it shows that the text holds an item.
    bool labelled;
    // The number, as the line writes it.
    std::size_t numberFrom;
    std::size_t numberTo;
    // What the price takes of its line: its label or marker, the number, a 元 after it and
    // the unit a price per unit is for.
    std::size_t from;
    std::size_t to;
};

// A price label on a line with no number after it that could be a price: 券后价：见图.
struct LabelWithoutPrice {
    PriceField field;
    std::size_t from;
    std::size_t to;
};

struct LinePrices {
    // One for each number, in the order of the line.
    std::vector<LabelledPrice> prices;
    // The first kMostValuesNamed of each field's, and how many of each there are.
    std::vector<LabelWithoutPrice> labelsWithoutPrice;
    std::array<std::size_t, 2> labelsWithoutPriceCount = {0, 0};
};

// line: normalised, its links taken out. carried: the price label that the line before held
// alone, which a number at the start of this line takes.
LinePrices pricesOnLine(const std::u32string& line, std::optional<PriceField> carried,
                        const Vocabulary& words);

// The field of the price label that ends last in text, if it holds one.
std::optional<PriceField> priceLabelIn(const std::u32string& text, const Vocabulary& words);

// The amount a number writes, for comparing: without group commas and the zeros that change
// nothing, so 39.9 and 39.90 are one amount.
std::string amountOf(std::string_view number);

}  // namespace cp::promotion
