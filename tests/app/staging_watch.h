// A watch over the staging file and the clipboard while the tool takes a new picture. QQ reads
// the file when the user pastes, so from the moment the file is no longer as it was, the
// clipboard must not offer the QQ documents of the message made before: a paste would send the
// new picture with the old message's title, prices and links.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <utility>

#include "desktop.h"

namespace cp::e2e {

class StagingWatch {
  public:
    // The file as it is now; a missing file counts as one state too.
    explicit StagingWatch(std::wstring stagingPath)
        : path_(std::move(stagingPath)), before_(stateOf(path_)) {}

    // One look, the file first: once it has changed, the documents must be gone. Never opens
    // the file, which the tool writes without sharing.
    void look() {
        const bool changed = stateOf(path_) != before_;
        if (changed && (IsClipboardFormatAvailable(unicodeRichFormat()) ||
                        IsClipboardFormatAvailable(richFormat()))) {
            offeredWithTheNewFile_ = true;
        }
        changed_ = changed_ || changed;
    }
    bool fileChanged() const { return changed_; }
    // The clipboard offered the QQ documents at a look that found the file changed.
    bool offeredWithTheNewFile() const { return offeredWithTheNewFile_; }

  private:
    struct State {
        bool exists = false;
        ULONGLONG size = 0;
        ULONGLONG written = 0;
        bool operator!=(const State& other) const {
            return exists != other.exists || size != other.size || written != other.written;
        }
    };
    static State stateOf(const std::wstring& path) {
        WIN32_FILE_ATTRIBUTE_DATA data{};
        if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) return State();
        return {true, (ULONGLONG{data.nFileSizeHigh} << 32) | data.nFileSizeLow,
                (ULONGLONG{data.ftLastWriteTime.dwHighDateTime} << 32) |
                    data.ftLastWriteTime.dwLowDateTime};
    }

    const std::wstring path_;
    const State before_;
    bool changed_ = false;
    bool offeredWithTheNewFile_ = false;
};

}  // namespace cp::e2e
