// The reader of promotion texts: real-shaped texts and the seven fields each must give, the
// texts that hold no item, the copy text, and the window's reading within its limit.
// Every text is UTF-8: u8 literals, which stay UTF-8 although this file's plain literals are
// stored in GBK, and which stay out of the assertion macros, since several hold characters that
// GBK lacks.
#include "core/promotion/reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "core/message/composer.h"
#include "tests/support/promotion_reading.h"

namespace {

using namespace cp;
using namespace cp::test;

// A share text with bracketed labels, one combined link and a pass-code line after a dashed
// separator. It is read both by FillsTheFormFromRealShapedTexts and by the composer test, so a
// change to it changes the expected fields of the one and the expected message body of the other.
const char kSample2020[] =
    u8"集木优品…面巾纸 【包邮】\n"
    u8"【在售价】54.90元\n"
    u8"【券后价】39.90元\n"
    u8"【下单链接】https://m.tb.cn/h.VjIsNQI\n"
    u8"-----------------\n"
    u8"注意，请完整复制这条信息，$DYHU1oAqId8$，到【手机淘宝】即可查看";

// Uses Windows line ends and gives a coupon page and an item page as separate links. The reading
// keeps both links exactly as written. The composer test expects other forms of them in the body,
// so those rewrites are the composer's work, not the reader's.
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
    // Each expected reading lists title, original price, price after coupon, coupon link, item
    // link, combined link, copy text and doubts, in that order. An empty string means the box
    // stays empty.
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
    // Every text here must give no reading at all. The list covers: the empty text and one of line
    // ends only; a bare price or title with no label; links of other sites; a code without its two
    // side signs or one character short; and prices per unit with no price label.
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

// The four texts differ only in their line ends: CRLF, LF, lone CR, and LF with a leading UTF-8
// byte order mark and a final line end. All four must give the same copy text, joined by CRLF.
// Neither the mark nor the trailing line end may leave a trace in it.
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
    // Only the copy text is checked here. The other fields of these texts are covered elsewhere.
    struct CopyCase {
        const char* what;
        const char* text;
        const char* copyText;
    };
    // In the first case the pass code's line stays whole, even though its link was taken into a
    // box. In the second, a line holding only a tag and prices is dropped, while one with other
    // words stays as written.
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
    // One object serves as both the preview sink and the notice box. Preview calls are discarded.
    // Each notice is appended to notices, and the second argument of show is ignored, so the test
    // can check that the composer raised no notice.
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
        // The window is passed twice, once in each role. An empty notices string is how the test
        // tells that the composer accepted the links. The expected body begins with a CRLF before
        // the title.
        const ComposedMessage<Utf8> message =
            composeMessage<Utf8>(reading->fields, Utf8Text("C:\\tools"), window, window);
        EXPECT_EQ(message.body.bytes(), c.body) << c.what;
        EXPECT_EQ(window.notices, "") << c.what;
    }
}

// The window reads at most the first 64 KiB of a text; the cut never splits a character.
TEST(PromotionTextWithinLimit, CutsWhereACharacterBegins) {
    // The cases are built around 65536 bytes. The ASSERT_EQ stops the test at once if the
    // library's limit changes, rather than letting every case fail in confusing ways.
    constexpr std::size_t kLimit = 64 * 1024;
    ASSERT_EQ(kPromotionTextLimit, kLimit);
    struct CutCase {
        const char* what;
        std::string text;
        std::size_t kept;
    };
    // Worked cuts: 65535 'a' and a three-byte character would end at byte 65538, so the cut falls
    // before the character and keeps 65535 bytes. With 65533 'a', the character ends exactly at
    // 65536 and is kept, and only the trailing b is cut. With 65534 'a', a four-byte emoji would
    // end at 65538, so it is dropped. Stray lead bytes count as one-byte characters, so the cut
    // may land between them, keeping one of the three.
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

// The item has two prices after coupon, so its reading always carries one doubt. Padding it with a
// limit's worth of spaces pushes the text past the limit. The doubt about the unread rest must
// then come first, before the reading's own doubt. The combined link is still found, because the
// item lies within the first bytes.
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

// doubtsNotice lists at most twelve doubts, one per line joined by CRLF. Any beyond twelve are
// counted on one further line; an empty list gives an empty notice. For example, with the fourteen
// doubts built here, twelve are listed and the last line counts the two left out.
TEST(DoubtsNotice, ListsADozenDoubtsALineEachAndCountsTheOthers) {
    std::vector<Utf8Text> doubts;
    std::string listed;
    for (int i = 1; i <= 14; ++i) {
        const std::string doubt = u8"疑问" + std::to_string(i);
        doubts.push_back(Utf8Text(doubt));
        // The expected list holds the first twelve doubts, with CRLF only between them and none
        // before the first.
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
    // Each of the 2000 links of another site must give a doubt of its own. Exactly 2000 doubts
    // means the item line adds none, and the last doubt naming link 1999 shows that their order is
    // kept.
    std::string text = u8"罗技鼠标 券后9.9\n";
    for (int i = 0; i < 2000; ++i) text += "https://item.jd.com/" + std::to_string(i) + ".html\n";
    const std::optional<PromotionReading> reading = readPromotionText(Utf8Text(text));
    ASSERT_TRUE(reading.has_value());
    ASSERT_EQ(reading->doubts.size(), 2000u);
    EXPECT_EQ(reading->doubts[1999].bytes(),
              u8"不是优惠券、商品或二合一链接：https://item.jd.com/1999.html，没有填写，请核对");
    const std::string notice = doubtsNotice(reading->doubts).bytes();
    // Twelve listed doubts need eleven CRLF separators, plus one before the count line, which
    // makes 12 '\n'. The count line must say 2000 − 12 = 1988.
    EXPECT_EQ(std::count(notice.begin(), notice.end(), '\n'), 12);
    EXPECT_EQ(notice.substr(notice.rfind('\n') + 1), u8"还有 1988 处未列出");
}

}  // namespace
