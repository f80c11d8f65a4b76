// The text primitives on arbitrary bytes. An input is zero-separated fields: text, pattern,
// replacement, then a start position and a byte count for midText as decimal numbers. The
// searches that follow characters are checked with the GBK rule and with the UTF-8 one.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/text/text_primitives.h"
#include "tests/fuzz/fuzz_input.h"

namespace {

using namespace cp;
using fuzz::require;

// The checks take the fields' bytes and give the primitives the same bytes as a text of the
// encoding under test.

template <class Encoding>
TextPos firstMatchAtCharacterStart(const std::string& text, const std::string& pattern) {
    // Walks the byte offsets that fuzz::characterStarts gives for this encoding, in order, so the
    // first hit is the leftmost match that begins at a character boundary and never one inside a
    // multi-byte character.
    for (std::size_t start : fuzz::characterStarts<Encoding>(text)) {
        // Turns the 0-based byte offset into the 1-based position findText reports: a match at
        // offset 4 gives 5.
        if (fuzz::occursAt(text, start, pattern)) return static_cast<TextPos>(start + 1);
    }
    return kNotFound;
}

template <class Encoding>
TextPos found(const std::string& text, const std::string& pattern) {
    return findText(Text<Encoding>(text), Text<Encoding>(pattern));
}

template <class Encoding>
void checkFindText(const std::string& text, const std::string& pattern) {
    // Both of findText's claims are checked: the position is a real occurrence, and it is the same
    // one the boundary-only reference finds.
    const TextPos at = found<Encoding>(text, pattern);
    if (at != kNotFound) {
        // at - 1 turns the position back into a byte offset, so position 1 means the pattern's
        // bytes sit at the text's first byte.
        require(at >= 1 && fuzz::occursAt(text, static_cast<std::size_t>(at - 1), pattern),
                "findText reports a position where the pattern does not occur");
    }
    require(at == firstMatchAtCharacterStart<Encoding>(text, pattern),
            "findText is not the first match at a character start");
}

void checkMidText(const GbkText& text, TextPos start, TextPos count) {
    const GbkText slice = midText(text, start, count);
    const TextPos length = textLength(text);
    // A start below 1 or past the length, or a count of zero or less, must give an empty slice
    // rather than a clipped one.
    if (start < 1 || start > length || count <= 0) {
        require(slice.empty(), "midText out of range is not empty");
        return;
    }
    // The count is clipped to what is left from start: with length 10, start 8 and count 5, the
    // slice holds min(5, 3) = 3.
    const TextPos expected = std::min(count, length - start + 1);
    require(textLength(slice) == expected, "midText has the wrong length");
    // Compares the slice with the text's bytes from offset start - 1, over the slice's own size.
    require(
        text.bytes().compare(static_cast<std::size_t>(start - 1), slice.size(), slice.bytes()) == 0,
        "midText is not the bytes at the start position");
}

// The same text cut by successive findText calls: a scan that resumes after a match
// keeps stepping through the same characters, so both must agree byte for byte.
template <class Encoding>
std::string replacedMatchByMatch(const std::string& text, const std::string& pattern,
                                 const std::string& replacement) {
    // An empty pattern would match everywhere, so the reference leaves the text as it is, as
    // checkReplaceAll requires of replaceAll.
    if (pattern.empty()) return text;
    std::string out;
    std::string rest = text;
    // Each search runs on what is left after the previous match: rest "abXcd" with pattern "X"
    // gives at = 3, appends "ab" and the replacement, and leaves rest "cd".
    for (TextPos at = found<Encoding>(rest, pattern); at != kNotFound;
         at = found<Encoding>(rest, pattern)) {
        out.append(rest, 0, static_cast<std::size_t>(at - 1)).append(replacement);
        rest.erase(0, static_cast<std::size_t>(at - 1) + pattern.size());
    }
    return out.append(rest);
}

template <class Encoding>
std::string replaced(const std::string& text, const std::string& pattern,
                     const std::string& replacement) {
    using T = Text<Encoding>;
    return replaceAll(T(text), T(pattern), T(replacement)).bytes();
}

template <class Encoding>
void checkReplaceAll(const std::string& text, const std::string& pattern,
                     const std::string& replacement) {
    const std::string result = replaced<Encoding>(text, pattern, replacement);
    // With no match, or an empty pattern, the result must equal the input.
    if (found<Encoding>(text, pattern) == kNotFound || pattern.empty()) {
        require(result == text, "replaceAll without a match changed the text");
    }
    // Putting the pattern back for each match must rebuild the text whatever the matches are.
    require(replaced<Encoding>(text, pattern, pattern) == text,
            "replaceAll with the pattern itself is not the identity");
    require(result == replacedMatchByMatch<Encoding>(text, pattern, replacement),
            "replaceAll disagrees with findText on the matches");
}

template <class Encoding>
void checkTextBetween(const std::string& text, const std::string& start, const std::string& end) {
    using T = Text<Encoding>;
    const std::string between = textBetween(T(text), T(start), T(end)).bytes();
    // An empty span carries no marker to check, so nothing more is required of it.
    if (between.empty()) return;
    // The span must be followed at once by the end marker somewhere in the text.
    require(text.find(between + end) != std::string::npos,
            "textBetween does not stop right before an end marker");
    require(found<Encoding>(between, end) == kNotFound, "textBetween runs past an end marker");
    // Only when the start marker occurs is the span required to follow it directly.
    if (found<Encoding>(text, start) != kNotFound) {
        require(text.find(start + between + end) != std::string::npos,
                "textBetween does not begin right after the start marker");
    }
}

std::size_t countBytewise(const std::string& text, const std::string& pattern) {
    std::size_t count = 0;
    // The search resumes after each whole match, so matches never overlap: "aaa" holds "aa" once.
    for (std::size_t at = text.find(pattern); at != std::string::npos;
         at = text.find(pattern, at + pattern.size())) {
        ++count;
    }
    return count;
}

std::string replacedBytes(const std::string& text, const std::string& pattern,
                          const std::string& replacement) {
    std::string out;
    appendReplacingBytes(out, text, pattern, replacement);
    return out;
}

void checkReplaceBytes(const std::string& text, const std::string& pattern,
                       const std::string& replacement) {
    // This runs before the empty-pattern return, so the identity is required for an empty pattern
    // too.
    require(replacedBytes(text, pattern, pattern) == text,
            "replacing bytes with the pattern itself is not the identity");
    if (pattern.empty()) return;
    const std::string result = replacedBytes(text, pattern, replacement);
    const std::size_t matches = countBytewise(text, pattern);
    // Each match swaps pattern.size() bytes for replacement.size(): 10 bytes with 2 matches of 3,
    // replaced by 1 byte each, give 6, and 6 + 6 = 10 + 2.
    require(result.size() + matches * pattern.size() == text.size() + matches * replacement.size(),
            "replacing bytes lost or gained bytes");
    if (matches == 0) require(result == text, "replacing bytes without a match changed the text");
}

void checkConcatText(const GbkText& a, const GbkText& b, const GbkText& c) {
    // a stands twice, first and last, which is why its length counts double.
    const GbkText joined = concatText(a, b, c, a);
    require(textLength(joined) == 2 * textLength(a) + textLength(b) + textLength(c),
            "concatText lost or gained bytes");
    // b must start right after the first a and keep its length.
    require(midText(joined, textLength(a) + 1, textLength(b)) == b,
            "concatText did not keep the order of its parts");
}

template <class Encoding>
void checkCharacterSearches(const std::string& text, const std::string& pattern,
                            const std::string& replacement) {
    checkFindText<Encoding>(text, pattern);
    // The replacement field is also searched on its own, as it is the end marker that textBetween
    // looks for.
    checkFindText<Encoding>(text, replacement);
    checkReplaceAll<Encoding>(text, pattern, replacement);
    checkTextBetween<Encoding>(text, pattern, replacement);
}

TextPos number(const std::string& digits) {
    // strtoll gives 0 for a field with no leading digits, so an empty or non-numeric field makes
    // position 0, which is out of range for midText.
    return static_cast<TextPos>(std::strtoll(digits.c_str(), nullptr, 10));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string> field = fuzz::splitFields(data, size, 5);
    const std::string& text = field[0];
    const std::string& pattern = field[1];
    const std::string& replacement = field[2];

    // The same bytes go through the GBK rule and the UTF-8 rule, where character starts can
    // differ.
    checkCharacterSearches<Gbk>(text, pattern, replacement);
    checkCharacterSearches<Utf8>(text, pattern, replacement);
    // midText is checked on the GBK reading alone, with the fourth and fifth fields as start and
    // count.
    checkMidText(GbkText(text), number(field[3]), number(field[4]));
    // The byte replacement ignores characters, so it is checked once, without an encoding.
    checkReplaceBytes(text, pattern, replacement);
    checkConcatText(GbkText(text), GbkText(pattern), GbkText(replacement));
    return 0;
}
