// The prices of a promotion text: numbers that stand under a price label or beside a price
// marker, read on one normalised line.
//
// A number is read whole or not at all (core/promotion/numbers.h). Where the reader cannot
// take a number whole (more digits go on after it, its digits' marks differ, a unit it does not
// know follows it), the number is a doubt, never a shorter number.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/promotion/numbers.h"
#include "core/promotion/text.h"

namespace cp::promotion {

enum class PriceField { original, coupon };

// A field's place in a table of the two.
constexpr std::size_t indexOf(PriceField field) {
    return static_cast<std::size_t>(field);
}

// Why a number under a price label is not taken, though it could be the price.
enum class NumberDoubt {
    none,
    // More digits go on where the reader stops: 1,2345, 9块999, 到手9元9.
    goesOn,
    // Its digits carry different marks, or a mark only on some of them, or a mark it does not read.
    marks,
    // A character it does not know stands right after it, which may be a unit: 到手3提, 到手99美元.
    unknownUnit,
};
constexpr std::size_t kNumberDoubts = 4;

constexpr std::size_t indexOf(NumberDoubt doubt) {
    return static_cast<std::size_t>(doubt);
}

struct LabelledPrice {
    PriceField field = PriceField::coupon;
    // A price per unit (4.8元/斤, 4.8元一斤, 每斤4.8元, 单价4.8元): never put in a box, since the
    // message would promise it for the whole item.
    bool perUnit = false;
    // It stands under a price label or beside a marker (券后, 💰), not only after 单价 or 每斤:
    // it shows that the text holds an item.
    bool labelled = true;
    // The number, as the line writes it.
    std::size_t numberFrom = 0;
    std::size_t numberTo = 0;
    // What the price takes of its line: the count of pieces before it, its label or marker, the
    // number, a 元 after it and the unit a price per unit is for.
    std::size_t from = 0;
    std::size_t to = 0;
    // The number as a box takes it: its digits, group commas and point, without marks; 9块9 as
    // 9.9 and 5毛 as 0.5.
    std::string amount;
    // What keeps it out of its box, where the reader could not take the number whole.
    NumberDoubt doubt = NumberDoubt::none;
    // The price of several pieces (2件到手74.85, 到手74.85元2件): the count as written; empty
    // for a price of one.
    std::string pieces;
};

// A price label on a line with no number after it that could be a price: 券后价：见图.
struct LabelWithoutPrice {
    PriceField field;
    std::size_t from;
    std::size_t to;
    // The end of the number after the label that is no price (到手3罐), or `to`: what a doubt
    // shows whole.
    std::size_t aboutTo;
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

}  // namespace cp::promotion
