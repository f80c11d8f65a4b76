// Text as Windows' own conversion calls give it, for the tests to drive the tool as programs of
// the system's code page do, and to tell what Windows makes of a text in a code page without
// the tool's help.
#pragma once

#include <windows.h>

#include <string>

#include "platform/text_conversion.h"

namespace cp::test {

// WideCharToMultiByte(codePage, 0, ...) and MultiByteToWideChar(codePage, 0, ...): the bytes of
// the code page named, a character it lacks as its best fit or "?", bytes that are no
// character U+FFFD.
std::string narrowByWindows(UINT codePage, const std::wstring& wide);
std::wstring wideByWindows(UINT codePage, const std::string& narrow);

// The same in the system's ANSI code page, as the ANSI calls give it: whatever Windows is set
// to, GBK only where that is 936. wideFromSystemCodePage (platform/text_conversion.h) reads it
// back.
inline SystemCodePageText systemCodePageFromWide(const std::wstring& wide) {
    return SystemCodePageText(narrowByWindows(CP_ACP, wide));
}

}  // namespace cp::test
