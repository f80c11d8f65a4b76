/*
 * Makes up a read-only COM stream whose content is a given prefix followed by zeros up to a stated
 * size, so a test can hand a large attachment to the code under test without holding it in memory.
 * madeUpStream creates the one concrete class and gives its single starting reference to a ComPtr.
 * Each Read adds the bytes it gave to a counter the test keeps, so several streams can feed one
 * total. Seek and Stat report the stated size, and writing, resizing, copying, locking and cloning
 * are refused.
 */
#include "tests/support/made_up_stream.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace cp::test {

namespace {

// Read from its start by whoever holds it, on any thread: a position of its own, and the count
// shared with the test.
class MadeUpStream final : public IStream {
  public:
    MadeUpStream(std::string first, std::uint64_t size, ReadCount read)
        : first_(std::move(first)), size_(size), read_(std::move(read)) {}

    // Gives out the same IStream pointer for IUnknown, ISequentialStream and IStream, adding a
    // reference for the caller; any other interface gets null and E_NOINTERFACE.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override {
        if (!object) return E_POINTER;
        if (IsEqualIID(id, IID_IUnknown) || IsEqualIID(id, IID_ISequentialStream) ||
            IsEqualIID(id, IID_IStream)) {
            *object = static_cast<IStream*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override {
        return static_cast<ULONG>(InterlockedIncrement(&references_));
    }
    // The object deletes itself when the last reference goes; the destructor is private, so
    // nothing else can delete it.
    ULONG STDMETHODCALLTYPE Release() override {
        const LONG left = InterlockedDecrement(&references_);
        if (left == 0) delete this;
        return static_cast<ULONG>(left);
    }

    // Gives at most what lies between the position and the end: the span is zero-filled first,
    // then overlaid with whatever part of first_ it covers. With size_ 10, a 3-byte first_ and the
    // position at 8, a request for 5 gives 2 zero bytes, moves to 10, adds 2 to the count, and
    // returns S_FALSE because fewer bytes were given than asked.
    HRESULT STDMETHODCALLTYPE Read(void* to, ULONG count, ULONG* got) override {
        const std::uint64_t at = at_.load();
        const auto given =
            static_cast<ULONG>(std::min<std::uint64_t>(count, at < size_ ? size_ - at : 0));
        auto* out = static_cast<unsigned char*>(to);
        std::memset(out, 0, given);
        if (at < first_.size()) {
            std::memcpy(out, first_.data() + at,
                        std::min<std::size_t>(given, first_.size() - static_cast<std::size_t>(at)));
        }
        at_ = at + given;
        *read_ += given;
        if (got) *got = given;
        return given == count ? S_OK : S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE Write(const void*, ULONG, ULONG*) override {
        return STG_E_ACCESSDENIED;
    }
    // The end origin counts from size_. A target before the start is refused; a target past the
    // end is kept, and reads there give nothing.
    HRESULT STDMETHODCALLTYPE Seek(LARGE_INTEGER move, DWORD origin,
                                   ULARGE_INTEGER* place) override {
        const std::int64_t base = origin == STREAM_SEEK_SET   ? 0
                                  : origin == STREAM_SEEK_CUR ? static_cast<std::int64_t>(at_)
                                                              : static_cast<std::int64_t>(size_);
        if (base + move.QuadPart < 0) return STG_E_INVALIDFUNCTION;
        at_ = static_cast<std::uint64_t>(base + move.QuadPart);
        if (place) place->QuadPart = at_;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetSize(ULARGE_INTEGER) override { return STG_E_ACCESSDENIED; }
    HRESULT STDMETHODCALLTYPE CopyTo(IStream*, ULARGE_INTEGER, ULARGE_INTEGER*,
                                     ULARGE_INTEGER*) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE Commit(DWORD) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE Revert() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override {
        return STG_E_INVALIDFUNCTION;
    }
    HRESULT STDMETHODCALLTYPE UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override {
        return STG_E_INVALIDFUNCTION;
    }
    HRESULT STDMETHODCALLTYPE Stat(STATSTG* stat, DWORD) override {
        if (!stat) return STG_E_INVALIDPOINTER;
        *stat = STATSTG{};
        stat->type = STGTY_STREAM;
        stat->cbSize.QuadPart = size_;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Clone(IStream**) override { return E_NOTIMPL; }

  private:
    ~MadeUpStream() = default;

    const std::string first_;
    const std::uint64_t size_;
    const ReadCount read_;
    // Atomic so that the position can be loaded and stored from any thread; it starts at the
    // beginning.
    std::atomic<std::uint64_t> at_{0};
    // Starts at 1, which is the reference madeUpStream hands to its ComPtr.
    LONG references_ = 1;
};

}  // namespace

win::ComPtr<IStream> madeUpStream(std::string first, std::uint64_t size, ReadCount read) {
    win::ComPtr<IStream> stream;
    *stream.receive() = new MadeUpStream(std::move(first), size, std::move(read));
    return stream;
}

}  // namespace cp::test
