// The two encodings the tool's texts come in. Each is a tag that the text primitives, the
// link rules and the composer take as a template argument: it picks the rule that cuts a
// byte string into characters and the encoding of the fixed texts.
#pragma once

#include <string>

namespace cp {

// The ANSI code page of Chinese Windows (936): a byte of 0x80 or more begins a two-byte
// character with the byte after it, whatever that byte is.
struct Gbk {};

// UTF-8, read by its lead bytes alone: 0xC0 to 0xDF begin a two-byte character, 0xE0 to
// 0xEF a three-byte one, 0xF0 to 0xF7 a four-byte one, with the bytes after them whatever
// they are; every other byte (a stray continuation byte included) is a character of its own.
struct Utf8 {};

// Text in UTF-8: the same bytes container as AnsiText, the name says which encoding it holds.
using Utf8Text = std::string;

}  // namespace cp
