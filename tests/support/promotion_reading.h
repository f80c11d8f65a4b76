// A promotion reading as the core's tests check it: the fields and the doubts a text must give,
// and the checks of them. Portable and header-only, with GoogleTest's checks: the core's tests
// include it, the support library does not.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/message/composer.h"
#include "core/promotion/reader.h"
#include "tests/support/form_fields.h"

namespace cp::test {

// What a reading must give: the seven fields in the order of the form, and the doubts.
struct ExpectedReading {
    FormFields<const char*> fields;
    std::vector<const char*> doubts;
};

struct ReadingCase {
    const char* what;
    const char* text;
    ExpectedReading expected;
};

inline std::vector<std::string> bytesOf(const std::vector<Utf8Text>& texts) {
    std::vector<std::string> bytes;
    for (const Utf8Text& text : texts) bytes.push_back(text.bytes());
    return bytes;
}

inline void expectReading(const ReadingCase& c) {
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
inline void expectPrices(const PriceCase& c) {
    const std::string text = std::string(c.text) + "\nhttps://m.tb.cn/h.item";
    const std::optional<PromotionReading> reading = readPromotionText(Utf8Text(text));
    ASSERT_TRUE(reading.has_value()) << c.what;
    EXPECT_EQ(reading->fields.originalPrice.bytes(), c.originalPrice) << c.what;
    EXPECT_EQ(reading->fields.couponPrice.bytes(), c.couponPrice) << c.what;
    const std::vector<std::string> doubts(c.doubts.begin(), c.doubts.end());
    EXPECT_EQ(bytesOf(reading->doubts), doubts) << c.what;
}

}  // namespace cp::test
