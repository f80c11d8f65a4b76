#include "platform/clipboard/virtual_file.h"

#include <algorithm>
#include <cstring>

#include "core/text/growing_room.h"

namespace cp {

namespace {

// A stream is read this much at a time, between which the work may be stopped.
constexpr ULONG kChunk = 1u << 20;

}  // namespace

// A stream that cannot seek is at its start: it is read once.
IStream* VirtualFileReader::streamFromItsStart() {
    if (!taken_) {
        taken_ = true;
        stream_ = file_.stream.take();
    }
    if (!stream_) return nullptr;
    const LARGE_INTEGER start{};
    stream_->Seek(start, STREAM_SEEK_SET, nullptr);
    return stream_.get();
}

std::optional<ByteBlock> VirtualFileReader::firstBytes(std::size_t most) {
    if (file_.block) {
        const win::GlobalLockGuard lock(file_.block.get());
        if (!lock.data()) return std::nullopt;
        const auto* bytes = static_cast<const unsigned char*>(lock.data());
        return ByteBlock(bytes, bytes + std::min<std::size_t>(GlobalSize(file_.block.get()), most));
    }
    IStream* stream = streamFromItsStart();
    if (!stream) return std::nullopt;
    ByteBlock first(most);
    std::size_t had = 0;
    while (had < most) {
        ULONG got = 0;
        const HRESULT read = stream->Read(first.data() + had, static_cast<ULONG>(most - had), &got);
        had += FAILED(read) ? 0 : got;
        if (FAILED(read) || got == 0) break;
    }
    first.resize(had);
    return first;
}

VirtualFileReader::Whole VirtualFileReader::wholeBytes(std::uint64_t most, WorkWatch& watch) {
    Whole whole;
    if (file_.block) {
        const SIZE_T size = GlobalSize(file_.block.get());
        if (size > most) return {{}, PictureFileProblem::tooManyBytes, false};
        if (!watch.goOn(0, size)) return {{}, PictureFileProblem::none, true};
        std::optional<ByteBlock> bytes = firstBytes(size);
        if (!bytes) return {{}, PictureFileProblem::unreadable, false};
        whole.bytes = std::move(*bytes);
        return whole;
    }
    IStream* stream = streamFromItsStart();
    if (!stream) return {{}, PictureFileProblem::unreadable, false};
    // Each chunk comes into a buffer of its own, so that the bytes' room is made only for
    // bytes that came: a file exactly as large as its descriptor says fills its room once.
    const std::uint64_t total = file_.size.value_or(0);
    ByteBlock& bytes = whole.bytes;
    bytes.reserve(roomUpFront(file_.size));
    ByteBlock chunk(kChunk);
    for (;;) {
        if (!watch.goOn(bytes.size(), total)) return {{}, PictureFileProblem::none, true};
        ULONG got = 0;
        const HRESULT read = stream->Read(chunk.data(), kChunk, &got);
        if (FAILED(read) || got == 0) return whole;
        if (got > kChunk) return {{}, PictureFileProblem::unreadable, false};
        if (got > most - std::min<std::uint64_t>(bytes.size(), most)) {
            return {{}, PictureFileProblem::tooManyBytes, false};
        }
        bytes.reserve(roomToGrowTo(bytes.capacity(), bytes.size() + got, file_.size));
        bytes.insert(bytes.end(), chunk.begin(), chunk.begin() + got);
    }
}

}  // namespace cp
