// Text as Windows' own conversion calls give it, for the tests to drive the tool as programs of
// the system's code page do, and to tell what Windows makes of a text in a code page without
// the tool's help.
#pragma once

#include <windows.h>

#include <string>

namespace cp::test {

// WideCharToMultiByte(codePage, 0, ...) and MultiByteToWideChar(codePage, 0, ...): a character
// the code page lacks is its best fit or "?", bytes that are no character U+FFFD.
std::string narrowByWindows(UINT codePage, const std::wstring& wide);
std::wstring wideByWindows(UINT codePage, const std::string& narrow);

// The same in the system's ANSI code page, as the ANSI calls give it.
inline std::string ansiFromWide(const std::wstring& wide) {
    return narrowByWindows(CP_ACP, wide);
}
inline std::wstring wideFromAnsi(const std::string& ansi) {
    return wideByWindows(CP_ACP, ansi);
}

}  // namespace cp::test
