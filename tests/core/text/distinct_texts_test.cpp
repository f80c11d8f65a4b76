#include "core/text/distinct_texts.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using cp::DistinctTexts;

// Enough texts to make the set grow several times, each added twice: the second time finds the
// first, whatever has come in between.
TEST(DistinctTexts, FindsEachTextItHoldsAndKeepsTheOrderTheyCame) {
    DistinctTexts texts;
    constexpr int kCount = 1000;
    for (int i = 0; i < kCount; ++i) {
        const DistinctTexts::Added added = texts.add("https://m.tb.cn/h." + std::to_string(i));
        EXPECT_TRUE(added.isNew) << i;
        EXPECT_EQ(added.index, static_cast<std::size_t>(i));
    }
    const DistinctTexts::Added empty = texts.add("");
    EXPECT_TRUE(empty.isNew);
    for (int i = kCount - 1; i >= 0; --i) {
        const DistinctTexts::Added again = texts.add("https://m.tb.cn/h." + std::to_string(i));
        EXPECT_FALSE(again.isNew) << i;
        EXPECT_EQ(again.index, static_cast<std::size_t>(i));
        EXPECT_EQ(texts[again.index], "https://m.tb.cn/h." + std::to_string(i));
    }
    EXPECT_FALSE(texts.add("").isNew);
    EXPECT_EQ(texts.size(), static_cast<std::size_t>(kCount + 1));
    EXPECT_EQ(texts[kCount], "");
}

// Asking leaves the set as it was: a text not held stays out of it.
TEST(DistinctTexts, SaysWhetherItHoldsATextWithoutAddingIt) {
    DistinctTexts texts;
    EXPECT_FALSE(texts.holds(""));
    EXPECT_FALSE(texts.holds("a"));
    for (int i = 0; i < 100; ++i) texts.add(std::to_string(i));
    for (int i = 0; i < 100; ++i) EXPECT_TRUE(texts.holds(std::to_string(i))) << i;
    EXPECT_FALSE(texts.holds("100"));
    EXPECT_FALSE(texts.holds(""));
    EXPECT_EQ(texts.size(), 100u);
}

}  // namespace
