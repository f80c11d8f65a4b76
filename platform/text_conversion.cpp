#include "platform/text_conversion.h"

#include <windows.h>

#include <climits>

namespace cp {
namespace {

// The conversion calls count in int.
bool fitsInt(std::size_t length) {
    return length <= static_cast<std::size_t>(INT_MAX);
}

}  // namespace

std::optional<std::string> narrowFromWide(const std::wstring& wide, unsigned codePage,
                                          Fidelity fidelity) {
    if (wide.empty()) return std::string();
    if (!fitsInt(wide.size())) return std::nullopt;
    const bool exact = fidelity == Fidelity::exact;
    const bool utf8 = codePage == kUtf8CodePage;
    // UTF-8 has every character: only a lone surrogate can fail to come through. Other code
    // pages tell through the default character whether one was used.
    const DWORD flags = !exact ? 0 : utf8 ? WC_ERR_INVALID_CHARS : WC_NO_BEST_FIT_CHARS;
    BOOL usedDefault = FALSE;
    BOOL* const usedDefaultOut = exact && !utf8 ? &usedDefault : nullptr;
    const int wideLength = static_cast<int>(wide.size());
    const int length = WideCharToMultiByte(codePage, flags, wide.data(), wideLength, nullptr, 0,
                                           nullptr, usedDefaultOut);
    if (length <= 0 || usedDefault) return std::nullopt;
    std::string narrowed(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(codePage, flags, wide.data(), wideLength, &narrowed[0], length, nullptr,
                        nullptr);
    return narrowed;
}

std::optional<std::wstring> wideFromNarrow(const std::string& narrow, unsigned codePage,
                                           Fidelity fidelity) {
    if (narrow.empty()) return std::wstring();
    if (!fitsInt(narrow.size())) return std::nullopt;
    const DWORD flags = fidelity == Fidelity::exact ? MB_ERR_INVALID_CHARS : 0;
    const int narrowLength = static_cast<int>(narrow.size());
    const int length =
        MultiByteToWideChar(codePage, flags, narrow.data(), narrowLength, nullptr, 0);
    if (length <= 0) return std::nullopt;
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(codePage, flags, narrow.data(), narrowLength, &wide[0], length);
    return wide;
}

std::string utf8FromWide(const std::wstring& wide) {
    return narrowFromWide(wide, kUtf8CodePage, Fidelity::lenient).value_or(std::string());
}

std::wstring wideFromUtf8(const std::string& utf8) {
    return wideFromNarrow(utf8, kUtf8CodePage, Fidelity::lenient).value_or(std::wstring());
}

std::string gbkFromWide(const std::wstring& wide) {
    return narrowFromWide(wide, kGbkCodePage, Fidelity::lenient).value_or(std::string());
}

std::string gbkFromUtf8(const std::string& utf8) {
    return gbkFromWide(wideFromUtf8(utf8));
}

std::wstring wideFromSystemCodePage(const std::string& ansi) {
    return wideFromNarrow(ansi, CP_ACP, Fidelity::lenient).value_or(std::wstring());
}

}  // namespace cp
