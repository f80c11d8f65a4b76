// The links of promotion texts: which of them fill the link boxes, which stay in the copy text,
// and the doubts about them.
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

}  // namespace
