// The text primitives on arbitrary bytes. An input is zero-separated fields: text, pattern,
// replacement, then a start position and a byte count for midText as decimal numbers. The
// searches that follow characters are checked with the GBK rule and with the UTF-8 one.
#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "core/text_primitives.h"
#include "tests/fuzz/fuzz_input.h"

namespace {

using namespace cp;
using fuzz::require;

template <class Encoding>
TextPos firstMatchAtCharacterStart(const AnsiText& text, const AnsiText& pattern) {
    for (std::size_t start : fuzz::characterStarts<Encoding>(text)) {
        if (fuzz::occursAt(text, start, pattern)) return static_cast<TextPos>(start + 1);
    }
    return kNotFound;
}

template <class Encoding>
void checkFindText(const AnsiText& text, const AnsiText& pattern) {
    const TextPos found = findText<Encoding>(text, pattern);
    if (found != kNotFound) {
        require(found >= 1 && fuzz::occursAt(text, static_cast<std::size_t>(found - 1), pattern),
                "findText reports a position where the pattern does not occur");
    }
    require(found == firstMatchAtCharacterStart<Encoding>(text, pattern),
            "findText is not the first match at a character start");
}

void checkMidText(const AnsiText& text, TextPos start, TextPos count) {
    const AnsiText slice = midText(text, start, count);
    const TextPos length = textLength(text);
    if (start < 1 || start > length || count <= 0) {
        require(slice.empty(), "midText out of range is not empty");
        return;
    }
    const TextPos expected = std::min(count, length - start + 1);
    require(textLength(slice) == expected, "midText has the wrong length");
    require(text.compare(static_cast<std::size_t>(start - 1), slice.size(), slice) == 0,
            "midText is not the bytes at the start position");
}

// The same text cut by successive findText calls: a scan that resumes after a match
// keeps stepping through the same characters, so both must agree byte for byte.
template <class Encoding>
AnsiText replacedMatchByMatch(const AnsiText& text, const AnsiText& pattern,
                              const AnsiText& replacement) {
    if (pattern.empty()) return text;
    AnsiText out;
    AnsiText rest = text;
    for (TextPos at = findText<Encoding>(rest, pattern); at != kNotFound;
         at = findText<Encoding>(rest, pattern)) {
        out.append(rest, 0, static_cast<std::size_t>(at - 1)).append(replacement);
        rest.erase(0, static_cast<std::size_t>(at - 1) + pattern.size());
    }
    return out.append(rest);
}

template <class Encoding>
void checkReplaceAll(const AnsiText& text, const AnsiText& pattern, const AnsiText& replacement) {
    const AnsiText replaced = replaceAll<Encoding>(text, pattern, replacement);
    if (findText<Encoding>(text, pattern) == kNotFound || pattern.empty()) {
        require(replaced == text, "replaceAll without a match changed the text");
    }
    require(replaceAll<Encoding>(text, pattern, pattern) == text,
            "replaceAll with the pattern itself is not the identity");
    require(replaced == replacedMatchByMatch<Encoding>(text, pattern, replacement),
            "replaceAll disagrees with findText on the matches");
}

template <class Encoding>
void checkTextBetween(const AnsiText& text, const AnsiText& start, const AnsiText& end) {
    const AnsiText between = textBetween<Encoding>(text, start, end);
    if (between.empty()) return;
    require(text.find(between + end) != AnsiText::npos,
            "textBetween does not stop right before an end marker");
    require(findText<Encoding>(between, end) == kNotFound, "textBetween runs past an end marker");
    if (findText<Encoding>(text, start) != kNotFound) {
        require(text.find(start + between + end) != AnsiText::npos,
                "textBetween does not begin right after the start marker");
    }
}

std::size_t countBytewise(const AnsiText& text, const AnsiText& pattern) {
    std::size_t count = 0;
    for (std::size_t at = text.find(pattern); at != AnsiText::npos;
         at = text.find(pattern, at + pattern.size())) {
        ++count;
    }
    return count;
}

AnsiText replacedBytes(const AnsiText& text, const AnsiText& pattern, const AnsiText& replacement) {
    AnsiText out;
    appendReplacingBytes(out, text, pattern, replacement);
    return out;
}

void checkReplaceBytes(const AnsiText& text, const AnsiText& pattern, const AnsiText& replacement) {
    require(replacedBytes(text, pattern, pattern) == text,
            "replacing bytes with the pattern itself is not the identity");
    if (pattern.empty()) return;
    const AnsiText replaced = replacedBytes(text, pattern, replacement);
    const std::size_t matches = countBytewise(text, pattern);
    require(
        replaced.size() + matches * pattern.size() == text.size() + matches * replacement.size(),
        "replacing bytes lost or gained bytes");
    if (matches == 0) require(replaced == text, "replacing bytes without a match changed the text");
}

void checkConcatText(const AnsiText& a, const AnsiText& b, const AnsiText& c) {
    const AnsiText joined = concatText(a, b, c, a);
    require(textLength(joined) == 2 * textLength(a) + textLength(b) + textLength(c),
            "concatText lost or gained bytes");
    require(midText(joined, textLength(a) + 1, textLength(b)) == b,
            "concatText did not keep the order of its parts");
}

template <class Encoding>
void checkCharacterSearches(const AnsiText& text, const AnsiText& pattern,
                            const AnsiText& replacement) {
    checkFindText<Encoding>(text, pattern);
    checkFindText<Encoding>(text, replacement);
    checkReplaceAll<Encoding>(text, pattern, replacement);
    checkTextBetween<Encoding>(text, pattern, replacement);
}

TextPos number(const AnsiText& digits) {
    return static_cast<TextPos>(std::strtoll(digits.c_str(), nullptr, 10));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<AnsiText> field = fuzz::splitFields(data, size, 5);
    const AnsiText& text = field[0];
    const AnsiText& pattern = field[1];
    const AnsiText& replacement = field[2];

    checkCharacterSearches<Gbk>(text, pattern, replacement);
    checkCharacterSearches<Utf8>(text, pattern, replacement);
    checkMidText(text, number(field[3]), number(field[4]));
    checkReplaceBytes(text, pattern, replacement);
    checkConcatText(text, pattern, replacement);
    return 0;
}
