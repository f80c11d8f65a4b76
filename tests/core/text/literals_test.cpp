// The bytes of every fixed text, written out in hex: a build that stores the literals in
// any code page other than GBK fails here, and so does one whose UTF-8 copies are not UTF-8.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "core/text/literals.h"

namespace {

using namespace cp;

// hexOf builds a string of exactly size() bytes, so zeros inside a literal are kept and the zero
// after it is left out; each byte goes through unsigned char, so a byte from 0x80 up prints as two
// hex digits and never as a negative number.
template <class Encoding>
std::string hexOf(Literal<Encoding> literal) {
    std::string hex;
    // Two hex digits and the terminator that snprintf always writes fill the three chars exactly.
    char pair[3];
    for (unsigned char byte : std::string(literal.bytes(), literal.size())) {
        std::snprintf(pair, sizeof pair, "%02X", byte);
        hex += pair;
    }
    return hex;
}

// name serves only to label a failure; gbkHex is the whole expected byte sequence, two upper-case
// hex digits per byte, with nothing between bytes.
struct LiteralCase {
    const char* name;
    Literal<Gbk> text;
    const char* gbkHex;
};

// Comparing hex strings and not the raw bytes makes a failure print in readable form, showing
// which byte differs; a build that stores the source's plain literals in another code page
// produces other bytes for the same names and fails here.
TEST(Literals, AreStoredInGbk) {
    const LiteralCase cases[] = {
        {"kStagingFileSuffix", literal::kStagingFileSuffix, "2FB4FDB7A2CDBCC6AC2E626D70"},
        {"kOriginalPriceWord", literal::kOriginalPriceWord, "D4ADBCDB"},
        {"kCouponPriceWord", literal::kCouponPriceWord, "202020C8AFBAF3"},
        {"kCurrencyWord", literal::kCurrencyWord, "D4AA"},
        {"kCouponWord", literal::kCouponWord, "D3C5BBDDC8AFA3BA"},
        {"kOrderWord", literal::kOrderWord, "CFC2B5A5A3BA"},
        {"kComboWord", literal::kComboWord, "D3C5BBDDC8AFCFC2B5A5C1B4BDD3A3BA"},
        {"kNothingToSend", literal::kNothingToSend, "C7EBCCEED0B4CAFDBEDDBAF3C9FAB3C9A3A1"},
        {"kNothingToSendTitle", literal::kNothingToSendTitle, "CCE1CABE"},
        {"kBadCouponLink", literal::kBadCouponLink, "D3C5BBDDC8AFB5D8D6B7B8F1CABDB4EDCEF3A3A1"},
        {"kBadOrderLink", literal::kBadOrderLink, "CFC2B5A5B5D8D6B7B8F1CABDB4EDCEF3A3A1"},
        {"kErrorTitle", literal::kErrorTitle, "B4EDCEF3CCE1CABEA3A1"},
        {"kPictureNotSaved", literal::kPictureNotSaved, "CDBCC6ACB1A3B4E6CAA7B0DCA3BA"},
        {"kMessageNotPlaced", literal::kMessageNotPlaced,
         "CFFBCFA2C3BBD3D0B7C5B5BDBCF4CCF9B0E5C9CFA3ACC7EBD4D9B5E3D2BBB4CEC9FAB3C9A1A3"},
        {"kClipboardHeld", literal::kClipboardHeld,
         "CFFBCFA2C3BBD3D0B7C5B5BDBCF4CCF9B0E5C9CFA3BABCF4CCF9B0E5D5FDB1BBC6E4CBFBB3CCD0F2D5BCD3C3A3AC"
         "C7EBC9D4BAF3D4D9B5E3C9FAB3C9A1A3"},
        {"kRunningCopyNotAnswering", literal::kRunningCopyNotAnswering,
         "D5E2B8F6CEC4BCFEBCD0C0EFD2D1BEADB4F2BFAAB5C420436F75706F6E506173746520C3BBD3D0CFECD3A6A1"
         "A3C7EBB5C8CBFCCFECD3A6A3ACBBF2D4DAC8CECEF1B9DCC0EDC6F7C0EFBDE1CAF8CBFCBAF3D4D9B4F2BFAAA1"
         "A3"},
        {"kHintNeutral", literal::kHintNeutral, "CCE1CABEA3BA"},
        {"kHintSeparateFromCoupon", literal::kHintSeparateFromCoupon,
         "CCE1CABEA3BABCECB2E2B5BDC9FAB3C9C0E0D0CDCEAAD3C5BBDDC8AF2BCFC2B5A5C1B4BDD3B7D6BFAAD0CDA3A1"},
        {"kHintSeparateFromOrder", literal::kHintSeparateFromOrder,
         "CCE1CABEA3BABCECB2E2B5BDC9FAB3C9C0E0D0CDCEAAD3C5BBDDC8AF2BCFC2B5A5C1B4BDD3A3A1"},
        {"kHintCombo", literal::kHintCombo,
         "CCE1CABEA3BABCECB2E2B5BDC9FAB3C9C0E0D0CDCEAAB6FEBACFD2BBD0CDA3A1"},
        {"kSeparator", literal::kSeparator,
         "2D2D2D2D2D2D2D2D2D2D2D2D2D2D2D2D2D2D2D2D2D2D2D2D2D2D2D2D2D2D2D2D2D2D2D2D"},
        {"kLineEnd", literal::kLineEnd, "0D0A"},
        // The traditional spellings are in GBK too: 後 E1E1, 價 8372, 優 839E.
        {"kReadCouponAfterSpellings", literal::kReadCouponAfterSpellings,
         "C8AFBAF37CBEEDBAF37C84BBBAF37CC8AFE1E17CBEEDE1E17C84BBE1E1"},
        {"kReadOriginalPriceLabels", literal::kReadOriginalPriceLabels,
         "D4ADBCDB7CD4DACADBBCDB7CD3C5BBDDC7B07CD4AD83727CD4DACADB83727C839EBBDDC7B0"},
        {"kDoubtTwo", literal::kDoubtTwo, "C1BDB8F6"},
        {"kDoubtAnd", literal::kDoubtAnd, "20BACD20"},
        {"kDoubtNotFilled", literal::kDoubtNotFilled, "A3ACC3BBD3D0CCEED0B4A3ACC7EBBACBB6D4"},
        {"kDoubtCouponPrice", literal::kDoubtCouponPrice, "C8AFBAF3BCDBB8F1"},
    };
    // Every literal is checked even after one fails, since EXPECT_EQ does not stop the loop.
    for (const LiteralCase& c : cases) {
        EXPECT_EQ(hexOf(c.text), c.gbkHex) << c.name;
    }
}

// The same table shape for the copies under literal::utf8, typed Literal<Utf8>, which hexOf
// accepts through its template parameter.
struct Utf8LiteralCase {
    const char* name;
    Literal<Utf8> text;
    const char* utf8Hex;
};

// Long expected values are split across adjacent string literals, which the compiler joins with
// nothing added, so the splits inside kHintCombo and kRunningCopyNotAnswering add no bytes.
TEST(Literals, AreStoredInUtf8Too) {
    const Utf8LiteralCase cases[] = {
        {"kStagingFileSuffix", literal::utf8::kStagingFileSuffix,
         "2FE5BE85E58F91E59BBEE789872E626D70"},
        {"kOriginalPriceWord", literal::utf8::kOriginalPriceWord, "E58E9FE4BBB7"},
        {"kCouponPriceWord", literal::utf8::kCouponPriceWord, "202020E588B8E5908E"},
        {"kCurrencyWord", literal::utf8::kCurrencyWord, "E58583"},
        {"kCouponWord", literal::utf8::kCouponWord, "E4BC98E683A0E588B8EFBC9A"},
        {"kOrderWord", literal::utf8::kOrderWord, "E4B88BE58D95EFBC9A"},
        {"kNothingToSend", literal::utf8::kNothingToSend,
         "E8AFB7E5A1ABE58699E695B0E68DAEE5908EE7949FE68890EFBC81"},
        {"kBadCouponLink", literal::utf8::kBadCouponLink,
         "E4BC98E683A0E588B8E59CB0E59D80E6A0BCE5BC8FE99499E8AFAFEFBC81"},
        {"kErrorTitle", literal::utf8::kErrorTitle, "E99499E8AFAFE68F90E7A4BAEFBC81"},
        {"kHintCombo", literal::utf8::kHintCombo,
         "E68F90E7A4BAEFBC9AE6A380E6B58BE588B0E7949FE68890E7B1BBE59E8BE4B8BAE4BA8CE59088E4B880E59E8"
         "B"
         "EFBC81"},
        {"kRunningCopyNotAnswering", literal::utf8::kRunningCopyNotAnswering,
         "E8BF99E4B8AAE69687E4BBB6E5A4B9E9878CE5B7B2E7BB8FE68993E5BC80E79A8420436F75706F6E50617374"
         "6520E6B2A1E69C89E5938DE5BA94E38082E8AFB7E7AD89E5AE83E5938DE5BA94EFBC8CE68896E59CA8E4BBBB"
         "E58AA1E7AEA1E79086E599A8E9878CE7BB93E69D9FE5AE83E5908EE5868DE68993E5BC80E38082"},
        {"kCdataEndSplit", literal::utf8::kCdataEndSplit, "5D5D5D5D3E3C215B43444154415B3E"},
        {"kLineEnd", literal::utf8::kLineEnd, "0D0A"},
        {"kReadYuanLookalike", literal::utf8::kReadYuanLookalike, "E4BA93"},
        {"kReadCouponAfterSpellings", literal::utf8::kReadCouponAfterSpellings,
         "E588B8E5908E7CE58DB7E5908E7CE58AB5E5908E7CE588B8E5BE8C7CE58DB7E5BE8C7CE58AB5E5BE8C"},
        {"kDoubtNotFilled", literal::utf8::kDoubtNotFilled,
         "EFBC8CE6B2A1E69C89E5A1ABE58699EFBC8CE8AFB7E6A0B8E5AFB9"},
        {"kDoubtCouponWithoutItem", literal::utf8::kDoubtCouponWithoutItem,
         "E58FAAE69C89E4BC98E683A0E588B8E993BEE68EA5EFBC8CE6B2A1E69C89E4B88BE58D95E993BEE68EA5"},
    };
    // A mismatch here means the UTF-8 copy differs from what the literal::utf8 name is expected to
    // hold, while its GBK twin may still pass above.
    for (const Utf8LiteralCase& c : cases) {
        EXPECT_EQ(hexOf(c.text), c.utf8Hex) << c.name;
    }
}

// Literals<Encoding> lets code written once for both encodings take the literal of its encoding
// from the template argument; each name under it must give the same bytes() as the literal of that
// name in literal or literal::utf8.
TEST(Literals, AreNamedByEncodingForTheComposer) {
    EXPECT_EQ(Literals<Gbk>::kStagingFileSuffix.bytes(), literal::kStagingFileSuffix.bytes());
    EXPECT_EQ(Literals<Utf8>::kStagingFileSuffix.bytes(),
              literal::utf8::kStagingFileSuffix.bytes());
    EXPECT_EQ(Literals<Gbk>::kBadOrderLink.bytes(), literal::kBadOrderLink.bytes());
    EXPECT_EQ(Literals<Utf8>::kBadOrderLink.bytes(), literal::utf8::kBadOrderLink.bytes());
    // Three bytes and the zero.
    EXPECT_EQ(Literals<Utf8>::kCurrencyWord.size(), 3u);
    EXPECT_EQ(Literals<Utf8>::kCurrencyWord.bytes()[3], '\0');
}

}  // namespace
