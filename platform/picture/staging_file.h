// The picture file beside the executable that the rich document names
// (stagingImagePath, core/message/composer.h).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/text/bytes.h"

namespace cp {

// One state of the staging file, told from another without reading it: its size and the times
// the file system keeps for it. The tool sets the write time itself when it writes the file,
// so that any later change, by anyone, shows as another stamp.
struct StagingStamp {
    std::uint64_t size = 0;
    std::uint64_t created = 0;
    std::uint64_t written = 0;

    bool operator==(const StagingStamp& other) const {
        return size == other.size && created == other.created && written == other.written;
    }
    bool operator!=(const StagingStamp& other) const { return !(*this == other); }
};

// Creates or replaces the file (no sharing while it is open) and writes all of data; where
// stamp is given, it receives the file's stamp as written. False when the path is empty or the
// file could not be created or fully written.
bool writeWholeFile(const std::wstring& path, const ByteBlock& data, StagingStamp* stamp = nullptr);

// The file's stamp now, read without opening it, so that a program holding it open does not
// stand in the way; none when it is missing or cannot be looked at.
std::optional<StagingStamp> stagingStampOf(const std::wstring& path);

// Deletes the staging file; a missing file is no error.
void deleteStagingFile(const std::wstring& stagingPath);

}  // namespace cp
