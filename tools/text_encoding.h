// The command-line composer's texts: its arguments, its program folder, and the conversions
// between UTF-8 and the code page the composer's GBK run works in (GBK, code page 936).
#pragma once

#include <optional>
#include <string>

#include "core/text/encodings.h"

namespace cp::tools {

// Empty optional when the text is not UTF-8 or holds a character GBK lacks.
std::optional<GbkText> utf8ToGbk(const Utf8Text& utf8);
// Bytes that are no GBK character become U+FFFD, so nothing is silently dropped.
Utf8Text gbkToUtf8(const GbkText& gbk);
// A character GBK lacks becomes "?" (on Windows, GBK's best fit where it has one, as the
// window's conversion makes it); bytes that are no UTF-8 become "?".
GbkText gbkFromUtf8(const Utf8Text& utf8);

#ifdef _WIN32
// An argument as Windows gives it (UTF-16), in UTF-8.
Utf8Text utf8FromArgument(const wchar_t* argument);
#endif
// A value given on the command line, for the GBK run: on Windows the UTF-8 argument as code
// page 936 gives it; elsewhere the bytes as they were given, which are the GBK bytes.
GbkText gbkFromArgument(const std::string& argument);

// The directory holding the running program, in UTF-8 (on Linux, the bytes the system names it
// by), and as GBK names it for the GBK run (on Windows, the tool's own naming: its short name
// where GBK lacks a character of the long one).
Utf8Text programDirectoryUtf8();
GbkText programDirectoryGbk();

}  // namespace cp::tools
