// Numbers as promoters write them, read from the digit they begin with on a normalised line.
//
// A number is read whole or not at all. Its digits may carry one mark each, the same on every
// digit (3̶9̶9̶ struck through, keycap digits), which the amount leaves out; money as people say it
// is read as the number it means (9块9 and 9块9毛 as 9.9, 5毛 as 0.5).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "core/promotion/text.h"

namespace cp::promotion {

// The point and the group comma inside a number.
constexpr std::u32string_view kNumberSigns = U".,";

// The mark a digit carries where it carries none (numbers.cpp tells the marks it reads).
constexpr char32_t kNoMark = 0;

// The digits from `at` on, at most `most` of them, each with its mark.
struct Digits {
    std::size_t end = 0;
    std::size_t count = 0;
    std::string plain;
    char32_t mark = kNoMark;  // the first digit's
    bool marksDiffer = false;
};

Digits digitsAt(const std::u32string& line, std::size_t at, std::size_t most);

// A number as the reader reads it from the digit it begins with, whatever follows it.
struct NumberRead {
    // The end of what it takes: digits with their marks, groups of three after a comma, a point
    // with digits after it; or money as people say it: 9块9, 9块99, 9块9毛, 9块9毛9, 5毛, 5毛5.
    std::size_t to = 0;
    // As a box takes it: 1,299.00, 399 for 3̶9̶9̶, 9.9 for 9块9, 0.5 for 5毛.
    std::string amount;
    // Its digits' marks differ, or are some the reader does not read: no amount can be trusted.
    bool marksDoubtful = false;
    // Where the 块 of 9块9 stands: the digits after it may be a count instead (9块2件).
    std::optional<std::size_t> spokenYuanAt;
    // It ends with 毛: what follows is as after a 元.
    bool tenths = false;
};

NumberRead readNumber(const std::u32string& line, std::size_t at, const Vocabulary& words);

// Whether more of a number goes on at `at`, right where one ends: a digit, or a point or a
// comma with a digit after it (1,2345, 39.9.9, 9块999).
bool numberGoesOnAt(const std::u32string& line, std::size_t at);

// The end of a number that goes on from `at`: its digits, marks, points, commas and money words
// (9元9, 1,2345, 39块3斤), and a unit right after them.
std::size_t numberRunEnd(const std::u32string& line, std::size_t at, const Vocabulary& words);

// The amount a number writes, for comparing: without group commas and the zeros that change
// nothing, so 39.9 and 39.90 are one amount.
std::string amountOf(std::string_view number);

// text (normalised) in UTF-8, each number in it as a box takes it, where the reader reads it so:
// 3̶9̶9̶ as 399, 9块9 as 9.9, 5毛 as 0.5. A number begins at a digit and is read as the prices
// are, wherever it stands, so every price the reader takes stands in the result.
std::string withNumbersAsAmounts(const std::u32string& text, const Vocabulary& words);

}  // namespace cp::promotion
