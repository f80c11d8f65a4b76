// A winhttp.dll planted beside the program, in a folder that others can write (Downloads, a
// shared drive), is never loaded: not when the tool starts, nor when it downloads a picture.
// Wine is told to prefer a DLL it finds over its own, as Windows' search order does.
#include <gtest/gtest.h>
#include <windows.h>

#include <optional>
#include <string>

#include "app/control_ids.h"
#include "platform/text_conversion.h"
#include "tests/app/desktop.h"
#include "tests/app/tool_session.h"
#include "tests/app/waiting.h"
#include "tests/faults/fault_support.h"

namespace cp::e2e {
namespace {

const std::wstring kMarker = L"planted-library-loaded.txt";

// Wine is told, for the tool's program alone and while this lives, to prefer a winhttp.dll it
// finds over its own: as Windows' search order would.
class PreferAFoundWinHttp {
  public:
    PreferAFoundWinHttp() {
        HKEY key = nullptr;
        if (RegCreateKeyExW(HKEY_CURRENT_USER, kKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key,
                            nullptr) != ERROR_SUCCESS) {
            return;
        }
        const wchar_t kNativeFirst[] = L"native,builtin";
        set_ =
            RegSetValueExW(key, L"winhttp", 0, REG_SZ, reinterpret_cast<const BYTE*>(kNativeFirst),
                           sizeof kNativeFirst) == ERROR_SUCCESS;
        RegCloseKey(key);
    }
    ~PreferAFoundWinHttp() { RegDeleteTreeW(HKEY_CURRENT_USER, kAppKey); }
    PreferAFoundWinHttp(const PreferAFoundWinHttp&) = delete;
    PreferAFoundWinHttp& operator=(const PreferAFoundWinHttp&) = delete;

    bool set() const { return set_; }

  private:
    static constexpr const wchar_t* kAppKey = L"Software\\Wine\\AppDefaults\\CouponPaste.exe";
    static constexpr const wchar_t* kKey =
        L"Software\\Wine\\AppDefaults\\CouponPaste.exe\\DllOverrides";
    bool set_ = false;
};

bool exists(const std::wstring& path) {
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

TEST(PlantedLibrary, AWinHttpBesideTheProgramIsNeverLoaded) {
    // The planted library shows itself when it is loaded: by its full path, it is.
    const std::wstring bin = wideFromSystemCodePage(programDirectory());
    const std::wstring planted = bin + L"\\planted_library.dll";
    const std::wstring plantedMarker = bin + L"\\" + kMarker;
    DeleteFileW(plantedMarker.c_str());
    const HMODULE byPath = LoadLibraryW(planted.c_str());
    ASSERT_NE(byPath, nullptr) << "the planted library cannot be loaded at all";
    FreeLibrary(byPath);
    ASSERT_TRUE(exists(plantedMarker)) << "the planted library leaves no mark, so the test shows "
                                          "nothing";
    DeleteFileW(plantedMarker.c_str());

    ToolSession tool(L" 下载");
    ASSERT_TRUE(tool.folder().ready());
    const std::wstring marker = tool.folder().widePath() + L"\\" + kMarker;
    ASSERT_TRUE(
        CopyFileW(planted.c_str(), (tool.folder().widePath() + L"\\winhttp.dll").c_str(), FALSE));
    const PreferAFoundWinHttp preferTheFound;
    ASSERT_TRUE(preferTheFound.set()) << "Wine cannot be told to prefer the planted library";
    ASSERT_TRUE(tool.start()) << "the tool did not start beside the planted library: "
                              << tool.whyNotStarted();
    EXPECT_FALSE(exists(marker)) << "the planted library was loaded at the start";

    // An address copied alone is downloaded at the paste: nothing listens there, so the
    // download ends at once, WinHTTP loaded and used.
    ASSERT_TRUE(putUnicodeTextOnClipboard(L"http://127.0.0.1:9/主图.png"));
    tool.push(ControlId::按钮3);
    const std::optional<MessageBoxView> box = waitForMessageBox(tool.processId());
    ASSERT_TRUE(box.has_value()) << "the download's end was never told";
    EXPECT_EQ(box->text,
              "连不上图片所在的网站（请检查网络），图片没有下载。图片框里的图片保持不变。");
    ASSERT_TRUE(closeMessageBox(box->dialog));
    EXPECT_FALSE(exists(marker)) << "the planted library was loaded for the download";
}

}  // namespace
}  // namespace cp::e2e
