// Byte strings in GBK, the ANSI code page of the systems the tool is made for (code page 936),
// and the operations the composer and the link rules are built from, which take the texts of
// either encoding (core/encodings.h). Positions are 1-based and -1 means "not found"; lengths
// count bytes. The searches that follow characters take the encoding as a template argument;
// without one they read GBK.
#pragma once

#include <cstddef>
#include <string>

#include "core/encodings.h"

namespace cp {

// Never holds a zero byte; an absent text is the empty text.
using AnsiText = std::string;
using TextPos = std::ptrdiff_t;

inline constexpr TextPos kNotFound = -1;

TextPos textLength(const EncodedText& text);
bool isEmpty(const EncodedText& text);

EncodedText concatText(const EncodedText& a, const EncodedText& b);
EncodedText concatText(const EncodedText& a, const EncodedText& b, const EncodedText& c);
EncodedText concatText(const EncodedText& a, const EncodedText& b, const EncodedText& c,
                       const EncodedText& d);

// First match at a character start; a match never begins inside a character (on the
// trail byte of a two-byte GBK character, on a continuation byte of a UTF-8 one). A
// character cut off by the end of the text (a lone GBK lead byte, a UTF-8 lead byte with
// fewer bytes after it than it announces) is a character up to the end. An empty pattern
// is found at 1 in any non-empty text.
template <class Encoding = Gbk>
TextPos findText(const std::string& text, const std::string& pattern);

// Plain byte slice: may cut a two-byte character in half.
EncodedText midText(const EncodedText& text, TextPos start, TextPos count);

// Every non-overlapping match at a character start, left to right. No input byte is
// lost, not even a character cut off at the very end.
template <class Encoding = Gbk>
std::string replaceAll(const std::string& text, const std::string& pattern,
                       const std::string& replacement);

// The bytes after the first start marker up to the next end marker. A missing start
// marker is not special-cased (the copy then begins at byte textLength(start) - 1),
// and a missing end marker gives the empty text; the link rules rely on both.
template <class Encoding = Gbk>
std::string textBetween(const std::string& text, const std::string& start, const std::string& end);

// text onto the end of out with every occurrence of pattern replaced as plain bytes, ignoring
// character starts: for markup, where a reader sees bytes, not characters. A large text goes
// into a larger one without a copy of its own on the way.
void appendReplacingBytes(std::string& out, const std::string& text, const std::string& pattern,
                          const std::string& replacement);

}  // namespace cp
