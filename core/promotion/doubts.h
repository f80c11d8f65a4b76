// The wording of the reader's doubts: the values each names, and the quotes of the text it
// shows, cut only between words.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace cp::promotion {

// At most this many values are named in one doubt; the others are counted.
constexpr std::size_t kMostValuesNamed = 5;

// The most characters a doubt quotes of a line where it may cut it
// (券后价请在下单页面查看最终价格为…).
constexpr std::size_t kLongestQuote = 16;

// What a doubt shows of text from `from`, in UTF-8: up to `limit` (the end of what it is about,
// or of the line) where that is no more than kLongestQuote characters, else cut to at most so
// many and "…" after them. The cut falls only between words: at a space or punctuation, or
// between two Chinese characters, never inside a run of digits or Latin letters, a number with
// its point and commas (and the money sign before it), a character and its marks, or an emoji
// sequence; and never before `least`, so the quote always shows whole what it is about. Where no
// such place is within kLongestQuote characters, the first one after `least` is taken. Spaces
// before the end are left out. Time in proportion to what is shown.
std::string quoted(const std::u32string& text, std::size_t from, std::size_t least,
                   std::size_t limit);

// A doubt for the user, in UTF-8: what, "：", the values joined by " 和 " (no more than
// kMostValuesNamed of them, then " 等 N 个" with count, how many there are), then the ending
// (core/text/literals.h has the words).
std::string doubtAbout(const std::string& what, const std::vector<std::string_view>& values,
                       std::size_t count, const char* ending);
// "两个" or "多个" before a field's name, for a field that the text gives count values for.
std::string severalOf(std::size_t count, const char* field);

}  // namespace cp::promotion
