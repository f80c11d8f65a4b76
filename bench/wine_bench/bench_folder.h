// The bench's own folder, with copies of the programs it starts, and the files it writes and
// watches there.
#pragma once

#include <windows.h>

#include <cstddef>
#include <filesystem>
#include <string>
#include <system_error>

#include "bench/wine_bench/report.h"
#include "tests/support/launcher.h"

namespace cp::bench {

inline constexpr char kTool[] = "CouponPaste.exe";
inline constexpr char kMinimal[] = "minimal_window.exe";
inline constexpr char kForm[] = "form_window.exe";
inline constexpr char kTaker[] = "clipboard_taker.exe";
inline constexpr char kDecoder[] = "picture_decoder.exe";

// A fresh folder with copies of the programs the bench starts, removed at the end.
class BenchFolder {
  public:
    BenchFolder() {
        char temp[MAX_PATH] = {};
        GetTempPathA(MAX_PATH, temp);
        path_ = std::string(temp) + "couponpaste-bench-" + std::to_string(GetCurrentProcessId()) +
                "-" + std::to_string(GetTickCount());
        if (!CreateDirectoryA(path_.c_str(), nullptr)) fail("cannot make " + path_);
        for (const char* program : {kTool, kMinimal, kForm, kTaker, kDecoder}) {
            const std::string from = test::programDirectory().bytes() + "\\" + program;
            if (!CopyFileA(from.c_str(), file(program).c_str(), FALSE)) fail("cannot copy " + from);
        }
    }
    ~BenchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;

    std::string file(const std::string& name) const { return path_ + "\\" + name; }

  private:
    std::string path_;
};

ULONGLONG fileSize(const std::string& path);

// The floor's file, written in one go as the tool writes the staging file.
void writeFloorFile(const std::string& path, const void* bytes, size_t length);

// The file has that size and is closed: the tool writes the staging file shared with no one.
bool isWrittenWhole(const std::string& path, size_t bytes);

}  // namespace cp::bench
