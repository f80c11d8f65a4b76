// The numbers of promotion texts as promoters write them: money as people say it, digits that
// each carry a mark, and numbers the reader cannot take whole.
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

// Money as people say it: 块 for the 元, 毛 for its tenths. The number a box takes is the one
// the words mean, never the digits before the 块 alone.
TEST(ReadPromotionText, ReadsPricesAsPeopleSayThem) {
    expectReading(
        {"9块9 before 包邮, on a line of its own",
         u8"罗技M330静音鼠标\n到手9块9包邮\nhttps://m.tb.cn/h.a",
         {u8"罗技M330静音鼠标", "", "9.9", "", "", "https://m.tb.cn/h.a", u8"到手9块9包邮", {}}});
    const PriceCase cases[] = {
        {"N块M", u8"券后19块8", "", "19.8", {}},
        {"N块M毛", u8"券后19块8毛", "", "19.8", {}},
        {"N块 alone", u8"到手9块包邮", "", "9", {}},
        {"N块钱", u8"到手9块钱", "", "9", {}},
        {"N毛 alone", u8"到手5毛", "", "0.5", {}},
        {"N毛钱", u8"券后5毛钱包邮", "", "0.5", {}},
        {"N毛M", u8"到手9毛9", "", "0.99", {}},
        {"N块M毛K", u8"到手9块9毛9", "", "9.99", {}},
        {"two digits after 块", u8"到手9块99", "", "9.99", {}},
        {"both prices", u8"原价19块9 券后9块9", "19.9", "9.9", {}},
        {"full-width digits", u8"到手９块９", "", "9.9", {}},
        {"before the bargain sign", u8"9块9🉐", "", "9.9", {}},
        {"5毛 before the bargain sign", u8"5毛🉐", "", "0.5", {}},
        {"9.9 and 9块9 are one amount", u8"券后9.9\n到手9块9", "", "9.9", {}},
        {"a price per unit all the same",
         u8"到手9块9一斤",
         "",
         "",
         {u8"到手9块9一斤 是单价，没有填写，请核对"}},
    };
    for (const PriceCase& c : cases) expectPrices(c);
}

// Digits with a mark after each (U+0336 strikes a digit through, U+0332 underlines it, U+20E3
// makes a keycap of it): the same mark on every digit is read away; anything else leaves the box
// empty with a doubt, never a shorter number.
TEST(ReadPromotionText, ReadsDigitsThatEachCarryTheSameMark) {
    // The fault this reader had: 3 for the original price 3̶9̶9̶.
    expectReading({"an original price struck through",
                   u8"罗技M330静音鼠标\n原价3\u03369\u03369\u0336 券后199\nhttps://m.tb.cn/h.a",
                   {u8"罗技M330静音鼠标", "399", "199", "", "", "https://m.tb.cn/h.a", "", {}}});
    const PriceCase cases[] = {
        {"the money sign, the point and the decimals struck through too",
         u8"原价\u00A5\u03363\u03369\u03369\u0336.\u03360\u03360\u0336 券后199",
         "399.00",
         "199",
         {}},
        {"spaces and 元 around it", u8"原价 3\u03369\u03369\u0336 元", "399", "", {}},
        {"underlined", u8"原价3\u03329\u03329\u0332", "399", "", {}},
        {"a solidus overlay", u8"原价3\u03389\u03389\u0338", "399", "", {}},
        {"a group comma unmarked between marked digits",
         u8"原价1\u0336,2\u03369\u03369\u0336",
         "1,299",
         "",
         {}},
        {"keycaps with the emoji selector, a plain point",
         u8"券后1\uFE0F\u20E39\uFE0F\u20E3.9\uFE0F\u20E3",
         "",
         "19.9",
         {}},
        {"keycaps without it", u8"券后1\u20E39\u20E3", "", "19", {}},
        {"keycaps written both ways are one mark", u8"券后1\uFE0F\u20E39\u20E3", "", "19", {}},
        {"a mark on only the first digit",
         u8"原价3\u033699",
         "",
         "",
         {u8"商品原价的数字上有拿不准的符号：原价3\u033699，没有填写，请核对"}},
        {"a mark on only the last digits",
         u8"原价39\u03369\u0336",
         "",
         "",
         {u8"商品原价的数字上有拿不准的符号：原价39\u03369\u0336，没有填写，请核对"}},
        {"two marks mixed",
         u8"原价3\u03369\u03329\u0336",
         "",
         "",
         {u8"商品原价的数字上有拿不准的符号：原价3\u03369\u03329\u0336，没有填写，请核对"}},
        {"a mark the reader does not read, on every digit",
         u8"原价3\u03019\u0301",
         "",
         "",
         {u8"商品原价的数字上有拿不准的符号：原价3\u03019\u0301，没有填写，请核对"}},
        {"two marks on each digit",
         u8"原价3\u0336\u03329\u0336\u0332",
         "",
         "",
         {u8"商品原价的数字上有拿不准的符号：原价3\u0336\u03329\u0336\u0332，没有填写，请核对"}},
        {"a keycap on one digit of two",
         u8"券后1\uFE0F\u20E39",
         "",
         "",
         {u8"券后价格的数字上有拿不准的符号：券后1\uFE0F\u20E39，没有填写，请核对"}},
        {"the point struck through, the digits not",
         u8"券后39.\u03369",
         "",
         "",
         {u8"券后价格的数字上有拿不准的符号：券后39.\u03369，没有填写，请核对"}},
        {"before the bargain sign",
         u8"3\u03369\u03369🉐",
         "",
         "",
         {u8"券后价格的数字上有拿不准的符号：3\u03369\u03369🉐，没有填写，请核对"}},
    };
    for (const PriceCase& c : cases) expectPrices(c);
}

// Where the reader stops before the number ends, or before a character that may be a unit it
// does not know, the box stays empty: a number cut short would go out as the price.
TEST(ReadPromotionText, NeverCutsANumberAndSaysWhy) {
    const PriceCase cases[] = {
        {"three digits after 块",
         u8"到手9块999",
         "",
         "",
         {u8"券后价格的数字后面还连着数字：到手9块999，没有填写，请核对"}},
        {"a digit after 块, 毛 and one more",
         u8"到手9块9毛99",
         "",
         "",
         {u8"券后价格的数字后面还连着数字：到手9块9毛99，没有填写，请核对"}},
        {"a digit after 元: 9.9, or nine and a count",
         u8"到手9元9包邮",
         "",
         "",
         {u8"券后价格的数字后面还连着数字：到手9元9，没有填写，请核对"}},
        {"a count after 元 with a unit that is no piece",
         u8"券后59.9元3斤",
         "",
         "",
         {u8"券后价格的数字后面还连着数字：券后59.9元3斤，没有填写，请核对"}},
        {"a comma and four digits",
         u8"券后1,2345",
         "",
         "",
         {u8"券后价格的数字后面还连着数字：券后1,2345，没有填写，请核对"}},
        {"a second point",
         u8"券后39.9.9",
         "",
         "",
         {u8"券后价格的数字后面还连着数字：券后39.9.9，没有填写，请核对"}},
        {"before the bargain sign",
         u8"1,2345🉐",
         "",
         "",
         {u8"券后价格的数字后面还连着数字：1,2345🉐，没有填写，请核对"}},
        {"a unit it does not know",
         u8"到手3提",
         "",
         "",
         {u8"券后价格的数字后面是不认得的单位：到手3提，没有填写，请核对"}},
        {"another money",
         u8"到手99美元",
         "",
         "",
         {u8"券后价格的数字后面是不认得的单位：到手99美元，没有填写，请核对"}},
        {"a word glued to it",
         u8"到手9.9起",
         "",
         "",
         {u8"券后价格的数字后面是不认得的单位：到手9.9起，没有填写，请核对"}},
        {"after 毛",
         u8"到手5毛巾",
         "",
         "",
         {u8"券后价格的数字后面是不认得的单位：到手5毛巾，没有填写，请核对"}},
        {"a long run of words after it is quoted to a word's end",
         u8"券后59还送赠品礼盒一份再送两个杯子包邮",
         "",
         "",
         {u8"券后价格的数字后面是不认得的单位：券后59还送赠品礼盒一份再送两个…，没有填写，请核对"}},
        {"a number not taken keeps the other out of its box",
         u8"券后19.9 到手59起",
         "",
         "",
         {u8"券后价格的数字后面是不认得的单位：到手59起，没有填写，请核对"}},
        // Words it knows may stand right after a number.
        {"现价", u8"原价199现价99", "199", "", {}},
        {"another label", u8"原价99券后59", "99", "59", {}},
        {"包邮 glued", u8"券后59包邮", "", "59", {}},
        {"a count of one after 元", u8"券后59.9元1件", "", "59.9", {}},
    };
    for (const PriceCase& c : cases) expectPrices(c);
}

}  // namespace
