// A stream of a large file a program holds in memory (a mail's attachment of tens of megabytes),
// made up as it is read rather than held: its first bytes given, zeros after them, and a count
// of the bytes read from it, so that a test sees how much of it the tool read.
#pragma once

// windows.h first: the other Windows headers need its types.
// clang-format off
#include <windows.h>
#include <objidl.h>
// clang-format on

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/scoped_handles.h"

namespace cp::test {

// Bytes read so far, shared by the streams of one drag.
using ReadCount = std::shared_ptr<std::atomic<std::uint64_t>>;

// A new stream of `size` bytes: `first`, then zeros; every byte read from it is added to read.
win::ComPtr<IStream> madeUpStream(std::string first, std::uint64_t size, ReadCount read);

}  // namespace cp::test
