#include "platform/folder_key.h"

#include <windows.h>

#include <cstdint>

namespace cp {
namespace {

// The longest path the wide file functions take.
constexpr DWORD kLongestPath = 32768;

constexpr std::uint64_t kFnvOffsetBasis = 0xCBF29CE484222325ull;
constexpr std::uint64_t kFnvPrime = 0x100000001B3ull;

// The folder as given where Windows cannot tell its long name (a folder that is gone).
std::wstring longName(const std::wstring& folder) {
    const DWORD room = GetLongPathNameW(folder.c_str(), nullptr, 0);
    if (room == 0 || room > kLongestPath) return folder;
    std::wstring lengthened(room, L'\0');
    const DWORD length = GetLongPathNameW(folder.c_str(), &lengthened[0], room);
    if (length == 0 || length >= room) return folder;
    lengthened.resize(length);
    return lengthened;
}

// The invariant locale, so that a Turkish or any other Windows folds the same letters alike.
std::wstring upperCase(const std::wstring& text) {
    if (text.empty()) return text;
    const int length = static_cast<int>(text.size());
    const int units =
        LCMapStringW(LOCALE_INVARIANT, LCMAP_UPPERCASE, text.c_str(), length, nullptr, 0);
    if (units <= 0) return text;
    std::wstring upper(static_cast<std::size_t>(units), L'\0');
    if (LCMapStringW(LOCALE_INVARIANT, LCMAP_UPPERCASE, text.c_str(), length, &upper[0], units) !=
        units) {
        return text;
    }
    return upper;
}

std::uint64_t fnv1a(const std::wstring& text) {
    std::uint64_t hash = kFnvOffsetBasis;
    for (const wchar_t unit : text) {
        hash ^= static_cast<std::uint16_t>(unit);
        hash *= kFnvPrime;
    }
    return hash;
}

std::wstring hexDigits(std::uint64_t value) {
    static constexpr wchar_t kDigits[] = L"0123456789abcdef";
    std::wstring hex(16, L'0');
    for (int place = 15; place >= 0; --place, value >>= 4) hex[place] = kDigits[value & 0xF];
    return hex;
}

}  // namespace

std::wstring folderKey(const std::wstring& folder) {
    return hexDigits(fnv1a(upperCase(longName(folder))));
}

}  // namespace cp
