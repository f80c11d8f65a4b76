// Text between the window system's UTF-16 and the byte encodings the composer works in: the
// system's ANSI code page and UTF-8.
#pragma once

#include <string>

namespace cp {

// WideCharToMultiByte(CP_ACP, 0, ...): what the ANSI calls give for the same text, with a
// character the code page lacks as its default character.
std::string ansiFromWide(const std::wstring& wide);
std::wstring wideFromAnsi(const std::string& ansi);

// Every character, those beyond the Basic Multilingual Plane included; a lone surrogate
// becomes U+FFFD.
std::string utf8FromWide(const std::wstring& wide);
std::wstring wideFromUtf8(const std::string& utf8);

}  // namespace cp
