/*
 * Converts between wide text and a named code page through Windows' own calls with flags zero.
 * Each conversion calls twice, once to measure and once to write into a buffer of that size.
 */
#include "tests/support/code_page_text.h"

namespace cp::test {

std::string narrowByWindows(UINT codePage, const std::wstring& wide) {
    // Empty input returns at once, since a zero length makes the measuring call fail.
    if (wide.empty()) return std::string();
    const int wideLength = static_cast<int>(wide.size());
    const int length =
        WideCharToMultiByte(codePage, 0, wide.data(), wideLength, nullptr, 0, nullptr, nullptr);
    // A failed measure gives 0, so the result is empty rather than a negative size.
    std::string narrow(static_cast<size_t>(length > 0 ? length : 0), '\0');
    if (length > 0) {
        WideCharToMultiByte(codePage, 0, wide.data(), wideLength, &narrow[0], length, nullptr,
                            nullptr);
    }
    return narrow;
}

std::wstring wideByWindows(UINT codePage, const std::string& narrow) {
    if (narrow.empty()) return std::wstring();
    const int narrowLength = static_cast<int>(narrow.size());
    const int length = MultiByteToWideChar(codePage, 0, narrow.data(), narrowLength, nullptr, 0);
    std::wstring wide(static_cast<size_t>(length > 0 ? length : 0), L'\0');
    if (length > 0) MultiByteToWideChar(codePage, 0, narrow.data(), narrowLength, &wide[0], length);
    return wide;
}

}  // namespace cp::test
