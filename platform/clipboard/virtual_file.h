// A file that lives only in the program it is dragged from (a browser's picture, a mail's
// attachment), as a drop leaves it for the worker: its name and size as its descriptor gives
// them, and its contents, global memory now the tool's or a stream still the program's. The
// worker reads each one's first bytes, and only the one chosen whole.
#pragma once

// windows.h first: the other Windows headers need its types.
// clang-format off
#include <windows.h>
#include <objidl.h>
// clang-format on

#include <cstdint>
#include <optional>
#include <string>

#include "core/picture/banded_work.h"
#include "core/picture/picture_notices.h"
#include "core/text/bytes.h"
#include "platform/clipboard/stream_for_the_worker.h"
#include "platform/scoped_handles.h"

namespace cp {

struct VirtualFile {
    std::wstring name;
    // Its size in bytes, where its descriptor gives it: room is made from it, up to a bound.
    std::optional<std::uint64_t> size;
    // Its bytes, in one of these.
    win::GlobalBlock block;
    StreamForTheWorker stream;
    // Why it is not to be read: unreadable (no medium the tool reads), tooManyBytes (its
    // descriptor says so), notAPicture (a storage, which holds a compound document).
    PictureFileProblem problem = PictureFileProblem::none;
};

// Reads one virtual file on the worker, COM started there: its first bytes, then, if it is
// chosen, all of them. The stream it reads is let go with the reader, on the worker.
class VirtualFileReader {
  public:
    explicit VirtualFileReader(VirtualFile& file) : file_(file) {}
    VirtualFileReader(const VirtualFileReader&) = delete;
    VirtualFileReader& operator=(const VirtualFileReader&) = delete;

    // Its first bytes, at most `most`; none where it cannot be read.
    std::optional<ByteBlock> firstBytes(std::size_t most);

    struct Whole {
        ByteBlock bytes;
        // unreadable, tooManyBytes: more than `most` bytes.
        PictureFileProblem problem = PictureFileProblem::none;
        // The watch stopped the reading.
        bool stopped = false;
    };
    // All its bytes, at most `most`, a chunk at a time, asking watch before each.
    Whole wholeBytes(std::uint64_t most, WorkWatch& watch);

  private:
    IStream* streamFromItsStart();

    VirtualFile& file_;
    win::ComPtr<IStream> stream_;
    bool taken_ = false;
};

}  // namespace cp
