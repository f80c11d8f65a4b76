// The normalised promotion text: look-alike digits and letters made plain, numbers as a box
// takes them, and bytes that begin no character.
// Every text is UTF-8: u8 literals, which stay UTF-8 although this file's plain literals are
// stored in GBK, and which stay out of the assertion macros, since several hold characters that
// GBK lacks.
#include <gtest/gtest.h>

#include <string>

#include "core/promotion/reader.h"

namespace {

using namespace cp;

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

}  // namespace
