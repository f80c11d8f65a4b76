#include "platform/picture/staging_file.h"

#include <windows.h>

#include "platform/scoped_handles.h"

namespace cp {

namespace {

std::uint64_t numberOf(DWORD high, DWORD low) {
    return (static_cast<std::uint64_t>(high) << 32) | low;
}

// What the file system reports of a file, as the tool compares it.
StagingStamp stampOf(DWORD sizeHigh, DWORD sizeLow, const FILETIME& created,
                     const FILETIME& written) {
    return {numberOf(sizeHigh, sizeLow), numberOf(created.dwHighDateTime, created.dwLowDateTime),
            numberOf(written.dwHighDateTime, written.dwLowDateTime)};
}

// The write time set by hand on the open file: the file system then keeps it as it is when the
// file is closed, and the stamp read here is the one the file keeps.
bool stampWritten(HANDLE file, StagingStamp& stamp) {
    FILETIME now{};
    GetSystemTimeAsFileTime(&now);
    BY_HANDLE_FILE_INFORMATION info{};
    if (!SetFileTime(file, nullptr, nullptr, &now) || !GetFileInformationByHandle(file, &info)) {
        return false;
    }
    stamp =
        stampOf(info.nFileSizeHigh, info.nFileSizeLow, info.ftCreationTime, info.ftLastWriteTime);
    return true;
}

}  // namespace

bool writeWholeFile(const std::wstring& path, const ByteBlock& data, StagingStamp* stamp) {
    if (path.empty()) return false;
    // No sharing: QQ or another program never reads a half-written picture.
    const win::File file(CreateFileW(path.c_str(), GENERIC_WRITE | FILE_READ_ATTRIBUTES, 0, nullptr,
                                     CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return false;
    if (data.size() > MAXDWORD) return false;
    if (!data.empty()) {
        const auto size = static_cast<DWORD>(data.size());
        DWORD written = 0;
        if (!WriteFile(file.get(), data.data(), size, &written, nullptr) || written != size) {
            return false;
        }
    }
    return !stamp || stampWritten(file.get(), *stamp);
}

std::optional<StagingStamp> stagingStampOf(const std::wstring& path) {
    WIN32_FILE_ATTRIBUTE_DATA info{};
    if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &info) ||
        (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
        return std::nullopt;
    }
    return stampOf(info.nFileSizeHigh, info.nFileSizeLow, info.ftCreationTime,
                   info.ftLastWriteTime);
}

void deleteStagingFile(const std::wstring& stagingPath) {
    DeleteFileW(stagingPath.c_str());
}

}  // namespace cp
