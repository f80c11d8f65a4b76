// The tool's run directory: the folder that holds the running program.
#pragma once

#include <string>

namespace cp {

// The program's folder without a trailing backslash, from its full path as
// GetModuleFileNameW gives it, whatever its length and whatever characters it holds (UTF-16
// has no trail byte that could be taken for the separator). The empty text when the path
// holds no backslash. Read once at process start and kept by the caller.
std::wstring runDirectory();

}  // namespace cp
