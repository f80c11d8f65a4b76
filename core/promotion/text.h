// The characters of a promotion text as its reader (core/promotion/reader.h) sees them: decoded
// from UTF-8, with the look-alike digits and letters that promoters use made plain; the classes
// of characters and the word lists its rules speak of.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace cp::promotion {

// The characters of UTF-8 text, read strictly (core/text/encodings.h): a byte that begins no
// well-formed character becomes U+FFFD.
std::u32string decoded(std::string_view utf8);
std::string encoded(std::u32string_view text);
std::string encoded(std::u32string_view text, std::size_t from, std::size_t to);

constexpr char32_t kMoneyBag = 0x1F4B0;        // 💰 before a price after coupon
constexpr char32_t kBargainSign = 0x1F250;     // 🉐 after one
constexpr char32_t kCornerOpen = 0x300C;       // 「, around an app's title
constexpr char32_t kCornerClose = 0x300D;      // 」
constexpr char32_t kLenticularOpen = 0x3010;   // 【, around tags, labels and titles
constexpr char32_t kLenticularClose = 0x3011;  // 】
constexpr char32_t kFullWidthYen = 0xFFE5;     // ￥, the one money sign after normalising
constexpr char32_t kKeycap = 0x20E3;           // after a digit, a keycap: 1️⃣
constexpr char32_t kEmojiSelector = 0xFE0F;    // before the keycap, or not
// The zero-width joiner, which makes one emoji of those on either side of it.
constexpr char32_t kJoiner = 0x200D;

bool isSpace(char32_t c);
bool isDigit(char32_t c);  // 0 to 9, after normalising
bool isAsciiLetter(char32_t c);
bool isIdeograph(char32_t c);
// A Chinese character or a Latin letter: what a title or a copy line is made of.
bool isLetter(char32_t c);
// ASCII and CJK punctuation and symbols, the full-width forms and the money signs.
bool isPunctuation(char32_t c);
// Dashes and the like, which separators are drawn with.
bool isRuleCharacter(char32_t c);
// A character that goes with the one before it: combining marks (a digit struck through, 3̶),
// the keycap and the variation selectors.
bool isCombiningMark(char32_t c);
// A character that goes with the one before it, so that no cut falls between the two: marks,
// the zero-width joiner and skin tones.
bool goesWithTheOneBefore(char32_t c);
// The letters and digits that a word is made of where words are separated by spaces: ASCII,
// and the letters of Latin, Greek and Cyrillic beyond it.
bool isWordCharacter(char32_t c);

bool isOneOf(char32_t c, std::u32string_view set);
bool holdsLetter(std::u32string_view text, std::size_t from, std::size_t to);
// from, moved past spaces, but not beyond to.
std::size_t skipSpaces(const std::u32string& text, std::size_t from, std::size_t to);
// text without the spaces and the characters of edges at either end.
std::u32string_view trimmed(std::u32string_view text, std::u32string_view edges = {});
// [from, to) of text made spaces, in place: taken out, each other character keeping its place.
void blankOut(std::u32string& text, std::size_t from, std::size_t to);

// The words of one of the reader's lists in core/text/literals.h, which "|" separates.
std::vector<std::u32string> wordsOf(const char* utf8List);

// The reader's word lists and character sets, decoded once for a reading.
struct Vocabulary {
    Vocabulary();

    std::u32string yuanLookalike;
    std::u32string yuan;
    // The first is the spelling that the others are read as.
    std::vector<std::u32string> couponAfterSpellings;
    std::vector<std::u32string> originalPriceLabels;
    std::vector<std::u32string> couponPriceLabels;
    std::vector<std::u32string> unitPriceLabels;
    std::u32string priceFillers;
    std::vector<std::u32string> neverPriceAfter;
    std::u32string units;
    std::vector<std::u32string> notUnits;
    std::u32string perUnitSigns;
    std::vector<std::u32string> moneyNames;
    // After a number: 元, 块 and the names of the money.
    std::vector<std::u32string> currencies;
    // Money as people say it: 块 between the 元 and the tenths (9块9), 毛 after the tenths
    // (5毛, 9块9毛) and 钱 after 毛 (5毛钱).
    char32_t spokenYuan;
    char32_t spokenTenths;
    char32_t afterTenths;
    // 件 after a count of pieces (2件到手74.85), the words that may stand before the count (拍,
    // 买, 满) and the one that makes it one piece (第2件).
    char32_t pieceUnit;
    std::vector<std::u32string> beforePieces;
    std::vector<std::u32string> notPiecesBefore;
    std::vector<std::u32string> couponLinkLabels;
    std::vector<std::u32string> orderLinkLabels;
    std::vector<std::u32string> comboLinkLabels;
    std::u32string linkFillers;
    std::vector<std::u32string> platformTags;
    std::vector<std::u32string> instructions;
    // [图片], [表情]: what a chat program writes in its plain text for a picture or a face.
    std::vector<std::u32string> chatPlaceholders;
};

// Character for character, so a position in the text is the same position in the result:
// mathematical and full-width digits and letters (and the full-width point) as plain ones, ¥
// as ￥, 亓 after a number on its line as 元, 卷后, 劵后 and 券後 as 券后.
void normalise(std::u32string& text, const Vocabulary& words);

// The length of the longest of words that starts at `at` in text, or 0.
std::size_t wordStartingAt(const std::u32string& text, std::size_t at,
                           const std::vector<std::u32string>& words);
// The length of the longest of words that ends just before `end` in text, or 0.
std::size_t wordEndingAt(const std::u32string& text, std::size_t end,
                         const std::vector<std::u32string>& words);
bool holdsWord(const std::u32string& text, const std::vector<std::u32string>& words);

}  // namespace cp::promotion
