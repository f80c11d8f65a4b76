/*
 * Turns bytes into base64 text: base64Length sizes the output, writeBase64 fills a buffer of that
 * size, and appendBase64 grows the string by that size and has writeBase64 fill the new end.
 */
#include "core/text/base64.h"

namespace cp {

std::size_t base64Length(std::size_t count) {
    // Each started group of three bytes becomes four characters: 4 bytes give (4 + 2) / 3 * 4 = 8.
    return (count + 2) / 3 * 4;
}

// RFC 4648's base64 of bytes into to, which has room for base64Length(count) characters.
void writeBase64(char* to, const unsigned char* bytes, std::size_t count) {
    std::size_t at = 0;
    // count - at never wraps, since at rises by three only while three bytes remain.
    for (; count - at >= 3; at += 3, to += 4) {
        const std::uint32_t group =
            std::uint32_t{bytes[at]} << 16 | bytes[at + 1] << 8 | bytes[at + 2];
        to[0] = kBase64Digits[group >> 18];
        to[1] = kBase64Digits[group >> 12 & 63];
        to[2] = kBase64Digits[group >> 6 & 63];
        to[3] = kBase64Digits[group & 63];
    }
    if (count - at == 1) {
        const std::uint32_t group = std::uint32_t{bytes[at]} << 16;
        to[0] = kBase64Digits[group >> 18];
        to[1] = kBase64Digits[group >> 12 & 63];
        to[2] = '=';
        to[3] = '=';
    } else if (count - at == 2) {
        const std::uint32_t group = std::uint32_t{bytes[at]} << 16 | bytes[at + 1] << 8;
        to[0] = kBase64Digits[group >> 18];
        to[1] = kBase64Digits[group >> 12 & 63];
        to[2] = kBase64Digits[group >> 6 & 63];
        to[3] = '=';
    }
}

void appendBase64(std::string& out, const unsigned char* bytes, std::size_t count) {
    const std::size_t start = out.size();
    out.resize(start + base64Length(count));
    writeBase64(&out[start], bytes, count);
}

}  // namespace cp
