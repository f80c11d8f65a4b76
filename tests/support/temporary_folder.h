// A folder of the test's own below the temporary folder, removed with all it holds.
#pragma once

#include <windows.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace cp::test {

class TemporaryFolder {
  public:
    // name: the folder's name, which should hold the test program's process id.
    explicit TemporaryFolder(const std::wstring& name) {
        wchar_t temp[MAX_PATH] = {};
        const DWORD length = GetTempPathW(MAX_PATH, temp);
        wchar_t full[MAX_PATH] = {};
        if (length == 0 || !GetLongPathNameW(temp, full, MAX_PATH)) return;
        path_ = std::wstring(full) + name;
        made_ = CreateDirectoryW(path_.c_str(), nullptr) != FALSE;
    }
    ~TemporaryFolder() {
        std::error_code ignored;
        if (made_) std::filesystem::remove_all(std::filesystem::path(path_), ignored);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    bool made() const { return made_; }
    const std::wstring& path() const { return path_; }
    std::wstring file(const std::wstring& name) const { return path_ + L"\\" + name; }

  private:
    std::wstring path_;
    bool made_ = false;
};

}  // namespace cp::test
