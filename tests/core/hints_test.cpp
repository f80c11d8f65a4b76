/*
 * Checks the three hint texts shown beside the coupon, order and combined link boxes: a box names
 * a way only when the fields pick it, and otherwise reads the neutral prefix.
 */
#include <gtest/gtest.h>

#include "core/hints.h"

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
    // The separate hints need both the coupon and order links with no combined link, and the
    // combined hint needs the combined link alone; any other mix is neutral in every box.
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
        const std::string where = std::string(c.coupon) + "|" + c.order + "|" + c.combo;
        EXPECT_EQ(hintForCouponBox(c.coupon, c.order, c.combo), c.couponBox) << where;
        EXPECT_EQ(hintForOrderBox(c.coupon, c.order, c.combo), c.orderBox) << where;
        EXPECT_EQ(hintForComboBox(c.coupon, c.order, c.combo), c.comboBox) << where;
    }
}

// The window shows them from UTF-8, whatever its texts hold.
TEST(Hints, AreGivenInUtf8ForTheWindow) {
    const std::string emoji = u8"🔥";
    EXPECT_EQ(hintForCouponBox<Utf8>(emoji, "o", ""),
              u8"提示：检测到生成类型为优惠券+下单链接分开型！");
    EXPECT_EQ(hintForOrderBox<Utf8>("c", emoji, ""), u8"提示：检测到生成类型为优惠券+下单链接！");
    EXPECT_EQ(hintForComboBox<Utf8>("", "", emoji), u8"提示：检测到生成类型为二合一型！");
    // A coupon link beside the combined link makes the combined box neutral too.
    EXPECT_EQ(hintForComboBox<Utf8>("c", "", emoji), u8"提示：");
}

}  // namespace
