/*
 * Converts text between UTF-16 and byte encodings through the Windows calls WideCharToMultiByte
 * and MultiByteToWideChar. Each encoding tag maps to a code page through codePageOf, and narrowed
 * and widened do the work for all of them: a first call with no buffer measures the result, and a
 * second call converts into a string of that size. The templates wrap those bytes as Text and are
 * instantiated below only for the encodings the tool uses. The lenient wrappers turn a failure
 * into the empty text.
 */
#include "platform/text_conversion.h"

#include <windows.h>

#include <climits>
#include <utility>

namespace cp {
namespace {

// The conversion calls count in int.
bool fitsInt(std::size_t length) {
    // Any larger length would overflow the int cast the conversion calls need, so such text gives
    // nothing.
    return length <= static_cast<std::size_t>(INT_MAX);
}

constexpr UINT codePageOf(Gbk) {
    return 936;
}
constexpr UINT codePageOf(Utf8) {
    return CP_UTF8;
}
constexpr UINT codePageOf(SystemCodePage) {
    return CP_ACP;
}

// The bytes in codePage, made once for every encoding.
std::optional<std::string> narrowed(const std::wstring& wide, UINT codePage, Fidelity fidelity) {
    // A zero-length input makes the calls return 0, which would read as a failure, so it is
    // answered here.
    if (wide.empty()) return std::string();
    if (!fitsInt(wide.size())) return std::nullopt;
    const bool exact = fidelity == Fidelity::exact;
    const bool utf8 = codePage == CP_UTF8;
    // UTF-8 has every character: only a lone surrogate can fail to come through. Other code
    // pages tell through the default character whether one was used.
    const DWORD flags = !exact ? 0 : utf8 ? WC_ERR_INVALID_CHARS : WC_NO_BEST_FIT_CHARS;
    BOOL usedDefault = FALSE;
    // WideCharToMultiByte refuses a used-default pointer for UTF-8, so it is passed only for other
    // code pages in exact mode.
    BOOL* const usedDefaultOut = exact && !utf8 ? &usedDefault : nullptr;
    const int wideLength = static_cast<int>(wide.size());
    const int length = WideCharToMultiByte(codePage, flags, wide.data(), wideLength, nullptr, 0,
                                           nullptr, usedDefaultOut);
    // In exact mode, a character replaced by the default counts as failure. For example, U+00A5 ¥
    // into GBK with WC_NO_BEST_FIT_CHARS sets usedDefault and gives nothing.
    if (length <= 0 || usedDefault) return std::nullopt;
    // The input length is given explicitly rather than as -1, so length counts no closing zero.
    std::string bytes(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(codePage, flags, wide.data(), wideLength, &bytes[0], length, nullptr,
                        nullptr);
    return bytes;
}

std::optional<std::wstring> widened(const std::string& narrow, UINT codePage, Fidelity fidelity) {
    if (narrow.empty()) return std::wstring();
    if (!fitsInt(narrow.size())) return std::nullopt;
    // With MB_ERR_INVALID_CHARS, bytes that form no character make the sizing call return 0, so
    // the text gives nothing.
    const DWORD flags = fidelity == Fidelity::exact ? MB_ERR_INVALID_CHARS : 0;
    const int narrowLength = static_cast<int>(narrow.size());
    const int length =
        MultiByteToWideChar(codePage, flags, narrow.data(), narrowLength, nullptr, 0);
    if (length <= 0) return std::nullopt;
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(codePage, flags, narrow.data(), narrowLength, &wide[0], length);
    return wide;
}

}  // namespace

template <class Encoding>
std::optional<Text<Encoding>> narrowFromWide(const std::wstring& wide, Fidelity fidelity) {
    std::optional<std::string> bytes = narrowed(wide, codePageOf(Encoding()), fidelity);
    if (!bytes) return std::nullopt;
    return Text<Encoding>(std::move(*bytes));
}

template <class Encoding>
std::optional<std::wstring> wideFromNarrow(const Text<Encoding>& narrow, Fidelity fidelity) {
    return widened(narrow.bytes(), codePageOf(Encoding()), fidelity);
}

// The templates are defined only in this file, so these are the only encodings that link;
// SystemCodePage is only widened.
template std::optional<GbkText> narrowFromWide<Gbk>(const std::wstring&, Fidelity);
template std::optional<Utf8Text> narrowFromWide<Utf8>(const std::wstring&, Fidelity);
template std::optional<std::wstring> wideFromNarrow(const GbkText&, Fidelity);
template std::optional<std::wstring> wideFromNarrow(const Utf8Text&, Fidelity);
template std::optional<std::wstring> wideFromNarrow(const SystemCodePageText&, Fidelity);

Utf8Text utf8FromWide(const std::wstring& wide) {
    return narrowFromWide<Utf8>(wide, Fidelity::lenient).value_or(Utf8Text());
}

std::wstring wideFromUtf8(const Utf8Text& utf8) {
    return wideFromNarrow(utf8, Fidelity::lenient).value_or(std::wstring());
}

GbkText gbkFromWide(const std::wstring& wide) {
    return narrowFromWide<Gbk>(wide, Fidelity::lenient).value_or(GbkText());
}

GbkText gbkFromUtf8(const Utf8Text& utf8) {
    return gbkFromWide(wideFromUtf8(utf8));
}

std::wstring wideFromSystemCodePage(const SystemCodePageText& text) {
    return wideFromNarrow(text, Fidelity::lenient).value_or(std::wstring());
}

void wideFromLiteral(Literal<Utf8> text, wchar_t* room, std::size_t units) noexcept {
    if (units == 0) return;
    const int fits = units > static_cast<std::size_t>(INT_MAX) ? INT_MAX : static_cast<int>(units);
    // Passing -1 converts the closing zero too. When the text does not fit, the call returns 0 and
    // the last unit is zeroed, so room ends in one. For example, "hello" needs 6 units; with units
    // 4, room[3] becomes zero.
    if (MultiByteToWideChar(CP_UTF8, 0, text.bytes(), -1, room, fits) == 0) room[units - 1] = L'\0';
}

}  // namespace cp
