// Text between the window system's UTF-16 and the byte encodings the tool writes: UTF-8, and
// GBK (code page 936, always named as such, never taken from the system's ANSI code page, so
// that the tool reads and writes the same bytes whatever language Windows is set to).
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "core/text/encodings.h"

namespace cp {

// The ANSI code page that Windows is set to for programs that are not Unicode (936, 1252, 932,
// or 65001, ...): only Windows can turn its bytes into characters. The tool reads one text in
// it: a file list whose program wrote it in that code page (DROPFILES without fWide).
struct SystemCodePage {};
using SystemCodePageText = Text<SystemCodePage>;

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

// In the code page of Encoding: Gbk or Utf8, and the tool reads SystemCodePage too. Nothing
// when an exact conversion would change a character, or when the text is too long for the
// conversion calls (2 GiB); a lenient one always gives a text.
template <class Encoding>
std::optional<Text<Encoding>> narrowFromWide(const std::wstring& wide, Fidelity fidelity);
template <class Encoding>
std::optional<std::wstring> wideFromNarrow(const Text<Encoding>& narrow, Fidelity fidelity);

// The lenient conversions the tool makes; a text too long for the calls gives the empty text.
Utf8Text utf8FromWide(const std::wstring& wide);
std::wstring wideFromUtf8(const Utf8Text& utf8);

// A fixed text in UTF-16 without taking memory, for when memory has run out: into room, which
// holds units of them, cut short with its closing zero where it does not fit.
void wideFromLiteral(Literal<Utf8> text, wchar_t* room, std::size_t units) noexcept;
template <std::size_t N>
void wideFromLiteral(Literal<Utf8> text, wchar_t (&room)[N]) noexcept {
    wideFromLiteral(text, room, N);
}

GbkText gbkFromWide(const std::wstring& wide);
GbkText gbkFromUtf8(const Utf8Text& utf8);
std::wstring wideFromSystemCodePage(const SystemCodePageText& text);

}  // namespace cp
