#include "platform/run_directory.h"

#include <windows.h>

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
        if (length < room) {
            path.resize(length);
            return path;
        }
        // Cut short: the buffer was too small.
        if (room >= kLongestPath) return std::wstring();
        path.resize(room * 2);
    }
}

}  // namespace

std::wstring runDirectory() {
    const std::wstring path = modulePath();
    const auto separator = path.find_last_of(L'\\');
    return separator == std::wstring::npos ? std::wstring() : path.substr(0, separator);
}

}  // namespace cp
