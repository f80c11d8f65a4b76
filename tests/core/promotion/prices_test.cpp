// The prices of promotion texts: which numbers are prices, which price fills each box, and
// what the reader says of those that keep a box empty.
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

// Each text holds a link, so it holds an item whatever its numbers are.
TEST(ReadPromotionText, TakesPricesOnlyFromLabelledNumbers) {
    struct PriceCase {
        const char* what;
        const char* text;
        const char* originalPrice;
        const char* couponPrice;
    };
    const PriceCase cases[] = {
        {"the coupon's value is no price", u8"券后价 19.9元 券面额 3元", "", "19.9"},
        {"a number of 满…减… is no price", u8"满199减100 券后99", "", "99"},
        {"立减 before a price", u8"立减20 券后59", "", "59"},
        {"a refund is no price, not even after a money bag", u8"返💰5", "", ""},
        {"after 每件 is no price, not even before the bargain sign", u8"每件9.9🉐", "", ""},
        {"a 满减 before the bargain sign", u8"满99减10🉐", "", ""},
        {"cans", u8"到手3罐", "", ""},
        {"grams", u8"到手500g", "", ""},
        {"pieces", u8"到手2件", "", ""},
        {"jin", u8"到手5斤", "", ""},
        {"volts and amperes", u8"到手12V 券后2A", "", ""},
        {"days", u8"到手7天", "", ""},
        {"a range", u8"券后19-29", "", ""},
        {"包邮 after a price is no unit", u8"原价 99 券后 59 包邮", "99", "59"},
        {"优惠前 and 到手", u8"优惠前89 到手价：￥59", "89", "59"},
        {"劵 for 券", u8"劵后9.9", "", "9.9"},
        {"5.19亓 after a label", u8"券后5.19亓", "", "5.19"},
        {"full-width digits and point", u8"券后３９．９元", "", "39.9"},
        {"groups of thousands", u8"在售价 1,299.00元 券后 1,099.00元", "1,299.00", "1,099.00"},
        {"one amount written twice is one price", u8"券后39.9\n💰39.90", "", "39.9"},
        {"a label on the line before", u8"【原价】\n¥ 88", "88", ""},
    };
    for (const PriceCase& c : cases) {
        const std::string text = std::string(c.text) + "\nhttps://m.tb.cn/h.item";
        const std::optional<PromotionReading> reading = readPromotionText(Utf8Text(text));
        ASSERT_TRUE(reading.has_value()) << c.what;
        EXPECT_EQ(reading->fields.originalPrice.bytes(), c.originalPrice) << c.what;
        EXPECT_EQ(reading->fields.couponPrice.bytes(), c.couponPrice) << c.what;
    }
}

// A price per unit in the box would promise it for the whole item: 4.8元/斤 for a box of nine
// jin would go out as "券后4.8元".
TEST(ReadPromotionText, NeverFillsAPricePerUnitAndSaysWhy) {
    const PriceCase cases[] = {
        {"jin after a money bag",
         u8"到手💰4.8元/斤，一箱约9斤",
         "",
         "",
         {u8"到手💰4.8元/斤 是单价，没有填写，请核对"}},
        {"no 元 before the slash",
         u8"到手4.8/斤",
         "",
         "",
         {u8"到手4.8/斤 是单价，没有填写，请核对"}},
        {"a label with 价 and a colon",
         u8"券后价：9.9元/斤",
         "",
         "",
         {u8"券后价：9.9元/斤 是单价，没有填写，请核对"}},
        {"pieces", u8"券后29.9元/件", "", "", {u8"券后29.9元/件 是单价，没有填写，请核对"}},
        {"a weight with its number",
         u8"到手 4.8元/500g",
         "",
         "",
         {u8"到手 4.8元/500g 是单价，没有填写，请核对"}},
        {"一 for the slash",
         u8"到手4.8元一斤",
         "",
         "",
         {u8"到手4.8元一斤 是单价，没有填写，请核对"}},
        {"每 for the slash",
         u8"券后9.9元每包",
         "",
         "",
         {u8"券后9.9元每包 是单价，没有填写，请核对"}},
        {"每 and the unit before the number",
         u8"每斤4.8元",
         "",
         "",
         {u8"每斤4.8元 是单价，没有填写，请核对"}},
        {"每 and the unit between the label and the number",
         u8"到手价每斤4.8元",
         "",
         "",
         {u8"到手价每斤4.8元 是单价，没有填写，请核对"}},
        {"单价", u8"单价：4.8元", "", "", {u8"单价：4.8元 是单价，没有填写，请核对"}},
        {"kilograms", u8"券后9.9元/kg", "", "", {u8"券后9.9元/kg 是单价，没有填写，请核对"}},
        {"a full-width slash and litres",
         u8"券后39.9元／L",
         "",
         "",
         {u8"券后39.9元／L 是单价，没有填写，请核对"}},
        {"spaces around the slash, a count before the unit",
         u8"券后 29.9 元 / 2件",
         "",
         "",
         {u8"券后 29.9 元 / 2件 是单价，没有填写，请核对"}},
        {"a money sign before the number, as the reader reads it",
         u8"到手¥12.8/盒",
         "",
         "",
         {u8"到手￥12.8/盒 是单价，没有填写，请核对"}},
        {"both prices per unit",
         u8"原价19.9元/瓶 券后9.9元/瓶",
         "",
         "",
         {u8"原价19.9元/瓶 是单价，没有填写，请核对", u8"券后9.9元/瓶 是单价，没有填写，请核对"}},
        {"the same price per unit twice is said once",
         u8"到手4.8/斤\n到手4.8/斤",
         "",
         "",
         {u8"到手4.8/斤 是单价，没有填写，请核对"}},
        {"beside the price of the item, said only where its box stays empty",
         u8"原价29.9 每斤4.8元",
         "29.9",
         "",
         {u8"每斤4.8元 是单价，没有填写，请核对"}},
        {"a price per unit beside the price after coupon says nothing",
         u8"券后19.9元 折合每斤3.98元",
         "",
         "19.9",
         {}},
        // What follows a slash or a 一 is no unit here: these are prices.
        {"包邮 after the slash", u8"券后9.9元/包邮", "", "9.9", {}},
        {"another label after the slash", u8"券后9.9/原价19.9", "19.9", "9.9", {}},
        {"一起", u8"券后9.9元 一起买更划算", "", "9.9", {}},
        {"每 after a space begins words of its own", u8"券后19.9元 每斤不到4元", "", "19.9", {}},
    };
    for (const PriceCase& c : cases) expectPrices(c);
}

// A price per unit under a price label still shows that the text holds an item: the form is
// filled, the price box stays empty and the doubt says why.
TEST(ReadPromotionText, ReadsATextWhoseOnlyPriceIsPerUnit) {
    expectReading({"a box of oranges",
                   u8"赣南脐橙 新鲜当季\n到手💰4.8元/斤，一箱约9斤",
                   {u8"赣南脐橙 新鲜当季",
                    "",
                    "",
                    "",
                    "",
                    "",
                    u8"到手💰4.8元/斤，一箱约9斤",
                    {u8"到手💰4.8元/斤 是单价，没有填写，请核对"}}});
}

TEST(ReadPromotionText, ReadsTheMoneysNamesAndTheTraditionalSpellings) {
    const PriceCase cases[] = {
        {"RMB before the number", u8"到手价：RMB 199", "", "199", {}},
        {"rmb glued to it", u8"到手rmb9.9", "", "9.9", {}},
        {"人民币 before the number", u8"券后人民币199元", "", "199", {}},
        {"CNY before the number", u8"到手价 CNY 88", "", "88", {}},
        {"RMB after the number", u8"券后199RMB", "", "199", {}},
        {"原價", u8"原價：299", "299", "", {}},
        {"券後價", u8"券後價：199", "", "199", {}},
        {"卷後 for 券後", u8"卷後9.9", "", "9.9", {}},
        {"到手價", u8"到手價：59", "", "59", {}},
        {"折後價", u8"折後價：59", "", "59", {}},
        {"折后价", u8"折后价：59", "", "59", {}},
        {"both, traditional", u8"原價299 券後價199", "299", "199", {}},
        {"在售價, 優惠前 and 跟我買",
         u8"在售價￥88 跟我買 66\n優惠前 99",
         "",
         "66",
         {u8"两个商品原价：88 和 99，没有填写，请核对"}},
        {"人民幣 and a price per unit",
         u8"到手人民幣4.8元/斤",
         "",
         "",
         {u8"到手人民幣4.8元/斤 是单价，没有填写，请核对"}},
    };
    for (const PriceCase& c : cases) expectPrices(c);
}

// A price label that the reader finds with no number it can take after it: the box stays
// empty, and the doubt shows the label with what follows it.
TEST(ReadPromotionText, SaysWhichLabelItFoundWithNoNumberWhereABoxStaysEmpty) {
    const PriceCase cases[] = {
        {"a picture for a price",
         u8"券后价：见图",
         "",
         "",
         {u8"券后价格没有读到数字：券后价：见图，没有填写，请核对"}},
        {"words for a price",
         u8"到手价：请私聊",
         "",
         "",
         {u8"券后价格没有读到数字：到手价：请私聊，没有填写，请核对"}},
        {"a label alone on its line, with its bracket",
         u8"【券后价】\n见图",
         "",
         "",
         {u8"券后价格没有读到数字：【券后价】，没有填写，请核对"}},
        {"a count after the label",
         u8"到手3罐",
         "",
         "",
         {u8"券后价格没有读到数字：到手3罐，没有填写，请核对"}},
        {"the original price, the other box filled",
         u8"原价：见详情页\n券后29.9",
         "",
         "29.9",
         {u8"商品原价没有读到数字：原价：见详情页，没有填写，请核对"}},
        {"two labels in one doubt",
         u8"券后价：见图\n到手价：请私聊",
         "",
         "",
         {u8"券后价格没有读到数字：券后价：见图 和 到手价：请私聊，没有填写，请核对"}},
        {"a long line is shown to its sixteenth character",
         u8"券后价请在下单页面查看最终价格为准哦",
         "",
         "",
         {u8"券后价格没有读到数字：券后价请在下单页面查看最终价格为…，没有填写，请核对"}},
        {"a box that a number fills says nothing of the label without one",
         u8"领券后下单 券后29.9",
         "",
         "29.9",
         {}},
    };
    for (const PriceCase& c : cases) expectPrices(c);
}

TEST(ReadPromotionText, LeavesAFieldWithTwoPricesEmptyAndSaysWhy) {
    const ReadingCase cases[] = {
        {"two prices after coupon",
         u8"罗技M330静音鼠标\n券后39.9\n到手价 29.9\nhttps://m.tb.cn/h.a",
         {u8"罗技M330静音鼠标",
          "",
          "",
          "",
          "",
          "https://m.tb.cn/h.a",
          u8"券后39.9\r\n到手价 29.9",
          {u8"两个券后价格：39.9 和 29.9，没有填写，请核对"}}},
        {"three original prices, one price after coupon",
         u8"罗技M330静音鼠标 原价99 原价89 原价79 券后59",
         {u8"罗技M330静音鼠标",
          "",
          "59",
          "",
          "",
          "",
          "",
          {u8"多个商品原价：99 和 89 和 79，没有填写，请核对"}}},
        {"seven prices after coupon: five are named, all are counted",
         u8"罗技M330静音鼠标\n券后11 券后12 券后13 券后14 券后15 券后16 券后17",
         {u8"罗技M330静音鼠标",
          "",
          "",
          "",
          "",
          "",
          u8"券后11 券后12 券后13 券后14 券后15 券后16 券后17",
          {u8"多个券后价格：11 和 12 和 13 和 14 和 15 等 7 个，没有填写，请核对"}}},
    };
    for (const ReadingCase& c : cases) expectReading(c);
}

// 2件到手74.85 is the price of two: filled where the field has no other price, with a doubt
// that says so; beside a price of one it says nothing, as a price per unit does. Its line stays
// in the copy text, so that the message still says what the price is for.
TEST(ReadPromotionText, FillsAPriceOfSeveralPiecesWhereItIsTheOnlyOne) {
    expectReading({"two pieces before the label",
                   u8"罗技M330静音鼠标\n2件到手¥74.85\nhttps://m.tb.cn/h.a",
                   {u8"罗技M330静音鼠标",
                    "",
                    "74.85",
                    "",
                    "",
                    "https://m.tb.cn/h.a",
                    u8"2件到手¥74.85",
                    {u8"2件到手￥74.85 是 2 件的价格，已填在券后价格，请核对"}}});
    const PriceCase cases[] = {
        {"拍 and a space",
         u8"拍2件 到手74.85",
         "",
         "74.85",
         {u8"拍2件 到手74.85 是 2 件的价格，已填在券后价格，请核对"}},
        {"满", u8"满2件到手59", "", "59", {u8"满2件到手59 是 2 件的价格，已填在券后价格，请核对"}},
        {"after 元",
         u8"到手74.85元2件",
         "",
         "74.85",
         {u8"到手74.85元2件 是 2 件的价格，已填在券后价格，请核对"}},
        {"after 块",
         u8"到手39块3件",
         "",
         "39",
         {u8"到手39块3件 是 3 件的价格，已填在券后价格，请核对"}},
        {"the same price twice is said once",
         u8"2件到手74.85\n拍2件 到手74.850",
         "",
         "74.85",
         {u8"2件到手74.85 是 2 件的价格，已填在券后价格，请核对"}},
        {"beside the price of one", u8"券后39.9 拍2件 到手74.85", "", "39.9", {}},
        {"one piece is the price of one", u8"1件到手39.9", "", "39.9", {}},
        {"two prices of several pieces",
         u8"2件到手74.85 3件到手99",
         "",
         "",
         {u8"2件到手74.85 是 2 件的价格，没有填写，请核对",
          u8"3件到手99 是 3 件的价格，没有填写，请核对"}},
    };
    for (const PriceCase& c : cases) expectPrices(c);
}

}  // namespace
