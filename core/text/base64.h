// RFC 4648's base64 (its standard alphabet, "=" to fill the last group): written for the
// pictures inside the HTML Format block, read from the data: addresses of a page's pictures.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace cp {

inline constexpr char kBase64Digits[] =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The length of count bytes' base64.
std::size_t base64Length(std::size_t count);

// RFC 4648's base64 of bytes into to, which has room for base64Length(count) characters.
void writeBase64(char* to, const unsigned char* bytes, std::size_t count);

// RFC 4648's base64 of bytes onto the end of out, without line breaks.
void appendBase64(std::string& out, const unsigned char* bytes, std::size_t count);

// Each byte's value as a digit of the alphabet, or -1.
inline constexpr std::array<std::int8_t, 256> kBase64DigitValues = [] {
    std::array<std::int8_t, 256> values{};
    for (auto& value : values) value = -1;
    for (std::size_t i = 0; i < 64; ++i) {
        values[static_cast<unsigned char>(kBase64Digits[i])] = static_cast<std::int8_t>(i);
    }
    return values;
}();

}  // namespace cp
