#include "platform/picture_png.h"

// windows.h first: the other Windows headers need its types.
// clang-format off
#include <windows.h>
#include <objidl.h>
#include <wincodec.h>
// clang-format on

#include <algorithm>
#include <exception>
#include <new>

#include "core/bmp_pixels.h"
#include "core/png_chunks.h"
#include "platform/scoped_handles.h"

namespace cp {
namespace {

constexpr std::uint64_t kBandBytes = std::uint64_t{1} << 20;

ByteBlock bytesOf(IStream* stream) {
    HGLOBAL memory = nullptr;
    STATSTG stat{};
    if (FAILED(GetHGlobalFromStream(stream, &memory)) ||
        FAILED(stream->Stat(&stat, STATFLAG_NONAME))) {
        return {};
    }
    const win::GlobalLockGuard lock(memory);
    if (!lock.data()) return {};
    const auto* data = static_cast<const unsigned char*>(lock.data());
    return ByteBlock(data, data + stat.cbSize.QuadPart);
}

ByteBlock encode(IWICImagingFactory* factory, const BmpPixels& pixels,
                 const std::atomic<bool>* stop) {
    win::ComPtr<IStream> stream;
    win::ComPtr<IWICBitmapEncoder> encoder;
    win::ComPtr<IWICBitmapFrameEncode> frame;
    WICPixelFormatGUID format = GUID_WICPixelFormat24bppBGR;
    if (!factory || FAILED(CreateStreamOnHGlobal(nullptr, TRUE, stream.receive())) ||
        FAILED(factory->CreateEncoder(GUID_ContainerFormatPng, nullptr, encoder.receive())) ||
        FAILED(encoder->Initialize(stream.get(), WICBitmapEncoderNoCache)) ||
        FAILED(encoder->CreateNewFrame(frame.receive(), nullptr)) ||
        FAILED(frame->Initialize(nullptr)) ||
        FAILED(frame->SetSize(pixels.width(), pixels.height())) ||
        FAILED(frame->SetPixelFormat(&format)) ||
        !IsEqualGUID(format, GUID_WICPixelFormat24bppBGR)) {
        return {};
    }
    const UINT rowBytes = 3 * pixels.width();
    const auto bandRows =
        static_cast<UINT>(std::clamp<std::uint64_t>(kBandBytes / rowBytes, 1, pixels.height()));
    std::vector<unsigned char> band(std::size_t{rowBytes} * bandRows);
    for (UINT top = 0; top < pixels.height(); top += bandRows) {
        if (stop && *stop) return {};
        const UINT rows = std::min(bandRows, pixels.height() - top);
        for (UINT row = 0; row < rows; ++row) {
            pixels.rowAsBgr(top + row, band.data() + std::size_t{row} * rowBytes);
        }
        if (FAILED(frame->WritePixels(rows, rowBytes, rowBytes * rows, band.data()))) return {};
    }
    if (FAILED(frame->Commit()) || FAILED(encoder->Commit())) return {};
    ByteBlock png = bytesOf(stream.get());
    if (!dropColourChunks(png)) return {};
    return png;
}

}  // namespace

ByteBlock pngOfBmp(ImagingComponent& imaging, const ByteBlock& bmp, const std::atomic<bool>* stop) {
    try {
        const std::optional<BmpPixels> pixels = BmpPixels::of(bmp);
        if (!pixels) return {};
        return encode(imaging.factory(), *pixels, stop);
    } catch (const std::bad_alloc&) {
        return {};  // the HTML names the staging file instead
    }
}

PicturePng::Job::~Job() {
    if (thread.joinable()) thread.join();
}

PicturePng::~PicturePng() {
    if (current_) current_->stop = true;
    for (const auto& job : dropped_) job->stop = true;
}

void PicturePng::make(SharedBytes bmp) {
    finishEndedJobs();
    if (current_) {
        current_->stop = true;  // a picture no longer shown
        dropped_.push_back(std::move(current_));
    }
    try {
        current_ = std::make_unique<Job>();
        current_->bmp = std::move(bmp);
        Job* job = current_.get();
        // The job owns what it reads and writes until it is done; the thread's COM is its own.
        job->thread = std::thread([job] {
            ImagingComponent imaging;
            if (job->bmp) job->png = pngOfBmp(imaging, *job->bmp, &job->stop);
            job->done = true;
        });
    } catch (const std::exception&) {
        current_.reset();  // no thread to be had: the HTML names the staging file instead
    }
}

const ByteBlock& PicturePng::pngOf(const SharedBytes& bmp) {
    if (!current_ || !bmp || current_->bmp != bmp) return none_;
    if (current_->thread.joinable()) current_->thread.join();
    return current_->png;
}

void PicturePng::finishEndedJobs() {
    // A job is joined as it goes.
    dropped_.erase(std::remove_if(dropped_.begin(), dropped_.end(),
                                  [](const std::unique_ptr<Job>& job) { return job->done.load(); }),
                   dropped_.end());
}

}  // namespace cp
