// The two encodings the tool's texts come in. Each is a tag that the text primitives, the
// link rules and the composer take as a template argument: it picks the rule that cuts a
// byte string into characters and the encoding of the fixed texts.
#pragma once

#include <cstddef>
#include <string>

namespace cp {

// The ANSI code page of Chinese Windows (936): a byte of 0x80 or more begins a two-byte
// character with the byte after it, whatever that byte is.
struct Gbk {};

// UTF-8, read by its lead bytes alone: 0xC0 to 0xDF begin a two-byte character, 0xE0 to
// 0xEF a three-byte one, 0xF0 to 0xF7 a four-byte one, with the bytes after them whatever
// they are; every other byte (a stray continuation byte included) is a character of its own.
struct Utf8 {
    // How many bytes the character that `lead` begins takes, by `lead` alone.
    static constexpr std::size_t characterLength(unsigned char lead) {
        if (lead >= 0xC0 && lead <= 0xDF) return 2;
        if (lead >= 0xE0 && lead <= 0xEF) return 3;
        if (lead >= 0xF0 && lead <= 0xF7) return 4;
        return 1;
    }
};

// Byte strings that say by their name which encoding they hold: AnsiText (core/text_primitives.h)
// in GBK, the ANSI code page of Chinese Windows; Utf8Text in UTF-8; EncodedText in the encoding
// that the code at hand is given (a template's Encoding, or the run a composition is in).
using Utf8Text = std::string;
using EncodedText = std::string;

}  // namespace cp
