#include "core/promotion/price_boxes.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "core/promotion/doubts.h"
#include "core/text/literals.h"

namespace cp::promotion {
namespace {

// Opening brackets that go with the label after them: 【券后价】.
constexpr std::u32string_view kOpeners = U"\u3010(\uFF08[";

}  // namespace

PriceBoxes::OnLine PriceBoxes::count(const std::u32string& rest, const LinePrices& found) {
    OnLine onLine;
    for (const LabelledPrice& price : found.prices) {
        PriceTally& tally = prices_[indexOf(price.field)];
        onLine.labelled = onLine.labelled || price.labelled;
        if (price.doubt != NumberDoubt::none) {
            // Shown whole: what goes on after the number, or its marks; the number and the first
            // character after it, where that may be a unit.
            const std::size_t least = price.doubt == NumberDoubt::unknownUnit
                                          ? std::min(price.to, price.numberTo + 1)
                                          : price.to;
            tally.doubtful[indexOf(price.doubt)].add(quoted(rest, price.from, least, price.to));
            continue;
        }
        if (price.perUnit) {
            tally.perUnit.add(encoded(rest, price.from, price.to));
            continue;
        }
        // A price of several pieces leaves its line in the copy text, so that the message
        // still says what the price is for.
        if (!price.pieces.empty()) {
            if (tally.pieces.add(amountOf(price.amount) + '/' + amountOf(price.pieces)).isNew) {
                if (tally.pieces.size() == 1) tally.firstPiecesAmount = price.amount;
                tally.piecesSaid.push_back(encoded(rest, price.from, price.to) +
                                           literal::utf8::kDoubtPiecesBefore.bytes() +
                                           price.pieces + literal::utf8::kDoubtPiecesAfter.bytes());
            }
            continue;
        }
        if (tally.amounts.add(amountOf(price.amount)).isNew &&
            tally.written.size() < kMostValuesNamed) {
            tally.written.push_back(price.amount);
        }
        if (price.field == PriceField::original) {
            onLine.originalPrice = true;
        } else {
            onLine.couponPrice = true;
        }
    }
    for (const LabelWithoutPrice& label : found.labelsWithoutPrice)
        showLabelWithoutPrice(rest, label);
    for (PriceField field : {PriceField::original, PriceField::coupon}) {
        prices_[indexOf(field)].labelsWithoutPriceCount +=
            found.labelsWithoutPriceCount[indexOf(field)];
    }
    return onLine;
}

// The label as its doubt shows it, with its opening bracket and what follows it on its line, so
// many characters in all at most (quoted): 券后价：见图; the number after it whole (到手3罐).
void PriceBoxes::showLabelWithoutPrice(const std::u32string& rest, const LabelWithoutPrice& label) {
    PriceTally& tally = prices_[indexOf(label.field)];
    if (tally.labelsWithoutPrice.size() >= kMostValuesNamed) return;
    const std::size_t from =
        label.from > 0 && isOneOf(rest[label.from - 1], kOpeners) ? label.from - 1 : label.from;
    tally.labelsWithoutPrice.push_back(quoted(rest, from, label.aboutTo, rest.size()));
}

void PriceBoxes::fill(PriceField field, const char* fieldName, Utf8Text& box,
                      std::vector<Utf8Text>& doubts) {
    const PriceTally& tally = prices_[indexOf(field)];
    const char* notFilled = literal::utf8::kDoubtNotFilled.bytes();
    const auto say = [&doubts](std::string doubt) { doubts.push_back(Utf8Text(std::move(doubt))); };
    std::size_t doubtful = 0;
    for (const DistinctTexts& numbers : tally.doubtful) doubtful += numbers.size();
    // A number not taken whole could be the price: the box stays empty where there is one.
    if (doubtful == 0 && tally.amounts.size() == 1) {
        box = Utf8Text(tally.written.front());
        filled_[indexOf(field)] = true;
        return;
    }
    if (doubtful == 0 && tally.amounts.size() == 0 && tally.pieces.size() == 1) {
        box = Utf8Text(tally.firstPiecesAmount);
        filled_[indexOf(field)] = true;
        say(tally.piecesSaid.front() + literal::utf8::kDoubtFilledIn.bytes() + fieldName +
            literal::utf8::kDoubtPleaseCheck.bytes());
        return;
    }
    if (tally.amounts.size() > 1) {
        say(doubtAbout(severalOf(tally.amounts.size(), fieldName),
                       {tally.written.begin(), tally.written.end()}, tally.amounts.size(),
                       notFilled));
    }
    const std::pair<NumberDoubt, const char*> reasons[] = {
        {NumberDoubt::goesOn, literal::utf8::kDoubtNumberGoesOn.bytes()},
        {NumberDoubt::marks, literal::utf8::kDoubtNumberMarks.bytes()},
        {NumberDoubt::unknownUnit, literal::utf8::kDoubtUnknownUnit.bytes()},
    };
    for (const auto& [reason, why] : reasons) {
        const DistinctTexts& numbers = tally.doubtful[indexOf(reason)];
        if (numbers.size() == 0) continue;
        std::vector<std::string_view> named;
        for (std::size_t i = 0; i < numbers.size() && i < kMostValuesNamed; ++i) {
            named.push_back(numbers[i]);
        }
        say(doubtAbout(fieldName + std::string(why), named, numbers.size(), notFilled));
    }
    for (const std::string& pieces : tally.piecesSaid) say(pieces + notFilled);
    for (std::size_t i = 0; i < tally.perUnit.size(); ++i) {
        say(std::string(tally.perUnit[i]) + literal::utf8::kDoubtUnitPrice.bytes() + notFilled);
    }
    if (tally.amounts.size() == 0 && tally.perUnit.size() == 0 && tally.pieces.size() == 0 &&
        doubtful == 0 && tally.labelsWithoutPriceCount > 0) {
        say(doubtAbout(fieldName + std::string(literal::utf8::kDoubtNoNumber.bytes()),
                       {tally.labelsWithoutPrice.begin(), tally.labelsWithoutPrice.end()},
                       tally.labelsWithoutPriceCount, notFilled));
    }
}

}  // namespace cp::promotion
