/*
 * Words the reader's doubts in UTF-8. doubtAbout joins a subject with at most kMostValuesNamed
 * values plus a count, and severalOf puts "two" or "several" wording before a field name. quoted
 * calls quoteEnd, which reads the line once and tracks the last two base characters, to decide
 * whether each position is a permitted cut. It then trims spaces and marks a cut quote.
 */
#include "core/promotion/doubts.h"

#include <optional>

#include "core/promotion/text.h"
#include "core/text/literals.h"

namespace cp::promotion {
namespace {

bool isNumberSeparator(char32_t c) {
    return c == U'.' || c == U',';
}

// The first character from `at` on that is no mark, or 0 where there is none.
char32_t firstBaseFrom(const std::u32string& text, std::size_t at) {
    while (at < text.size() && isCombiningMark(text[at])) ++at;
    return at < text.size() ? text[at] : 0;
}

// Where a quote of text from `from` ends (see quoted): a place between words, read once along
// the text. `base` is the last character before `at` that is no mark, `before` the one before it.
std::size_t quoteEnd(const std::u32string& text, std::size_t from, std::size_t least,
                     std::size_t limit) {
    // When the span fits, nothing is cut: from 0 with limit 10 returns 10.
    if (limit - from <= kLongestQuote) return limit;
    const std::size_t most = from + kLongestQuote;
    std::optional<std::size_t> lastCut;
    char32_t base = text[from];
    char32_t before = 0;
    for (std::size_t at = from + 1; at < limit; ++at) {
        // Past most, the latest cut found at or before most is used.
        if (at > most && lastCut) return *lastCut;
        const char32_t c = text[at];
        const bool joined = goesWithTheOneBefore(c) || text[at - 1] == kJoiner;
        const bool inWord = isWordCharacter(base) && isWordCharacter(c);
        // These cases keep "3.5" whole, before the separator and after it, and keep a money sign
        // with its first digit.
        const bool inNumber =
            (isDigit(base) && isNumberSeparator(c) && isDigit(firstBaseFrom(text, at + 1))) ||
            (isNumberSeparator(base) && isDigit(before) && isDigit(c)) ||
            ((base == kFullWidthYen || base == U'$') && isDigit(c));
        if (!joined && !inWord && !inNumber && at >= least) {
            // Reaching here past most means no earlier cut existed, so this is the first place
            // after least.
            if (at > most) return at;
            lastCut = at;
        }
        // A mark never replaces base, so a character with its marks is tested as one.
        if (!goesWithTheOneBefore(c)) {
            before = base;
            base = c;
        }
    }
    // This also covers a limit just one past most, where the loop never reaches a position beyond
    // most.
    return lastCut && limit > most ? *lastCut : limit;
}

}  // namespace

std::string doubtAbout(const std::string& what, const std::vector<std::string_view>& values,
                       std::size_t count, const char* ending) {
    std::string doubt = what + literal::utf8::kDoubtColon.bytes();
    for (std::size_t i = 0; i < values.size() && i < kMostValuesNamed; ++i) {
        if (i > 0) doubt += literal::utf8::kDoubtAnd.bytes();
        doubt += values[i];
    }
    // Values beyond kMostValuesNamed go unnamed, so a count of 7 names five values and then states
    // 7.
    if (count > kMostValuesNamed) {
        doubt += literal::utf8::kDoubtCountBefore.bytes() + std::to_string(count) +
                 literal::utf8::kDoubtCountAfter.bytes();
    }
    return doubt + ending;
}

std::string quoted(const std::u32string& text, std::size_t from, std::size_t least,
                   std::size_t limit) {
    std::size_t end = quoteEnd(text, from, least, limit);
    // The ellipsis is added only when skipSpaces from end stops before limit.
    const bool cut = skipSpaces(text, end, limit) < limit;
    while (end > from && end > least && isSpace(text[end - 1])) --end;
    std::string shown = encoded(text, from, end);
    if (cut) shown += literal::utf8::kDoubtShownCut.bytes();
    return shown;
}

std::string severalOf(std::size_t count, const char* field) {
    // Only a count of exactly 2 takes the "two" wording; every other count takes "several".
    return std::string(count == 2 ? literal::utf8::kDoubtTwo.bytes()
                                  : literal::utf8::kDoubtSeveral.bytes()) +
           field;
}

}  // namespace cp::promotion
