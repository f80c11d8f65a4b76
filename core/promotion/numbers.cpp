#include "core/promotion/numbers.h"

#include "core/text/encodings.h"

namespace cp::promotion {
namespace {

// The mark a digit carries, as the reader reads it: none; one of U+0332 to U+0338 (low lines and
// overlays: a price struck through, 3̶9̶9̶); the keycap, with or without the emoji selector
// before it; or kUnreadMark for any other marks (several, or one the reader does not read).
constexpr char32_t kFirstReadMark = 0x0332;
constexpr char32_t kLastReadMark = 0x0338;
constexpr char32_t kUnreadMark = 0x110000;

struct MarkRead {
    char32_t mark;
    std::size_t end;
};

// The mark that the marks from `at` on make, and where they end.
MarkRead markAt(const std::u32string& line, std::size_t at) {
    std::size_t end = at;
    while (end < line.size() && isCombiningMark(line[end])) ++end;
    const std::size_t length = end - at;
    if (length == 0) return {kNoMark, end};
    if (length == 1 && line[at] >= kFirstReadMark && line[at] <= kLastReadMark) {
        return {line[at], end};
    }
    const bool keycap =
        line[end - 1] == kKeycap && (length == 1 || (length == 2 && line[at] == kEmojiSelector));
    return {keycap ? kKeycap : kUnreadMark, end};
}

// A digit at `at` with no mark after it.
bool isBareDigitAt(const std::u32string& line, std::size_t at) {
    return at < line.size() && isDigit(line[at]) &&
           (at + 1 == line.size() || !isCombiningMark(line[at + 1]));
}

// 块 with one or two digits after it, or a single digit and 毛, after the digits read so far.
void readSpokenMoney(const std::u32string& line, NumberRead& read, const Vocabulary& words) {
    const std::size_t at = read.to;
    if (at == line.size()) return;
    if (line[at] == words.spokenYuan && isBareDigitAt(line, at + 1)) {
        std::string decimals(1, static_cast<char>(line[at + 1]));
        std::size_t end = at + 2;
        if (end < line.size() && line[end] == words.spokenTenths) {
            read.tenths = true;
            ++end;
            if (isBareDigitAt(line, end)) decimals += static_cast<char>(line[end++]);
        } else if (isBareDigitAt(line, end)) {
            decimals += static_cast<char>(line[end++]);
        }
        read.spokenYuanAt = at;
        read.amount += "." + decimals;
        read.to = end;
    } else if (line[at] == words.spokenTenths && read.amount.size() == 1) {
        std::string decimals = read.amount;
        std::size_t end = at + 1;
        if (isBareDigitAt(line, end)) decimals += static_cast<char>(line[end++]);
        read.tenths = true;
        read.amount = "0." + decimals;
        read.to = end;
    }
}

}  // namespace

Digits digitsAt(const std::u32string& line, std::size_t at, std::size_t most) {
    Digits digits;
    digits.end = at;
    while (digits.count < most && digits.end < line.size() && isDigit(line[digits.end])) {
        const MarkRead mark = markAt(line, digits.end + 1);
        if (digits.count == 0) digits.mark = mark.mark;
        digits.marksDiffer = digits.marksDiffer || mark.mark != digits.mark;
        digits.plain += static_cast<char>(line[digits.end]);
        digits.end = mark.end;
        ++digits.count;
    }
    return digits;
}

NumberRead readNumber(const std::u32string& line, std::size_t at, const Vocabulary& words) {
    const Digits whole = digitsAt(line, at, std::u32string::npos);
    NumberRead read;
    read.to = whole.end;
    read.amount = whole.plain;
    const char32_t mark = whole.mark;
    bool differ = whole.marksDiffer;
    // A point or a comma carries the digits' mark or none.
    const auto fits = [mark](const MarkRead& sign, const Digits& digits) {
        return !digits.marksDiffer && digits.mark == mark &&
               (sign.mark == kNoMark || sign.mark == mark);
    };
    bool integer = true;
    while (read.to < line.size() && line[read.to] == U',') {
        const MarkRead comma = markAt(line, read.to + 1);
        const Digits group = digitsAt(line, comma.end, 3);
        if (group.count != 3 || (group.end < line.size() && isDigit(line[group.end]))) break;
        differ = differ || !fits(comma, group);
        read.amount += "," + group.plain;
        read.to = group.end;
        integer = false;
    }
    if (read.to < line.size() && line[read.to] == U'.') {
        const MarkRead point = markAt(line, read.to + 1);
        const Digits fraction = digitsAt(line, point.end, std::u32string::npos);
        if (fraction.count > 0) {
            differ = differ || !fits(point, fraction);
            read.amount += "." + fraction.plain;
            read.to = fraction.end;
            integer = false;
        }
    }
    read.marksDoubtful = differ || mark == kUnreadMark;
    if (integer && mark == kNoMark && !differ) readSpokenMoney(line, read, words);
    return read;
}

// Whether more of a number goes on at `at`, right where one ends: a digit, or a point or a
// comma with a digit after it (1,2345, 39.9.9, 9块999).
bool numberGoesOnAt(const std::u32string& line, std::size_t at) {
    if (at == line.size()) return false;
    if (isDigit(line[at])) return true;
    if (!isOneOf(line[at], kNumberSigns)) return false;
    const std::size_t next = markAt(line, at + 1).end;
    return next < line.size() && isDigit(line[next]);
}

// The end of a number that goes on from `at`: its digits, marks, points, commas and money words
// (9元9, 1,2345, 39块3斤), and a unit right after them.
std::size_t numberRunEnd(const std::u32string& line, std::size_t at, const Vocabulary& words) {
    const auto inRun = [&](char32_t c) {
        return isDigit(c) || isCombiningMark(c) || isOneOf(c, kNumberSigns) ||
               c == words.spokenYuan || c == words.spokenTenths || words.yuan.front() == c;
    };
    const std::size_t from = at;
    while (at < line.size() && inRun(line[at])) ++at;
    while (at > from && isOneOf(line[at - 1], kNumberSigns)) --at;
    if (at < line.size() && isOneOf(line[at], words.units) &&
        wordStartingAt(line, at, words.notUnits) == 0) {
        ++at;
    }
    return at;
}

std::string amountOf(std::string_view written) {
    std::string number;
    for (char c : written) {
        if (c != ',') number += c;
    }
    if (number.find('.') != std::string::npos) {
        while (number.back() == '0') number.pop_back();
        if (number.back() == '.') number.pop_back();
    }
    const std::size_t first = number.find_first_not_of('0');
    if (first == std::string::npos) return "0";
    if (number[first] == '.') return number.substr(first - 1);
    return number.substr(first);
}

std::string withNumbersAsAmounts(const std::u32string& text, const Vocabulary& words) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        if (!isDigit(text[at])) {
            Utf8::append(out, text[at++]);
            continue;
        }
        const NumberRead read = readNumber(text, at, words);
        out += read.marksDoubtful ? encoded(text, at, read.to) : read.amount;
        at = read.to;
    }
    return out;
}

}  // namespace cp::promotion
