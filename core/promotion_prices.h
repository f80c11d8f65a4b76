// The prices of a promotion text: numbers that stand under a price label or beside a price
// marker, read on one normalised line.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "core/promotion_text.h"

namespace cp::promotion {

enum class PriceField { original, coupon };

struct LabelledPrice {
    PriceField field;
    // The number, as the line writes it.
    std::size_t numberFrom;
    std::size_t numberTo;
    // What the price takes of its line: its label or marker, the number and a 元 after it.
    std::size_t from;
    std::size_t to;
};

// line: normalised, its links taken out. carried: the price label that the line before held
// alone, which a number at the start of this line takes.
std::vector<LabelledPrice> labelledPrices(const std::u32string& line,
                                          std::optional<PriceField> carried,
                                          const Vocabulary& words);

// The field of the price label that ends last in text, if it holds one.
std::optional<PriceField> priceLabelIn(const std::u32string& text, const Vocabulary& words);

// Whether two numbers as written are one amount, as 39.9 and 39.90 are.
bool sameAmount(const std::string& a, const std::string& b);

}  // namespace cp::promotion
