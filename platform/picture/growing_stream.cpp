/*
 * An IStream over a ByteBlock with a position at_, which an encoder fills through Write, Seek and
 * SetSize and whose bytes takeBytes then moves out. Room grows only through resize, which reserves
 * by roomToGrowTo before resizing and turns a failed allocation into false, so each COM method
 * answers with an HRESULT instead of throwing. The object deletes itself when Release brings its
 * atomic count to zero.
 */
#include "platform/picture/growing_stream.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>
#include <stdexcept>
#include <utility>

#include "core/text/growing_room.h"

namespace cp {

ByteBlock GrowingStream::takeBytes() {
    // The position goes back to 0 with the bytes, so a later Write starts a new block at its
    // beginning.
    at_ = 0;
    return std::exchange(bytes_, ByteBlock());
}

HRESULT GrowingStream::QueryInterface(REFIID id, void** out) {
    if (!out) return E_POINTER;
    // __uuidof, not the IID_ constants: those bring a whole table of identifiers along.
    if (IsEqualIID(id, __uuidof(IUnknown)) || IsEqualIID(id, __uuidof(ISequentialStream)) ||
        IsEqualIID(id, __uuidof(IStream))) {
        *out = static_cast<IStream*>(this);
        AddRef();
        return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
}

ULONG GrowingStream::AddRef() {
    return ++references_;
}

ULONG GrowingStream::Release() {
    // The decremented count is kept in a local because references_ may not be read once this
    // object is deleted.
    const ULONG left = --references_;
    if (left == 0) delete this;
    return left;
}

HRESULT GrowingStream::Read(void* to, ULONG count, ULONG* read) {
    // A position past the end, which Seek allows, reads nothing instead of wrapping the
    // subtraction.
    const std::size_t available = at_ < bytes_.size() ? bytes_.size() - at_ : 0;
    const auto got = static_cast<ULONG>(std::min<std::size_t>(count, available));
    if (got) std::memcpy(to, bytes_.data() + at_, got);
    at_ += got;
    if (read) *read = got;
    // S_FALSE marks a short read, the end of the stream; read still tells how many bytes came.
    return got == count ? S_OK : S_FALSE;
}

HRESULT GrowingStream::Write(const void* from, ULONG count, ULONG* written) {
    if (written) *written = 0;
    // Keeps at_ + count within half of SIZE_MAX, the bound Seek and SetSize also hold, so end
    // cannot overflow.
    if (count > SIZE_MAX / 2 - at_) return STG_E_MEDIUMFULL;
    const std::size_t end = at_ + count;
    // Only a write reaching past the end grows the block; an overwrite inside it keeps its size.
    if (end > bytes_.size() && !resize(end)) return E_OUTOFMEMORY;
    if (count) std::memcpy(bytes_.data() + at_, from, count);
    at_ = end;
    if (written) *written = count;
    return S_OK;
}

HRESULT GrowingStream::Seek(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* place) {
    std::int64_t base = 0;
    switch (origin) {
        case STREAM_SEEK_SET:
            break;
        case STREAM_SEEK_CUR:
            base = static_cast<std::int64_t>(at_);
            break;
        case STREAM_SEEK_END:
            base = static_cast<std::int64_t>(bytes_.size());
            break;
        default:
            return STG_E_INVALIDFUNCTION;
    }
    const std::int64_t target = base + move.QuadPart;
    // A negative target, or one beyond half of SIZE_MAX, is refused and leaves the position
    // unchanged.
    if (target < 0 || static_cast<std::uint64_t>(target) > SIZE_MAX / 2) {
        return STG_E_INVALIDFUNCTION;
    }
    at_ = static_cast<std::size_t>(target);
    if (place) place->QuadPart = at_;
    return S_OK;
}

HRESULT GrowingStream::SetSize(ULARGE_INTEGER size) {
    if (size.QuadPart > SIZE_MAX / 2) return STG_E_MEDIUMFULL;
    return resize(static_cast<std::size_t>(size.QuadPart)) ? S_OK : E_OUTOFMEMORY;
}

HRESULT GrowingStream::CopyTo(IStream*, ULARGE_INTEGER, ULARGE_INTEGER*, ULARGE_INTEGER*) {
    return E_NOTIMPL;
}

HRESULT GrowingStream::Commit(DWORD) {
    return S_OK;
}

HRESULT GrowingStream::Revert() {
    return S_OK;
}

HRESULT GrowingStream::LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) {
    return STG_E_INVALIDFUNCTION;
}

HRESULT GrowingStream::UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) {
    return STG_E_INVALIDFUNCTION;
}

HRESULT GrowingStream::Stat(STATSTG* stat, DWORD) {
    if (!stat) return STG_E_INVALIDPOINTER;
    *stat = STATSTG{};
    stat->type = STGTY_STREAM;
    // Only type and size are set; the name stays null, so the caller gets no string to free.
    stat->cbSize.QuadPart = bytes_.size();
    return S_OK;
}

HRESULT GrowingStream::Clone(IStream**) {
    return E_NOTIMPL;
}

// Room grows by half again, so bytes written in any number of pieces are copied O(1) times
// each, and the block that holds them is never much larger than they are: a 32-bit program
// finds room for a picture of hundreds of megabytes.
bool GrowingStream::resize(std::size_t size) {
    try {
        bytes_.reserve(roomToGrowTo(bytes_.capacity(), size));
        bytes_.resize(size);
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    } catch (const std::length_error&) {
        return false;
    }
}

}  // namespace cp
