/*
 * Checks the three box hints against which of the coupon, order and combined links hold text. The
 * cases expect the separate-links hint, worded differently for each box, on the coupon and order
 * boxes when those two hold text and the combined one is empty. They expect the combined hint on
 * its box when it alone holds text, and the bare prefix for the other mixes shown.
 */
#include "core/message/hints.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace cp;

struct HintCase {
    const char* coupon;
    const char* order;
    const char* combo;
    const char* couponBox;
    const char* orderBox;
    const char* comboBox;
};

TEST(Hints, NameTheWayTheComposerWillUse) {
    const char* neutral = "提示：";
    const char* separateCoupon = "提示：检测到生成类型为优惠券+下单链接分开型！";
    const char* separateOrder = "提示：检测到生成类型为优惠券+下单链接！";
    const char* combo = "提示：检测到生成类型为二合一型！";
    const HintCase cases[] = {
        {"", "", "", neutral, neutral, neutral},
        {"c", "o", "", separateCoupon, separateOrder, neutral},
        {"c", "o", "x", neutral, neutral, neutral},
        {"", "", "x", neutral, neutral, combo},
        {"c", "", "x", neutral, neutral, neutral},
        {"", "o", "", neutral, neutral, neutral},
        {"c", "", "", neutral, neutral, neutral},
    };
    for (const HintCase& c : cases) {
        // Labels a failing case by its three inputs joined with |, so an empty field shows as
        // nothing between bars.
        const std::string where = std::string(c.coupon) + "|" + c.order + "|" + c.combo;
        const GbkText coupon(c.coupon);
        const GbkText order(c.order);
        const GbkText combo(c.combo);
        EXPECT_EQ(hintForCouponBox(coupon, order, combo).bytes(), c.couponBox) << where;
        EXPECT_EQ(hintForOrderBox(coupon, order, combo).bytes(), c.orderBox) << where;
        EXPECT_EQ(hintForComboBox(coupon, order, combo).bytes(), c.comboBox) << where;
    }
}

// The window shows them from UTF-8, whatever its texts hold.
TEST(Hints, AreGivenInUtf8ForTheWindow) {
    // An emoji, which GBK has no character for, still counts as text in a box.
    const Utf8Text emoji(u8"🔥");
    const Utf8Text none;
    EXPECT_EQ(hintForCouponBox(emoji, Utf8Text("o"), none).bytes(),
              u8"提示：检测到生成类型为优惠券+下单链接分开型！");
    EXPECT_EQ(hintForOrderBox(Utf8Text("c"), emoji, none).bytes(),
              u8"提示：检测到生成类型为优惠券+下单链接！");
    EXPECT_EQ(hintForComboBox(none, none, emoji).bytes(), u8"提示：检测到生成类型为二合一型！");
    EXPECT_EQ(hintForComboBox(Utf8Text("c"), none, emoji).bytes(), u8"提示：");
}

}  // namespace
