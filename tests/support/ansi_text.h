// Text as the ANSI calls of this system give it: the tests drive the tool the way programs of
// the system's own code page do, and name files as they do.
#pragma once

#include <string>

namespace cp::test {

// WideCharToMultiByte(CP_ACP, 0, ...) and back: a character the code page lacks is its best
// fit or "?".
std::string ansiFromWide(const std::wstring& wide);
std::wstring wideFromAnsi(const std::string& ansi);

}  // namespace cp::test
