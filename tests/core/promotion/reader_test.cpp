// The reader of promotion texts: real-shaped texts and the seven fields each must give, and
// the traps that promoters' texts hold. Every text is UTF-8: u8 literals, which stay UTF-8
// although this file's plain literals are stored in GBK, and which stay out of the assertion
// macros, since several hold characters that GBK lacks.
#include "core/promotion/reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "core/message/composer.h"
#include "tests/support/form_fields.h"

namespace {

using namespace cp;

// What a reading must give: the seven fields in the order of the form, and the doubts.
struct Expected {
    test::FormFields<const char*> fields;
    std::vector<const char*> doubts;
};

struct ReadingCase {
    const char* what;
    const char* text;
    Expected expected;
};

std::vector<std::string> bytesOf(const std::vector<Utf8Text>& texts) {
    std::vector<std::string> bytes;
    for (const Utf8Text& text : texts) bytes.push_back(text.bytes());
    return bytes;
}

void expectReading(const ReadingCase& c) {
    const std::optional<PromotionReading> reading = readPromotionText(Utf8Text(c.text));
    ASSERT_TRUE(reading.has_value()) << c.what << ": no item found";
    const ComposerInput<Utf8>& fields = reading->fields;
    EXPECT_EQ(fields.title.bytes(), c.expected.fields.title) << c.what;
    EXPECT_EQ(fields.originalPrice.bytes(), c.expected.fields.originalPrice) << c.what;
    EXPECT_EQ(fields.couponPrice.bytes(), c.expected.fields.couponPrice) << c.what;
    EXPECT_EQ(fields.couponLink.bytes(), c.expected.fields.couponLink) << c.what;
    EXPECT_EQ(fields.orderLink.bytes(), c.expected.fields.orderLink) << c.what;
    EXPECT_EQ(fields.comboLink.bytes(), c.expected.fields.comboLink) << c.what;
    EXPECT_EQ(fields.copyText.bytes(), c.expected.fields.copyText) << c.what;
    EXPECT_FALSE(fields.hasPicture) << c.what;
    const std::vector<std::string> doubts(c.expected.doubts.begin(), c.expected.doubts.end());
    EXPECT_EQ(bytesOf(reading->doubts), doubts) << c.what;
}

const char kSample2020[] =
    u8"集木优品…面巾纸 【包邮】\n"
    u8"【在售价】54.90元\n"
    u8"【券后价】39.90元\n"
    u8"【下单链接】https://m.tb.cn/h.VjIsNQI\n"
    u8"-----------------\n"
    u8"注意，请完整复制这条信息，$DYHU1oAqId8$，到【手机淘宝】即可查看";

const char kAffiliateSeparateLinks[] =
    u8"【天猫】三只松鼠每日坚果750g/30包 混合果仁\r\n"
    u8"原价：129元\r\n"
    u8"券后：¥69元\r\n"
    u8"领券：https://taoquan.taobao.com/coupon/"
    u8"unify_apply.htm?sellerId=725677994&activityId=5d3c8f\r\n"
    u8"下单：https://detail.tmall.com/item.htm?spm=a230r.1.14.1&id=612345678901&ns=1\r\n"
    u8"------------------------\r\n"
    u8"推荐理由：每天一包，30天不重样\r\n";

TEST(ReadPromotionText, FillsTheFormFromRealShapedTexts) {
    const ReadingCase cases[] = {
        {"the affiliate platform's share text, 2020",
         kSample2020,
         {u8"集木优品…面巾纸 【包邮】",
          "54.90",
          "39.90",
          "",
          "",
          "https://m.tb.cn/h.VjIsNQI",
          u8"注意，请完整复制这条信息，$DYHU1oAqId8$，到【手机淘宝】即可查看",
          {}}},
        {"the Taobao app's share, 2023-2025",
         u8"【淘宝】https://m.tb.cn/h.UvpmkC1?tk=sGbodnsOSIy CZ3457 「免插卡 随身wifi…」\n"
         u8"点击链接直接打开 或者 淘宝搜索直接打开",
         {u8"免插卡 随身wifi…",
          "",
          "",
          "",
          "",
          "https://m.tb.cn/h.UvpmkC1?tk=sGbodnsOSIy",
          u8"点击链接直接打开 或者 淘宝搜索直接打开",
          {}}},
        {"a post with 卷 for 券 and a money bag",
         u8"原价22.9，卷后💰9.9",
         {"", "22.9", "9.9", "", "", "", "", {}}},
        {"a price after coupon beside the coupon's value",
         u8"【到手价】 12.90 元\n【券面额】 3 元",
         {"", "", "12.90", "", "", "", u8"【券面额】 3 元", {}}},
        {"follow me and buy", u8"❥跟我买【8.80】", {"", "", "8.80", "", "", "", "", {}}},
        {"mathematical bold digits before the bargain sign",
         u8"𝟏𝟗.𝟗🉐稻香村月饼礼盒",
         {u8"稻香村月饼礼盒", "", "19.9", "", "", "", "", {}}},
        {"a pass code between yuan signs",
         u8"￥AbCd1234xyZ￥",
         {"", "", "", "", "", "", u8"￥AbCd1234xyZ￥", {}}},
        {"a pass code between dollar signs",
         u8"$DYHU1oAqId8$",
         {"", "", "", "", "", "", "$DYHU1oAqId8$", {}}},
        {"a pass code in brackets",
         u8"(K8cG1ozqs5N)/",
         {"", "", "", "", "", "", "(K8cG1ozqs5N)/", {}}},
        {"a link glued to the bracket before it",
         u8"】https://m.tb.cn/h.eDX99NZ",
         {"", "", "", "", "", "https://m.tb.cn/h.eDX99NZ", "", {}}},
        {"a link glued to the title after it",
         u8"https://m.tb.cn/h.x「标题」",
         {u8"标题", "", "", "", "", "https://m.tb.cn/h.x", "", {}}},
        {"the affiliate platform with a coupon page and an item page, Windows line ends",
         kAffiliateSeparateLinks,
         {u8"三只松鼠每日坚果750g/30包 混合果仁",
          "129",
          "69",
          "https://taoquan.taobao.com/coupon/unify_apply.htm?sellerId=725677994&activityId=5d3c8f",
          "https://detail.tmall.com/item.htm?spm=a230r.1.14.1&id=612345678901&ns=1",
          "",
          u8"推荐理由：每天一包，30天不重样",
          {}}},
        {"a promoter's post: spam digit, mathematical digits, 亓, a click link, paragraphs",
         u8"0【洁柔】抽纸 3层120抽*24包 整箱\n"
         u8"原价𝟓𝟗.𝟗亓 ❥跟我买【29.9】\n"
         u8"https://s.click.taobao.com/t?e=m%3D2%26s%3DaBcD\n"
         u8"👉 纸质柔软，一家人用一个月\n"
         u8"\n"
         u8"\n"
         u8"🚚 包邮 满2件再减5元\n",
         {u8"【洁柔】抽纸 3层120抽*24包 整箱",
          "59.9",
          "29.9",
          "",
          "",
          "https://s.click.taobao.com/t?e=m%3D2%26s%3DaBcD",
          u8"👉 纸质柔软，一家人用一个月\r\n\r\n🚚 包邮 满2件再减5元",
          {}}},
        {"a message this tool made, read back",
         u8"🔥【爆款】纯棉T恤™ • 男女同款\r\n"
         u8"原价99元   券后49.9元\r\n"
         u8"优惠券：http://shop.m.taobao.com/shop/coupon.htm?sellerId=1&activityId=2\r\n"
         u8"下单：https://detail.tmall.com/item.htm?id=612\r\n"
         u8"------------------------------------\r\n"
         u8"纯棉✨透气\r\n"
         u8"包邮 🚚",
         {u8"🔥【爆款】纯棉T恤™ • 男女同款",
          "99",
          "49.9",
          "http://shop.m.taobao.com/shop/coupon.htm?sellerId=1&activityId=2",
          "https://detail.tmall.com/item.htm?id=612",
          "",
          u8"纯棉✨透气\r\n包邮 🚚",
          {}}},
        {"labels on lines of their own, before the price and the link",
         u8"维达超韧抽纸 3层100抽*6包\n"
         u8"【券后价】\n"
         u8"19.9元\n"
         u8"【下单链接】\n"
         u8"https://m.tb.cn/h.abcDEF1\n"
         u8"整箱发货",
         {u8"维达超韧抽纸 3层100抽*6包",
          "",
          "19.9",
          "",
          "",
          "https://m.tb.cn/h.abcDEF1",
          u8"整箱发货",
          {}}},
        {"an older share with its pass code and the app's instructions",
         u8"【清风原木纯品抽纸3层120抽】\n"
         u8"€Xy12AbCd34Z€\n"
         u8"复制这条信息，打开手机淘宝即可领券购买\n"
         u8"券后 16.9",
         {u8"清风原木纯品抽纸3层120抽",
          "",
          "16.9",
          "",
          "",
          "",
          u8"€Xy12AbCd34Z€\r\n复制这条信息，打开手机淘宝即可领券购买",
          {}}},
    };
    for (const ReadingCase& c : cases) expectReading(c);
}

// A title alone is no item: any line could pass for one.
TEST(ReadPromotionText, FindsNoItemWithoutAMarketplaceLinkAPassCodeOrALabelledPrice) {
    const char* const texts[] = {
        "",
        u8"5.19亓",
        u8"0三只松鼠…",
        u8"今天天气不错，大家早上好\n",
        u8"三只松鼠坚果 19.9元",
        u8"满199减100，每件9.9",
        u8"京东同款 https://item.jd.com/100012043978.html",
        u8"下载App https://www.pinduoduo.com/app/download",
        u8"AbCd1234xyZ 没有两边的符号",
        u8"$AbCd1234xy$ 只有十个",
        u8"\r\n\r\n",
        // A price per unit with no price label is no item: anyone may write it.
        u8"菜场今天每斤4.8元",
        u8"单价：4.8元",
    };
    for (const char* text : texts) {
        EXPECT_FALSE(readPromotionText(Utf8Text(text)).has_value()) << text;
    }
}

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

// What a reading fills in the two price boxes, and what it says of them.
struct PriceCase {
    const char* what;
    const char* text;
    const char* originalPrice;
    const char* couponPrice;
    std::vector<const char*> doubts;
};

// Each text holds a short link, so that it holds an item whatever its prices are; the link
// fills its box without a doubt.
void expectPrices(const PriceCase& c) {
    const std::string text = std::string(c.text) + "\nhttps://m.tb.cn/h.item";
    const std::optional<PromotionReading> reading = readPromotionText(Utf8Text(text));
    ASSERT_TRUE(reading.has_value()) << c.what;
    EXPECT_EQ(reading->fields.originalPrice.bytes(), c.originalPrice) << c.what;
    EXPECT_EQ(reading->fields.couponPrice.bytes(), c.couponPrice) << c.what;
    const std::vector<std::string> doubts(c.doubts.begin(), c.doubts.end());
    EXPECT_EQ(bytesOf(reading->doubts), doubts) << c.what;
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
         {u8"券后价格没有读到数字：券后价：请看图片👨‍👩‍👧‍👦…，没有填写，请"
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

// The links, the copy text that the unused ones stay in, and the doubts; each text has a title
// and nothing else to fill.
struct LinkBoxes {
    const char* coupon;
    const char* order;
    const char* combo;
};

struct LinkCase {
    const char* what;
    const char* text;
    LinkBoxes boxes;
    const char* copyText;
    std::vector<const char*> doubts;
};

TEST(ReadPromotionText, FillsOneOfTheComposersTwoWaysOfGivingLinks) {
    const char* const coupon =
        "https://taoquan.taobao.com/coupon/unify_apply.htm?sellerId=1&activityId=2";
    const char* const item = "https://item.taobao.com/item.htm?id=5550001";
    const LinkCase cases[] = {
        {"a coupon page without an item page",
         u8"罗技鼠标\n领券：https://taoquan.taobao.com/coupon/"
         u8"unify_apply.htm?sellerId=1&activityId=2",
         {"", "", ""},
         u8"领券：https://taoquan.taobao.com/coupon/unify_apply.htm?sellerId=1&activityId=2",
         {u8"只有优惠券链接，没有下单链接：https://taoquan.taobao.com/coupon/unify_apply.htm?"
          u8"sellerId=1&activityId=2，没有填写，请核对"}},
        {"an item page without a coupon page goes to the combined link",
         u8"罗技鼠标\n下单：https://item.taobao.com/item.htm?id=5550001",
         {"", "", item},
         "",
         {u8"只有下单链接，没有优惠券链接：https://item.taobao.com/item.htm?id=5550001，"
          u8"已填在二合一链接，请核对"}},
        {"a combined page beside both separate links",
         u8"罗技鼠标\n"
         u8"领券 https://taoquan.taobao.com/coupon/unify_apply.htm?sellerId=1&activityId=2\n"
         u8"下单 https://item.taobao.com/item.htm?id=5550001\n"
         u8"二合一 https://uland.taobao.com/coupon/edetail?e=abc",
         {coupon, item, ""},
         u8"二合一 https://uland.taobao.com/coupon/edetail?e=abc",
         {u8"没有用上的链接：https://uland.taobao.com/coupon/edetail?e=abc，没有填写，请核对"}},
        {"two items: neither is filled",
         u8"罗技鼠标\n"
         u8"领券 https://taoquan.taobao.com/coupon/unify_apply.htm?sellerId=1&activityId=2\n"
         u8"https://item.taobao.com/item.htm?id=5550001\n"
         u8"https://detail.tmall.com/item.htm?id=777",
         {"", "", ""},
         u8"领券 https://taoquan.taobao.com/coupon/unify_apply.htm?sellerId=1&activityId=2\r\n"
         u8"https://item.taobao.com/item.htm?id=5550001\r\n"
         u8"https://detail.tmall.com/item.htm?id=777",
         {u8"没有用上的链接：https://taoquan.taobao.com/coupon/unify_apply.htm?sellerId=1&"
          u8"activityId=2，没有填写，请核对",
          u8"两个下单链接：https://item.taobao.com/item.htm?id=5550001 和 "
          u8"https://detail.tmall.com/item.htm?id=777，没有填写，请核对"}},
        {"one item twice, with other parameters: the first as written",
         u8"罗技鼠标\n"
         u8"领券 https://taoquan.taobao.com/coupon/unify_apply.htm?sellerId=1&activityId=2\n"
         u8"https://item.taobao.com/item.htm?spm=a1&id=5550001&ali_trackid=2\n"
         u8"https://item.taobao.com/item.htm?id=5550001",
         {coupon, "https://item.taobao.com/item.htm?spm=a1&id=5550001&ali_trackid=2", ""},
         "",
         {}},
        {"click links labelled: the one to order carries the item",
         u8"罗技鼠标\n【领券】https://s.click.taobao.com/aaa\n【下单】https://s.click.taobao.com/"
         u8"bbb",
         {"", "", "https://s.click.taobao.com/bbb"},
         u8"【领券】https://s.click.taobao.com/aaa",
         {u8"没有用上的链接：https://s.click.taobao.com/aaa，没有填写，请核对"}},
        {"two short links",
         u8"罗技鼠标\nhttps://m.tb.cn/h.aaa https://e.tb.cn/h.bbb",
         {"", "", ""},
         "https://m.tb.cn/h.aaa https://e.tb.cn/h.bbb",
         {u8"两个二合一链接：https://m.tb.cn/h.aaa 和 https://e.tb.cn/h.bbb，没有填写，请核对"}},
        {"another marketplace's link and an app download beside a short link",
         u8"罗技鼠标\n京东同款 https://item.jd.com/100012043978.html\n"
         u8"https://www.pinduoduo.com/app/download\n抢购：https://m.tb.cn/h.ccc。",
         {"", "", "https://m.tb.cn/h.ccc"},
         u8"京东同款 "
         u8"https://item.jd.com/100012043978.html\r\nhttps://www.pinduoduo.com/app/download",
         {u8"不是优惠券、商品或二合一链接：https://item.jd.com/100012043978.html，没有填写，请核对",
          u8"不是优惠券、商品或二合一链接：https://www.pinduoduo.com/app/download，没有填写，"
          u8"请核对"}},
        {"marketplace pages the composer refuses",
         u8"罗技鼠标\nhttp://item.taobao.com/item.htm?id=5\n"
         u8"https://detail.tmall.com/item.htm?spm=1&pvid=2",
         {"", "", ""},
         "http://item.taobao.com/item.htm?id=5\r\nhttps://detail.tmall.com/item.htm?spm=1&pvid=2",
         {u8"不是优惠券、商品或二合一链接：http://item.taobao.com/item.htm?id=5，没有填写，请核对",
          u8"不是优惠券、商品或二合一链接：https://detail.tmall.com/item.htm?spm=1&pvid=2，"
          u8"没有填写，请核对"}},
        // The scheme in any case, as the picture addresses take it.
        {"a short link with its scheme in capitals",
         u8"罗技鼠标\nHTTPS://m.tb.cn/h.AbC",
         {"", "", "HTTPS://m.tb.cn/h.AbC"},
         "",
         {}},
        {"a click link labelled, its scheme in mixed case",
         u8"罗技鼠标\n【领券】Http://s.click.taobao.com/aaa\n【下单】hTTps://s.click.taobao.com/"
         u8"bbb",
         {"", "", "hTTps://s.click.taobao.com/bbb"},
         u8"【领券】Http://s.click.taobao.com/aaa",
         {u8"没有用上的链接：Http://s.click.taobao.com/aaa，没有填写，请核对"}},
        // The composer's rules take these pages only as they write them: the user is told.
        {"coupon and item pages with capitals in their scheme",
         u8"罗技鼠标\n领券：HTTPS://taoquan.taobao.com/coupon/"
         u8"unify_apply.htm?sellerId=1&activityId=2\n"
         u8"下单：Https://item.taobao.com/item.htm?id=5550001",
         {"", "", ""},
         u8"领券：HTTPS://taoquan.taobao.com/coupon/unify_apply.htm?sellerId=1&activityId=2\r\n"
         u8"下单：Https://item.taobao.com/item.htm?id=5550001",
         {u8"链接开头的 http 要写成小写：HTTPS://taoquan.taobao.com/coupon/unify_apply.htm?"
          u8"sellerId=1&activityId=2，没有填写，请核对",
          u8"链接开头的 http 要写成小写：Https://item.taobao.com/item.htm?id=5550001，没有填写，"
          u8"请核对"}},
        // Were any of them taken with the punctuation around it, they would be two links.
        {"links end at brackets and lose the punctuation after them",
         u8"罗技鼠标\n抢购（https://m.tb.cn/h.ddd）\n(https://m.tb.cn/h.ddd)\n"
         u8"https://m.tb.cn/h.ddd.\n【https://m.tb.cn/h.ddd】，https://m.tb.cn/h.ddd!",
         {"", "", "https://m.tb.cn/h.ddd"},
         "",
         {}},
    };
    for (const LinkCase& c : cases) {
        const std::optional<PromotionReading> reading = readPromotionText(Utf8Text(c.text));
        ASSERT_TRUE(reading.has_value()) << c.what;
        EXPECT_EQ(reading->fields.title.bytes(), u8"罗技鼠标") << c.what;
        EXPECT_EQ(reading->fields.couponLink.bytes(), c.boxes.coupon) << c.what;
        EXPECT_EQ(reading->fields.orderLink.bytes(), c.boxes.order) << c.what;
        EXPECT_EQ(reading->fields.comboLink.bytes(), c.boxes.combo) << c.what;
        EXPECT_EQ(reading->fields.copyText.bytes(), c.copyText) << c.what;
        const std::vector<std::string> doubts(c.doubts.begin(), c.doubts.end());
        EXPECT_EQ(bytesOf(reading->doubts), doubts) << c.what;
    }
}

TEST(ReadPromotionText, TakesTheTitleInItsOrder) {
    struct TitleCase {
        const char* what;
        const char* text;
        const char* title;
    };
    const TitleCase cases[] = {
        {"the text in 「」 comes first",
         u8"今日好价\n【淘宝】https://m.tb.cn/h.a 「罗技M330静音鼠标」", u8"罗技M330静音鼠标"},
        {"then a line that is only 【…】", u8"今日好价\n【罗技M330无线静音鼠标】\n券后89",
         u8"罗技M330无线静音鼠标"},
        {"a platform tag is no title", u8"【淘宝】\n罗技鼠标\n券后89", u8"罗技鼠标"},
        {"nor is a short tag", u8"【包邮】\n罗技鼠标\n券后89", u8"罗技鼠标"},
        {"a spam digit before 【 goes", u8"0【罗技】M330无线鼠标\n券后89",
         u8"【罗技】M330无线鼠标"},
        {"a title that starts with a digit stays", u8"5斤装赣南脐橙\n券后29.9", u8"5斤装赣南脐橙"},
        {"a leading digit without 【 stays", u8"0三只松鼠…坚果\n券后29.9", u8"0三只松鼠…坚果"},
        {"a price cut out leaves the rest of its line", u8"三只松鼠坚果，券后19.9元",
         u8"三只松鼠坚果"},
        {"nor a price label before a number that is no price", u8"到手3罐\n罗技鼠标\n券后89",
         u8"罗技鼠标"},
        {"a name and its number are no title", u8"【券面额】 3 元\n罗技鼠标\n券后89", u8"罗技鼠标"},
        {"nor the pass code's line and the instructions",
         u8"复制这条信息打开手机淘宝\n$DYHU1oAqId8$ 好物\n罗技鼠标", u8"罗技鼠标"},
        {"nor a label for the link below it", u8"领券：\nhttps://m.tb.cn/h.a\n罗技鼠标",
         u8"罗技鼠标"},
    };
    for (const TitleCase& c : cases) {
        const std::optional<PromotionReading> reading = readPromotionText(Utf8Text(c.text));
        ASSERT_TRUE(reading.has_value()) << c.what;
        EXPECT_EQ(reading->fields.title.bytes(), c.title) << c.what;
    }
}

// A chat program writes [图片] for a picture and /微笑 for a face in the text it copies: they stay
// in the copy text and are never the title, nor part of it.
TEST(ReadPromotionText, KeepsAChatProgramsPlaceholdersOutOfTheTitle) {
    const ReadingCase cases[] = {
        {"a picture before the title",
         u8"[图片]\n罗技M330静音鼠标 券后89\nhttps://m.tb.cn/h.a",
         {u8"罗技M330静音鼠标", "", "89", "", "", "https://m.tb.cn/h.a", u8"[图片]", {}}},
        {"faces and stickers",
         u8"[表情]/微笑/呲牙\n[动画表情]\n罗技M330静音鼠标 券后89\nhttps://m.tb.cn/h.a",
         {u8"罗技M330静音鼠标",
          "",
          "89",
          "",
          "",
          "https://m.tb.cn/h.a",
          u8"[表情]/微笑/呲牙\r\n[动画表情]",
          {}}},
        {"on the title's line",
         u8"[图片]罗技M330静音鼠标 /微笑 券后89\nhttps://m.tb.cn/h.a",
         {u8"罗技M330静音鼠标", "", "89", "", "", "https://m.tb.cn/h.a", "", {}}},
        {"beside the prices, the line stays",
         u8"罗技M330静音鼠标\n[图片] 券后89\nhttps://m.tb.cn/h.a",
         {u8"罗技M330静音鼠标", "", "89", "", "", "https://m.tb.cn/h.a", u8"[图片] 券后89", {}}},
        {"a slash between words is no face",
         u8"罗技鼠标 男/女款 券后89\nhttps://m.tb.cn/h.a",
         {u8"罗技鼠标 男/女款", "", "89", "", "", "https://m.tb.cn/h.a", "", {}}},
    };
    for (const ReadingCase& c : cases) expectReading(c);
}

// A browser copies a picture's alt text into the text: the shop logo's "店铺" before the item's
// title. The alt texts of the page come with the text; a line that is one of them is no title.
TEST(ReadPromotionText, NeverTakesAPicturesAltTextForTheTitle) {
    struct AltCase {
        const char* what;
        const char* text;
        std::vector<const char*> altTexts;
        const char* title;
        const char* copyText;
    };
    const AltCase cases[] = {
        {"a shop logo's alt text",
         u8"店铺\n罗技M330静音鼠标 券后89\nhttps://m.tb.cn/h.a",
         {u8"店铺"},
         u8"罗技M330静音鼠标",
         u8"店铺"},
        {"without the alt texts it is the title",
         u8"店铺\n罗技M330静音鼠标 券后89\nhttps://m.tb.cn/h.a",
         {},
         u8"店铺",
         u8"罗技M330静音鼠标 券后89"},
        {"spaces around either",
         u8"  店铺\u3000\n罗技M330静音鼠标 券后89\nhttps://m.tb.cn/h.a",
         {u8" 店铺 ", u8"天猫超市"},
         u8"罗技M330静音鼠标",
         u8"  店铺\u3000"},
        {"an alt text in 「」",
         u8"「官方旗舰店」\n罗技M330静音鼠标 券后89\nhttps://m.tb.cn/h.a",
         {u8"「官方旗舰店」"},
         u8"罗技M330静音鼠标",
         u8"「官方旗舰店」"},
        {"in 【】",
         u8"【罗技官方旗舰店】\n罗技M330静音鼠标 券后89\nhttps://m.tb.cn/h.a",
         {u8"【罗技官方旗舰店】"},
         u8"罗技M330静音鼠标",
         u8"【罗技官方旗舰店】"},
        {"a part of a line is no alt text of it",
         u8"店铺 罗技M330静音鼠标 券后89\nhttps://m.tb.cn/h.a",
         {u8"店铺"},
         u8"店铺 罗技M330静音鼠标",
         ""},
    };
    for (const AltCase& c : cases) {
        std::vector<Utf8Text> altTexts;
        for (const char* alt : c.altTexts) altTexts.push_back(Utf8Text(alt));
        const std::optional<PromotionReading> reading =
            readPromotionText(Utf8Text(c.text), altTexts);
        ASSERT_TRUE(reading.has_value()) << c.what;
        EXPECT_EQ(reading->fields.title.bytes(), c.title) << c.what;
        EXPECT_EQ(reading->fields.copyText.bytes(), c.copyText) << c.what;
        EXPECT_EQ(reading->fields.couponPrice.bytes(), "89") << c.what;
        EXPECT_TRUE(reading->doubts.empty()) << c.what;
    }
}

TEST(ReadPromotionText, SeparatesTheCopyTextsLinesWithCrLfWhateverTheTextsLineEnds) {
    for (const char* text :
         {u8"罗技鼠标 券后9.9\r\n第一行\r\n第二行", u8"罗技鼠标 券后9.9\n第一行\n第二行",
          u8"罗技鼠标 券后9.9\r第一行\r第二行",
          u8"\xEF\xBB\xBF罗技鼠标 券后9.9\n第一行\n第二行\n"}) {
        const std::optional<PromotionReading> reading = readPromotionText(Utf8Text(text));
        ASSERT_TRUE(reading.has_value()) << text;
        EXPECT_EQ(reading->fields.copyText.bytes(), u8"第一行\r\n第二行") << text;
    }
}

TEST(ReadPromotionText, KeepsTheOtherLinesWholeInTheCopyText) {
    struct CopyCase {
        const char* what;
        const char* text;
        const char* copyText;
    };
    const CopyCase cases[] = {
        {"the pass code's line, with the link that went into a box",
         u8"罗技鼠标\n￥AbCd1234xyZ￥ https://m.tb.cn/h.a 复制打开\n==========\n【二合一】",
         u8"￥AbCd1234xyZ￥ https://m.tb.cn/h.a 复制打开"},
        {"a line of prices with a tag goes, one with words stays whole",
         u8"罗技鼠标\n【价格】原价249，券后199\n满减后 包邮 原价249\nhttps://m.tb.cn/h.a",
         u8"满减后 包邮 原价249"},
        {"separators, labels alone and platform tags go",
         u8"罗技鼠标\n———\n～～～～\n【券后价】\n9.9\n【淘宝】\n好评如潮\n【下单链接】\nhttps://"
         u8"m.tb.cn/h.a",
         u8"好评如潮"},
    };
    for (const CopyCase& c : cases) {
        const std::optional<PromotionReading> reading = readPromotionText(Utf8Text(c.text));
        ASSERT_TRUE(reading.has_value()) << c.what;
        EXPECT_EQ(reading->fields.copyText.bytes(), c.copyText) << c.what;
    }
}

// The reading goes to the composer as it is: its links are one of the two ways, accepted.
TEST(ReadPromotionText, GivesFieldsTheComposerMakesTheMessageOf) {
    struct Silent final : PreviewSink<Utf8>, NoticeBox<Utf8> {
        void clear() override {}
        void append(const Utf8Text&) override {}
        void show(const Utf8Text& text, const Utf8Text&) override { notices += text.bytes(); }
        std::string notices;
    };
    struct MessageCase {
        const char* what;
        const char* text;
        const char* body;
    };
    const MessageCase cases[] = {
        {"the combined link", kSample2020,
         u8"\r\n集木优品…面巾纸 【包邮】\r\n原价54.90元   券后39.90元\r\n"
         u8"优惠券下单链接：https://m.tb.cn/h.VjIsNQI\r\n------------------------------------\r\n"
         u8"注意，请完整复制这条信息，$DYHU1oAqId8$，到【手机淘宝】即可查看"},
        {"the separate links", kAffiliateSeparateLinks,
         u8"\r\n三只松鼠每日坚果750g/30包 混合果仁\r\n原价129元   券后69元\r\n"
         u8"优惠券：http://shop.m.taobao.com/shop/"
         u8"coupon.htm?sellerId=725677994&activityId=5d3c8f\r\n"
         u8"下单：https://detail.tmall.com/item.htm?id=612345678901\r\n"
         u8"------------------------------------\r\n推荐理由：每天一包，30天不重样"},
    };
    for (const MessageCase& c : cases) {
        const std::optional<PromotionReading> reading = readPromotionText(Utf8Text(c.text));
        ASSERT_TRUE(reading.has_value()) << c.what;
        Silent window;
        const ComposedMessage<Utf8> message =
            composeMessage<Utf8>(reading->fields, Utf8Text("C:\\tools"), window, window);
        EXPECT_EQ(message.body.bytes(), c.body) << c.what;
        EXPECT_EQ(window.notices, "") << c.what;
    }
}

TEST(NormalisedPromotionText, MakesLookAlikeDigitsAndLettersPlain) {
    struct NormalCase {
        const char* text;
        const char* normalised;
    };
    const NormalCase cases[] = {
        {u8"𝟏𝟗.𝟗🉐", u8"19.9🉐"},
        {u8"𝟘𝟙 𝟬𝟭 𝟶𝟷", "01 01 01"},
        {u8"３９．９元", u8"39.9元"},
        {u8"ＡＢｃ 𝐍𝐈𝐊𝐄 𝒙𝒚", "ABc NIKE xy"},
        {u8"¥9 ￥9", u8"￥9 ￥9"},
        {u8"5.19亓 8 亓 亓官", u8"5.19元 8 元 亓官"},
        {u8"9\n亓", u8"9\n亓"},
        {u8"卷后 劵后 券后 卷纸", u8"券后 券后 券后 卷纸"},
        // Each number as a box takes it: the one mark on each digit out, money as people say it
        // as the number it means; a number with marks that differ stays as it is.
        {u8"3̶9̶9̶ 1️⃣9⃣ 3̶99", u8"399 19 3̶99"},
        {u8"9块9 9块9毛 5毛 9块 M330", u8"9.9 9.9 0.5 9块 M330"},
        {"a\xFF"
         "b",
         u8"a\uFFFDb"},
        // A character cut off, an overlong form, a surrogate, a value past U+10FFFF: each of
        // their bytes one U+FFFD; a whole four-byte character kept.
        {"a\xE4\xB8"
         "b",
         u8"a\uFFFD\uFFFDb"},
        {"\xC0\x80\xED\xA0\x80", u8"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"\xF4\x90\x80\x80\xF0\x9F\x98\x80", u8"\uFFFD\uFFFD\uFFFD\uFFFD😀"},
    };
    for (const NormalCase& c : cases) {
        EXPECT_EQ(normalisedPromotionText(Utf8Text(c.text)).bytes(), c.normalised) << c.normalised;
    }
}

// The window reads at most the first 64 KiB of a text; the cut never splits a character.
TEST(PromotionTextWithinLimit, CutsWhereACharacterBegins) {
    constexpr std::size_t kLimit = 64 * 1024;
    ASSERT_EQ(kPromotionTextLimit, kLimit);
    struct CutCase {
        const char* what;
        std::string text;
        std::size_t kept;
    };
    const CutCase cases[] = {
        {"a text of the limit, whole", std::string(kLimit, 'a'), kLimit},
        {"one byte more", std::string(kLimit + 1, 'a'), kLimit},
        {"a character of three bytes across the limit", std::string(kLimit - 1, 'a') + u8"元",
         kLimit - 1},
        {"one that ends at the limit", std::string(kLimit - 3, 'a') + u8"元b", kLimit},
        {"a character of four bytes across it", std::string(kLimit - 2, 'a') + u8"😀", kLimit - 2},
        {"bytes that begin no character are characters of their own",
         std::string(kLimit - 1, 'a') + "\xE5\xE5\xE5", kLimit},
    };
    for (const CutCase& c : cases) {
        EXPECT_EQ(promotionTextWithinLimit(Utf8Text(c.text)).bytes(), c.text.substr(0, c.kept))
            << c.what;
    }
}

TEST(ReadPromotionTextWithinLimit, SaysFirstThatTheRestWasNotRead) {
    const std::string item = u8"罗技鼠标 券后39.9 到手29.9\nhttps://m.tb.cn/h.a\n";
    const std::string padding(kPromotionTextLimit, ' ');

    const auto cut = readPromotionTextWithinLimit(Utf8Text(item + padding));
    ASSERT_TRUE(cut.has_value());
    EXPECT_EQ(bytesOf(cut->doubts),
              (std::vector<std::string>{u8"文字太长，只读了前面 64 KB，后面的没有读，请核对",
                                        u8"两个券后价格：39.9 和 29.9，没有填写，请核对"}));
    EXPECT_EQ(cut->fields.comboLink.bytes(), "https://m.tb.cn/h.a");

    const auto whole = readPromotionTextWithinLimit(Utf8Text(item));
    ASSERT_TRUE(whole.has_value());
    EXPECT_EQ(bytesOf(whole->doubts),
              std::vector<std::string>{u8"两个券后价格：39.9 和 29.9，没有填写，请核对"});

    // The pictures' alt texts go with the text.
    const std::string withLogo = u8"店铺\n" + item;
    const std::vector<Utf8Text> altTexts = {Utf8Text(u8"店铺")};
    for (const std::string& text : {withLogo, withLogo + padding}) {
        const auto read = readPromotionTextWithinLimit(Utf8Text(text), altTexts);
        ASSERT_TRUE(read.has_value());
        EXPECT_EQ(read->fields.title.bytes(), u8"罗技鼠标");
    }

    // An item after the limit is not read by the window; the command line reads it.
    EXPECT_FALSE(readPromotionTextWithinLimit(Utf8Text(padding + item)).has_value());
    EXPECT_TRUE(readPromotionText(Utf8Text(padding + item)).has_value());
}

TEST(DoubtsNotice, ListsADozenDoubtsALineEachAndCountsTheOthers) {
    std::vector<Utf8Text> doubts;
    std::string listed;
    for (int i = 1; i <= 14; ++i) {
        const std::string doubt = u8"疑问" + std::to_string(i);
        doubts.push_back(Utf8Text(doubt));
        if (i <= 12) listed += (i > 1 ? "\r\n" : "") + doubt;
    }
    EXPECT_EQ(doubtsNotice({}).bytes(), "");
    EXPECT_EQ(doubtsNotice({doubts.begin(), doubts.begin() + 2}).bytes(), u8"疑问1\r\n疑问2");
    EXPECT_EQ(doubtsNotice({doubts.begin(), doubts.begin() + 12}).bytes(), listed);
    EXPECT_EQ(doubtsNotice({doubts.begin(), doubts.begin() + 13}).bytes(),
              listed + u8"\r\n还有 1 处未列出");
    EXPECT_EQ(doubtsNotice(doubts).bytes(), listed + u8"\r\n还有 2 处未列出");
}

// Each link of another site is a doubt of its own; the notice tells a dozen and counts the rest.
TEST(DoubtsNotice, TellsADozenOfThousandsOfLinksLeftOut) {
    std::string text = u8"罗技鼠标 券后9.9\n";
    for (int i = 0; i < 2000; ++i) text += "https://item.jd.com/" + std::to_string(i) + ".html\n";
    const std::optional<PromotionReading> reading = readPromotionText(Utf8Text(text));
    ASSERT_TRUE(reading.has_value());
    ASSERT_EQ(reading->doubts.size(), 2000u);
    EXPECT_EQ(reading->doubts[1999].bytes(),
              u8"不是优惠券、商品或二合一链接：https://item.jd.com/1999.html，没有填写，请核对");
    const std::string notice = doubtsNotice(reading->doubts).bytes();
    EXPECT_EQ(std::count(notice.begin(), notice.end(), '\n'), 12);
    EXPECT_EQ(notice.substr(notice.rfind('\n') + 1), u8"还有 1988 处未列出");
}

}  // namespace
