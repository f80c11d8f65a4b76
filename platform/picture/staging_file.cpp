#include "platform/picture/staging_file.h"

#include <windows.h>

#include "platform/scoped_handles.h"

namespace cp {

bool writeWholeFile(const std::wstring& path, const ByteBlock& data) {
    if (path.empty()) return false;
    // No sharing: QQ or a second copy of the tool never reads a half-written picture.
    const win::File file(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                     FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return false;
    if (data.empty()) return true;
    if (data.size() > MAXDWORD) return false;
    const auto size = static_cast<DWORD>(data.size());
    DWORD written = 0;
    return WriteFile(file.get(), data.data(), size, &written, nullptr) && written == size;
}

void deleteStagingFile(const std::wstring& stagingPath) {
    DeleteFileW(stagingPath.c_str());
}

}  // namespace cp
