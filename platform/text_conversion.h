// Text between the window system's UTF-16 and the byte encodings the tool writes: UTF-8, and
// GBK (code page 936, always named as such, never taken from the system's ANSI code page, so
// that the tool reads and writes the same bytes whatever language Windows is set to).
#pragma once

#include <optional>
#include <string>

namespace cp {

inline constexpr unsigned kGbkCodePage = 936;
inline constexpr unsigned kUtf8CodePage = 65001;

// What a conversion does with a character that the target cannot hold as itself.
enum class Fidelity {
    // What the conversion calls do by default: a character that a code page lacks becomes its
    // best fit there (U+00A5 ¥ becomes ￥ in GBK) or the default character "?", one for each
    // UTF-16 unit; bytes that are no character become U+FFFD; a lone surrogate becomes U+FFFD
    // in UTF-8.
    lenient,
    // Every character as itself, or no text at all.
    exact,
};

// Nothing when an exact conversion would change a character, or when the text is too long for
// the conversion calls (2 GiB); a lenient one always gives a text.
std::optional<std::string> narrowFromWide(const std::wstring& wide, unsigned codePage,
                                          Fidelity fidelity);
std::optional<std::wstring> wideFromNarrow(const std::string& narrow, unsigned codePage,
                                           Fidelity fidelity);

// The lenient conversions the tool makes; a text too long for the calls gives the empty text.
std::string utf8FromWide(const std::wstring& wide);
std::wstring wideFromUtf8(const std::string& utf8);
std::string gbkFromWide(const std::wstring& wide);
std::string gbkFromUtf8(const std::string& utf8);

// The one text the tool reads in the system's ANSI code page: a file list whose program wrote
// it in that code page (DROPFILES without fWide) means the characters that code page gives.
std::wstring wideFromSystemCodePage(const std::string& ansi);

}  // namespace cp
