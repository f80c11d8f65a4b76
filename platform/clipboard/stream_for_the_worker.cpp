#include "platform/clipboard/stream_for_the_worker.h"

#include <utility>

namespace cp {

StreamForTheWorker::~StreamForTheWorker() {
    letGo();
}

StreamForTheWorker& StreamForTheWorker::operator=(StreamForTheWorker&& other) noexcept {
    if (this != &other) {
        letGo();
        carrier_ = std::move(other.carrier_);
    }
    return *this;
}

bool StreamForTheWorker::hold(IStream& stream) {
    letGo();
    return SUCCEEDED(
        CoMarshalInterThreadInterfaceInStream(IID_IStream, &stream, carrier_.receive()));
}

// CoGetInterfaceAndReleaseStream releases the carrier whatever comes of it: it gets a
// reference of its own.
win::ComPtr<IStream> StreamForTheWorker::take() {
    win::ComPtr<IStream> stream;
    if (!carrier_) return stream;
    carrier_->AddRef();
    if (FAILED(CoGetInterfaceAndReleaseStream(carrier_.get(), IID_IStream,
                                              reinterpret_cast<void**>(stream.receive())))) {
        letGo();
        return stream;
    }
    carrier_.reset();
    return stream;
}

// The marshalling holds a reference to the stream until it is unmarshalled or released.
void StreamForTheWorker::letGo() {
    if (!carrier_) return;
    const LARGE_INTEGER start{};
    if (SUCCEEDED(carrier_->Seek(start, STREAM_SEEK_SET, nullptr))) {
        CoReleaseMarshalData(carrier_.get());
    }
    carrier_.reset();
}

}  // namespace cp
