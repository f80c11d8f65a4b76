// The picture file beside the executable that the rich document names
// (stagingImagePath, core/message/composer.h).
#pragma once

#include <string>

#include "core/text/bytes.h"

namespace cp {

// Creates or replaces the file (no sharing while it is open) and writes all of data.
// False when the path is empty or the file could not be created or fully written.
bool writeWholeFile(const std::wstring& path, const ByteBlock& data);

// Deletes the staging file; a missing file is no error.
void deleteStagingFile(const std::wstring& stagingPath);

}  // namespace cp
