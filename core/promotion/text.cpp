/*
 * Turns UTF-8 promotion text into UTF-32 characters and back, makes look-alike characters plain in
 * place, sorts characters into the classes the reader's rules use, and builds and searches those
 * rules' word lists. plainCharacter maps one character to one character, and normalise only swaps
 * spellings of equal length, so a position in the normalised text is the same position in the
 * decoded one. Vocabulary decodes each list once. wordStartingAt and wordEndingAt then find the
 * longest listed word at a position, and holdsWord tries them at each position.
 */
#include "core/promotion/text.h"

#include <algorithm>

#include "core/text/encodings.h"
#include "core/text/literals.h"
#include "core/text/text_primitives.h"

namespace cp::promotion {
namespace {

// Both ends are included.
bool within(char32_t c, char32_t first, char32_t last) {
    return c >= first && c <= last;
}

// The plain character a look-alike digit or letter stands for, or c itself.
char32_t plainCharacter(char32_t c) {
    // Each full-width range sits at a fixed offset from ASCII: U+FF13 minus U+FF10 is 3, giving
    // '3'.
    if (within(c, 0xFF10, 0xFF19)) return U'0' + (c - 0xFF10);
    if (within(c, 0xFF21, 0xFF3A)) return U'A' + (c - 0xFF21);
    if (within(c, 0xFF41, 0xFF5A)) return U'a' + (c - 0xFF41);
    if (c == 0xFF0E) return U'.';
    // Mathematical digits: five styles of ten.
    if (within(c, 0x1D7CE, 0x1D7FF)) return U'0' + (c - 0x1D7CE) % 10;
    // Mathematical letters: thirteen styles of A to Z and a to z.
    if (within(c, 0x1D400, 0x1D6A3)) {
        // Each style holds 26 capitals and then 26 small letters. For U+1D41A the offset is 26, so
        // k is 26 and the result is 'a'.
        const char32_t k = (c - 0x1D400) % 52;
        return k < 26 ? U'A' + k : U'a' + (k - 26);
    }
    // ¥ becomes ￥, so the rules need look for only one money sign.
    if (c == 0x00A5) return kFullWidthYen;
    return c;
}

bool isSkinTone(char32_t c) {
    return within(c, 0x1F3FB, 0x1F3FF);
}

// Whether the character before `at` on its line, spaces aside, is a digit.
bool followsNumber(const std::u32string& text, std::size_t at) {
    while (at > 0 && isSpace(text[at - 1])) --at;
    // Line breaks are not spaces, so the search stops at the start of the line and a number on the
    // line above never counts.
    return at > 0 && isDigit(text[at - 1]);
}

}  // namespace

// Decoding happens in two passes, so the result is reserved once at its exact length.
std::u32string decoded(std::string_view utf8) {
    // Counted first: a character of Chinese takes three bytes, and four in the result.
    std::size_t count = 0;
    for (std::size_t at = 0; at < utf8.size(); ++count) {
        at += Utf8::characterAt(utf8, at, Utf8::Reading::strict).length;
    }
    std::u32string text;
    text.reserve(count);
    for (std::size_t at = 0; at < utf8.size();) {
        const Utf8::Character c = Utf8::characterAt(utf8, at, Utf8::Reading::strict);
        text += c.value;
        at += c.length;
    }
    return text;
}

std::string encoded(std::u32string_view text, std::size_t from, std::size_t to) {
    std::string out;
    // This reserves one byte per character, a lower bound; a character takes up to four bytes, so
    // the string may still grow.
    out.reserve(to - from);
    for (std::size_t at = from; at < to; ++at) Utf8::append(out, text[at]);
    return out;
}

std::string encoded(std::u32string_view text) {
    return encoded(text, 0, text.size());
}

void normalise(std::u32string& text, const Vocabulary& words) {
    // wordsOf always returns at least one word, so front() has an element.
    const std::u32string& couponAfter = words.couponAfterSpellings.front();
    for (std::size_t at = 0; at < text.size(); ++at) {
        // The character is made plain first, so the checks below, and followsNumber at later
        // positions, see plain digits. For example, "９亓" reads as "9亓", and 亓 then becomes 元.
        text[at] = plainCharacter(text[at]);
        if (!isIdeograph(text[at])) continue;
        if (startsWith(text, words.yuanLookalike, at) && followsNumber(text, at)) {
            text.replace(at, words.yuan.size(), words.yuan);
        }
        // Each spelling as long as the one it is read as, so positions stay.
        if (wordStartingAt(text, at, words.couponAfterSpellings) == couponAfter.size()) {
            text.replace(at, couponAfter.size(), couponAfter);
        }
    }
}

// "\n" and "\r" are left out, so spacing rules never join two lines. U+200B and U+FEFF count as
// spaces although they show nothing.
bool isSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == U'\v' || c == U'\f' || c == 0xA0 || c == 0x3000 ||
           within(c, 0x2000, 0x200B) || c == 0x202F || c == 0x205F || c == 0xFEFF;
}

bool isDigit(char32_t c) {
    return within(c, U'0', U'9');
}

bool isAsciiLetter(char32_t c) {
    return within(c, U'A', U'Z') || within(c, U'a', U'z');
}

// These ranges are CJK Extension A, the unified ideographs, the compatibility ideographs and the
// whole of planes 2 and 3.
bool isIdeograph(char32_t c) {
    return within(c, 0x3400, 0x4DBF) || within(c, 0x4E00, 0x9FFF) || within(c, 0xF900, 0xFAFF) ||
           within(c, 0x20000, 0x3FFFF);
}

bool isLetter(char32_t c) {
    return isIdeograph(c) || isAsciiLetter(c);
}

bool isPunctuation(char32_t c) {
    // The ASCII ranges skip the digits and the letters, so a mark between two numbers is never
    // taken for part of either.
    return within(c, 0x21, 0x2F) || within(c, 0x3A, 0x40) || within(c, 0x5B, 0x60) ||
           within(c, 0x7B, 0x7E) || within(c, 0xA1, 0xBF) || c == 0xD7 || c == 0xF7 ||
           within(c, 0x2010, 0x205E) || within(c, 0x20A0, 0x20CF) || within(c, 0x2190, 0x21FF) ||
           within(c, 0x3001, 0x303F) || within(c, 0xFF01, 0xFF0F) || within(c, 0xFF1A, 0xFF20) ||
           within(c, 0xFF3B, 0xFF40) || within(c, 0xFF5B, 0xFF65) || within(c, 0xFFE0, 0xFFEE);
}

bool isRuleCharacter(char32_t c) {
    return c == U'-' || c == U'_' || c == U'=' || c == U'~' || c == U'*' || c == 0xB7 ||
           within(c, 0x2012, 0x2015) || c == 0x2022 || within(c, 0x2500, 0x257F) || c == 0x301C ||
           c == 0xFF0D || c == 0xFF1D || c == 0xFF3F || c == 0xFF5E;
}

bool isCombiningMark(char32_t c) {
    return within(c, 0x0300, 0x036F) || within(c, 0x1AB0, 0x1AFF) || within(c, 0x1DC0, 0x1DFF) ||
           within(c, 0x20D0, 0x20FF) || within(c, 0xFE00, 0xFE0F) || within(c, 0xFE20, 0xFE2F) ||
           within(c, 0xE0100, 0xE01EF);
}

bool goesWithTheOneBefore(char32_t c) {
    return isCombiningMark(c) || c == kJoiner || isSkinTone(c);
}

bool isWordCharacter(char32_t c) {
    // These are Latin-1 through the Cyrillic Supplement, leaving out × and ÷.
    return isDigit(c) || isAsciiLetter(c) || (within(c, 0xC0, 0x52F) && c != 0xD7 && c != 0xF7);
}

bool isOneOf(char32_t c, std::u32string_view set) {
    return set.find(c) != std::u32string_view::npos;
}

bool holdsLetter(std::u32string_view text, std::size_t from, std::size_t to) {
    for (std::size_t at = from; at < to; ++at) {
        if (isLetter(text[at])) return true;
    }
    return false;
}

std::size_t skipSpaces(const std::u32string& text, std::size_t from, std::size_t to) {
    while (from < to && isSpace(text[from])) ++from;
    return from;
}

// The result views text's own characters, so it is valid only while text is and must not outlive
// it.
std::u32string_view trimmed(std::u32string_view text, std::u32string_view edges) {
    const auto isEdge = [edges](char32_t c) {
        return isSpace(c) || edges.find(c) != std::u32string_view::npos;
    };
    std::size_t from = 0;
    std::size_t to = text.size();
    while (from < to && isEdge(text[from])) ++from;
    while (to > from && isEdge(text[to - 1])) --to;
    return text.substr(from, to - from);
}

void blankOut(std::u32string& text, std::size_t from, std::size_t to) {
    // The text keeps its length, so every position found before this call still points at the same
    // character. The call requires from <= to <= text.size().
    std::fill(text.begin() + from, text.begin() + to, U' ');
}

std::vector<std::u32string> wordsOf(const char* utf8List) {
    // The list starts with one empty word. An empty list, or "||", therefore yields empty words,
    // which never match: wordStartingAt only takes a word longer than the longest found so far.
    std::vector<std::u32string> words(1);
    for (char32_t c : decoded(utf8List)) {
        if (c == U'|') {
            words.emplace_back();
        } else {
            words.back() += c;
        }
    }
    return words;
}

// Each single-character field takes the first character of its literal. units joins the count
// units and the measure units into one set.
Vocabulary::Vocabulary()
    : yuanLookalike(decoded(literal::utf8::kReadYuanLookalike.bytes())),
      yuan(decoded(literal::utf8::kCurrencyWord.bytes())),
      couponAfterSpellings(wordsOf(literal::utf8::kReadCouponAfterSpellings.bytes())),
      originalPriceLabels(wordsOf(literal::utf8::kReadOriginalPriceLabels.bytes())),
      couponPriceLabels(wordsOf(literal::utf8::kReadCouponPriceLabels.bytes())),
      unitPriceLabels(wordsOf(literal::utf8::kReadUnitPriceLabels.bytes())),
      priceFillers(decoded(literal::utf8::kReadPriceFillers.bytes())),
      neverPriceAfter(wordsOf(literal::utf8::kReadNeverPriceAfter.bytes())),
      units(decoded(literal::utf8::kReadCountUnits.bytes()) +
            decoded(literal::utf8::kReadMeasureUnits.bytes())),
      notUnits(wordsOf(literal::utf8::kReadNotUnits.bytes())),
      perUnitSigns(decoded(literal::utf8::kReadPerUnitSigns.bytes())),
      moneyNames(wordsOf(literal::utf8::kReadMoneyNames.bytes())),
      currencies(wordsOf(literal::utf8::kReadCurrencies.bytes())),
      spokenYuan(decoded(literal::utf8::kReadSpokenYuan.bytes()).front()),
      spokenTenths(decoded(literal::utf8::kReadSpokenTenths.bytes()).front()),
      afterTenths(decoded(literal::utf8::kReadAfterTenths.bytes()).front()),
      pieceUnit(decoded(literal::utf8::kReadPieceUnit.bytes()).front()),
      beforePieces(wordsOf(literal::utf8::kReadBeforePieces.bytes())),
      notPiecesBefore(wordsOf(literal::utf8::kReadNotPiecesBefore.bytes())),
      couponLinkLabels(wordsOf(literal::utf8::kReadCouponLinkLabels.bytes())),
      orderLinkLabels(wordsOf(literal::utf8::kReadOrderLinkLabels.bytes())),
      comboLinkLabels(wordsOf(literal::utf8::kReadComboLinkLabels.bytes())),
      linkFillers(decoded(literal::utf8::kReadLinkFillers.bytes())),
      platformTags(wordsOf(literal::utf8::kReadPlatformTags.bytes())),
      instructions(wordsOf(literal::utf8::kReadInstructions.bytes())),
      chatPlaceholders(wordsOf(literal::utf8::kReadChatPlaceholders.bytes())) {
    // currencies ends up holding both its own list and moneyNames, so one lookup after a number
    // covers both.
    currencies.insert(currencies.end(), moneyNames.begin(), moneyNames.end());
}

std::size_t wordStartingAt(const std::u32string& text, std::size_t at,
                           const std::vector<std::u32string>& words) {
    std::size_t longest = 0;
    for (const std::u32string& word : words) {
        // On equal lengths the word listed first is kept. With {"券", "券后"} at "券后5", the result is
        // 2.
        if (word.size() > longest && startsWith(text, word, at)) longest = word.size();
    }
    return longest;
}

std::size_t wordEndingAt(const std::u32string& text, std::size_t end,
                         const std::vector<std::u32string>& words) {
    std::size_t longest = 0;
    for (const std::u32string& word : words) {
        // Checking the size first keeps end - word.size() from wrapping below zero.
        if (word.size() > longest && word.size() <= end &&
            startsWith(text, word, end - word.size())) {
            longest = word.size();
        }
    }
    return longest;
}

bool holdsWord(const std::u32string& text, const std::vector<std::u32string>& words) {
    // Every position tries every word, so the cost grows with the text's length times the list's
    // total length.
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (wordStartingAt(text, at, words) > 0) return true;
    }
    return false;
}

}  // namespace cp::promotion
