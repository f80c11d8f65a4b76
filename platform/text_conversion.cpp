#include "platform/text_conversion.h"

#include <windows.h>

#include <climits>

namespace cp {
namespace {

// A text too long for the conversion calls' int lengths converts to nothing.
bool fitsInt(std::size_t length) {
    return length <= static_cast<std::size_t>(INT_MAX);
}

std::string narrow(UINT codePage, const std::wstring& wide) {
    if (wide.empty() || !fitsInt(wide.size())) return std::string();
    const int wideLength = static_cast<int>(wide.size());
    const int length =
        WideCharToMultiByte(codePage, 0, wide.data(), wideLength, nullptr, 0, nullptr, nullptr);
    if (length <= 0) return std::string();
    std::string narrowed(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(codePage, 0, wide.data(), wideLength, &narrowed[0], length, nullptr,
                        nullptr);
    return narrowed;
}

std::wstring widen(UINT codePage, const std::string& narrowed) {
    if (narrowed.empty() || !fitsInt(narrowed.size())) return std::wstring();
    const int narrowLength = static_cast<int>(narrowed.size());
    const int length = MultiByteToWideChar(codePage, 0, narrowed.data(), narrowLength, nullptr, 0);
    if (length <= 0) return std::wstring();
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(codePage, 0, narrowed.data(), narrowLength, &wide[0], length);
    return wide;
}

}  // namespace

std::string ansiFromWide(const std::wstring& wide) {
    return narrow(CP_ACP, wide);
}

std::wstring wideFromAnsi(const std::string& ansi) {
    return widen(CP_ACP, ansi);
}

std::string utf8FromWide(const std::wstring& wide) {
    return narrow(CP_UTF8, wide);
}

std::wstring wideFromUtf8(const std::string& utf8) {
    return widen(CP_UTF8, utf8);
}

}  // namespace cp
