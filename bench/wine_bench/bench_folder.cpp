/*
 * Helpers for the files the bench writes and watches: a file's size, the floor's file written in
 * one call, and a check that a staged file is complete.
 */
#include "bench/wine_bench/bench_folder.h"

#include "platform/scoped_handles.h"

namespace cp::bench {

ULONGLONG fileSize(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    // A missing or unreadable file reads as size 0.
    if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) return 0;
    return (ULONGLONG{data.nFileSizeHigh} << 32) | data.nFileSizeLow;
}

void writeFloorFile(const std::string& path, const void* bytes, size_t length) {
    // CREATE_ALWAYS empties any earlier file, and share mode 0 keeps others out until the write
    // ends.
    const win::File file(CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                     FILE_ATTRIBUTE_NORMAL, nullptr));
    DWORD written = 0;
    if (!file || !WriteFile(file.get(), bytes, static_cast<DWORD>(length), &written, nullptr))
        fail("the floor's write failed");
}

bool isWrittenWhole(const std::string& path, size_t bytes) {
    if (fileSize(path) != bytes) return false;
    // Opening for reading fails while a writer still holds the file shared with no one, so success
    // means it was closed.
    const win::File file(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                     OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    return static_cast<bool>(file);
}

}  // namespace cp::bench
