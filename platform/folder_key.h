// A folder's key: one short name for a folder however it is spelled (in another case, or by
// its short 8.3 name), the same in the 32-bit and the 64-bit program, for naming what the
// copies of the tool started from that folder share.
#pragma once

#include <string>

namespace cp {

// 16 lower-case hex digits: the 64-bit FNV-1a hash of the folder's UTF-16 units, one unit a
// step, taken of its long name (where Windows gives one) in upper case as the invariant locale
// writes it. Copies of older and newer builds must agree on it: it never changes.
std::wstring folderKey(const std::wstring& folder);

}  // namespace cp
