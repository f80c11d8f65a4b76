// The titles of promotion texts: the order of their kinds, and what is never a title.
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

}  // namespace
