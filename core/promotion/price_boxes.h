// Which price fills each of the form's two price boxes: the prices a text gives each field,
// counted as its lines are read, and the doubts said about those that keep a box empty.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "core/promotion/prices.h"
#include "core/text/distinct_texts.h"
#include "core/text/encodings.h"

namespace cp::promotion {

// The prices the text gives one field, counted as they are read.
struct PriceTally {
    DistinctTexts amounts;
    // The first kMostValuesNamed amounts, as a box takes them.
    std::vector<std::string> written;
    // Each price per unit, as its line writes it with its label and unit.
    DistinctTexts perUnit;
    // Each price of several pieces, its amount and its count once, and what its doubt says of
    // it; the first one's amount, as a box takes it.
    DistinctTexts pieces;
    std::vector<std::string> piecesSaid;
    std::string firstPiecesAmount;
    // The numbers not taken whole, quoted, for each reason (NumberDoubt).
    std::array<DistinctTexts, kNumberDoubts> doubtful;
    // The first kMostValuesNamed labels with no number after them, with what follows them.
    std::vector<std::string> labelsWithoutPrice;
    std::size_t labelsWithoutPriceCount = 0;
};

class PriceBoxes {
  public:
    // What a line's prices give: a price under a label or beside a marker, which shows that the
    // text holds an item; an amount for either box.
    struct OnLine {
        bool labelled = false;
        bool originalPrice = false;
        bool couponPrice = false;
    };

    // rest: the line, normalised, with its links out, which the doubts quote.
    OnLine count(const std::u32string& rest, const LinePrices& found);
    // The box filled where the field's prices give it one amount; the doubts about the others.
    // fieldName: the field as a doubt names it.
    void fill(PriceField field, const char* fieldName, Utf8Text& box,
              std::vector<Utf8Text>& doubts);
    bool filled(PriceField field) const { return filled_[indexOf(field)]; }

  private:
    void showLabelWithoutPrice(const std::u32string& rest, const LabelWithoutPrice& label);

    std::array<PriceTally, 2> prices_;
    std::array<bool, 2> filled_ = {false, false};
};

}  // namespace cp::promotion
