/*
 * Finds the folder of the running program and names a folder in GBK. modulePath grows its buffer
 * until GetModuleFileNameW fits, and runDirectory cuts the result at its last backslash.
 * gbkFolderName tries GBK exactly, then the 8.3 name, then a lossy conversion.
 */
#include "platform/run_directory.h"

#include <windows.h>

#include <optional>

#include "platform/text_conversion.h"

namespace cp {
namespace {

// The longest path the wide file functions take.
constexpr DWORD kLongestPath = 32768;

std::wstring modulePath() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const auto room = static_cast<DWORD>(path.size());
        const DWORD length = GetModuleFileNameW(nullptr, &path[0], room);
        if (length == 0) return std::wstring();
        // A length equal to room means the path was cut short; the size doubles from 260 up to
        // 33280, and a path cut short after that gives up.
        if (length < room) {
            path.resize(length);
            return path;
        }
        // Cut short: the buffer was too small.
        if (room >= kLongestPath) return std::wstring();
        path.resize(room * 2);
    }
}

// Empty when Windows has no short name for the path (a volume without 8.3 names).
std::wstring shortPath(const std::wstring& path) {
    // With no buffer the call gives the size needed, terminator included; the second call's length
    // leaves it out, so length >= room means the path changed between calls.
    const DWORD room = GetShortPathNameW(path.c_str(), nullptr, 0);
    if (room == 0 || room > kLongestPath) return std::wstring();
    std::wstring shortened(room, L'\0');
    const DWORD length = GetShortPathNameW(path.c_str(), &shortened[0], room);
    if (length == 0 || length >= room) return std::wstring();
    shortened.resize(length);
    return shortened;
}

}  // namespace

std::wstring runDirectory() {
    const std::wstring path = modulePath();
    const auto separator = path.find_last_of(L'\\');
    return separator == std::wstring::npos ? std::wstring() : path.substr(0, separator);
}

GbkText gbkFolderName(const std::wstring& folder) {
    if (std::optional<GbkText> own = narrowFromWide<Gbk>(folder, Fidelity::exact)) return *own;
    const std::wstring shortened = shortPath(folder);
    if (!shortened.empty()) {
        if (std::optional<GbkText> named = narrowFromWide<Gbk>(shortened, Fidelity::exact)) {
            return *named;
        }
    }
    // Only lossy GBK is left here.
    return gbkFromWide(folder);
}

}  // namespace cp
