// The tool's run directory: the folder that holds the running program.
#pragma once

#include <string>

#include "core/text/encodings.h"

namespace cp {

// The program's folder without a trailing backslash, from its full path as
// GetModuleFileNameW gives it, whatever its length and whatever characters it holds (UTF-16
// has no trail byte that could be taken for the separator). The empty text when the path
// holds no backslash. Read once at process start and kept by the caller.
std::wstring runDirectory();

// A folder as code page 936 (GBK) names it, for readers that know no other encoding: its own
// name where GBK has every character of it; otherwise its short (8.3) name, where Windows
// gives it one that GBK can name; otherwise its own name with each character GBK lacks as
// GBK's best fit or "?", which names no folder.
GbkText gbkFolderName(const std::wstring& folder);

}  // namespace cp
