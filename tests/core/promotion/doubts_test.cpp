// What the promotion reader's doubts quote of the text.
// Every text is UTF-8: u8 literals, which stay UTF-8 although this file's plain literals are
// stored in GBK, and which stay out of the assertion macros, since several hold characters that
// GBK lacks.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/promotion/reader.h"
#include "tests/support/promotion_reading.h"

namespace {

using namespace cp;
using namespace cp::test;

// A doubt shows at most sixteen characters of its line where it must cut it, and cuts only
// between words: a number, a run of Latin letters and an emoji are shown whole or not at all.
TEST(ReadPromotionText, QuotesTheTextOnlyBetweenWordsAndShowsNumbersWhole) {
    const PriceCase cases[] = {
        // The fault this reader had: "￥699…" for ￥6999.
        {"a number where the cut falls, with its money sign",
         u8"券后价请以下单页面为准：￥6999",
         "",
         "",
         {u8"券后价格没有读到数字：券后价请以下单页面为准：…，没有填写，请核对"}},
        {"Latin words",
         u8"券后价 please check the final price",
         "",
         "",
         {u8"券后价格没有读到数字：券后价 please check…，没有填写，请核对"}},
        {"an emoji of several characters",
         u8"券后价：请看图片👨‍👩‍👧‍👦👨‍👩‍👧‍👦",
         "",
         "",
         {u8"券后价格没有读到数字：券后价：请看图片👨‍👩‍👧‍👦…，没有填写，"
          u8"请"
          u8"核"
          u8"对"}},
        {"the number after the label, past sixteen characters",
         u8"到手12345678901234567890罐装",
         "",
         "",
         {u8"券后价格没有读到数字：到手12345678901234567890…，没有填写，请核对"}},
        {"a number with its point and its marks",
         u8"券后价格请以页面为准约39\u0336.\u03369\u03369\u0336元",
         "",
         "",
         {u8"券后价格没有读到数字：券后价格请以页面为准约…，没有填写，请核对"}},
    };
    for (const PriceCase& c : cases) expectPrices(c);
}

}  // namespace
