// An IStream in memory that an encoder writes a picture into. The stream that COM makes on a
// global block (CreateStreamOnHGlobal) grows by exactly each write in some implementations, so
// an encoder that writes in small pieces copies the whole stream again and again: a 64-megapixel
// PNG then takes minutes. This one grows its room half as much again at a time
// (core/text/growing_room.h), making no more than 8 MiB before bytes come to fill it, and its
// bytes are handed over, not copied.
#pragma once

// windows.h first: the other Windows headers need its types.
// clang-format off
#include <windows.h>
#include <objidl.h>
// clang-format on

#include <atomic>
#include <cstddef>

#include "core/text/bytes.h"

namespace cp {

// Made with a reference count of 1, which its first owner releases. Never throws: a write that
// finds no memory answers E_OUTOFMEMORY, as COM expects.
class GrowingStream final : public IStream {
  public:
    GrowingStream() = default;
    GrowingStream(const GrowingStream&) = delete;
    GrowingStream& operator=(const GrowingStream&) = delete;

    // The bytes written, taken out of the stream, which is empty afterwards.
    ByteBlock takeBytes();

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** out) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
    // ISequentialStream
    HRESULT STDMETHODCALLTYPE Read(void* to, ULONG count, ULONG* read) override;
    HRESULT STDMETHODCALLTYPE Write(const void* from, ULONG count, ULONG* written) override;
    // IStream
    HRESULT STDMETHODCALLTYPE Seek(LARGE_INTEGER move, DWORD origin,
                                   ULARGE_INTEGER* place) override;
    HRESULT STDMETHODCALLTYPE SetSize(ULARGE_INTEGER size) override;
    HRESULT STDMETHODCALLTYPE CopyTo(IStream*, ULARGE_INTEGER, ULARGE_INTEGER*,
                                     ULARGE_INTEGER*) override;
    HRESULT STDMETHODCALLTYPE Commit(DWORD) override;
    HRESULT STDMETHODCALLTYPE Revert() override;
    HRESULT STDMETHODCALLTYPE LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override;
    HRESULT STDMETHODCALLTYPE UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override;
    HRESULT STDMETHODCALLTYPE Stat(STATSTG* stat, DWORD) override;
    HRESULT STDMETHODCALLTYPE Clone(IStream**) override;

  private:
    ~GrowingStream() = default;
    bool resize(std::size_t size);

    std::atomic<ULONG> references_{1};
    ByteBlock bytes_;
    std::size_t at_ = 0;
};

}  // namespace cp
