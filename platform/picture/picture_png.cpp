#include "platform/picture/picture_png.h"

// windows.h first: the other Windows headers need its types.
// clang-format off
#include <windows.h>
#include <objidl.h>
#include <wincodec.h>
// clang-format on

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <new>
#include <optional>
#include <vector>

#include "core/picture/bmp_pixels.h"
#include "core/picture/photo_look.h"
#include "core/picture/png_chunks.h"
#include "platform/picture/growing_stream.h"
#include "platform/scoped_handles.h"

namespace cp {
namespace {

// An encoder and what it is told: the PNG's, or the JPEG's with its quality.
struct Container {
    const GUID& format;
    float jpegQuality;  // 0: none given
};

constexpr Container kPng = {GUID_ContainerFormatPng, 0};
constexpr Container kJpeg = {GUID_ContainerFormatJpeg, 0.9f};

// A property bag's one value, without the OLE automation calls (VariantInit), which would bring
// another library into the program.
void setQuality(IPropertyBag2* options, float quality) {
    PROPBAG2 name{};
    name.pstrName = const_cast<LPOLESTR>(L"ImageQuality");
    VARIANT value;
    std::memset(&value, 0, sizeof value);
    value.vt = VT_R4;
    value.fltVal = quality;
    options->Write(1, &name, &value);
}

// height rows of width pixels, each given by rowAt(y, out) as 24-bit blue, green and red, top
// row first, through the container's encoder.
template <typename RowAt>
ByteBlock encode(IWICImagingFactory* factory, std::uint32_t width, std::uint32_t height,
                 RowAt rowAt, WorkWatch& watch, const Container& container) {
    const std::uint64_t rowBytes = 3 * std::uint64_t{width};
    const std::uint32_t bandRows = rowsPerBand(rowBytes, height);
    // WritePixels counts a band's bytes in 32 bits.
    if (rowBytes * bandRows > std::numeric_limits<UINT>::max()) return {};
    auto* stream = new (std::nothrow) GrowingStream();
    win::ComPtr<IStream> owner;
    *owner.receive() = stream;
    win::ComPtr<IWICBitmapEncoder> encoder;
    win::ComPtr<IWICBitmapFrameEncode> frame;
    win::ComPtr<IPropertyBag2> options;
    WICPixelFormatGUID format = GUID_WICPixelFormat24bppBGR;
    if (!factory || !stream ||
        FAILED(factory->CreateEncoder(container.format, nullptr, encoder.receive())) ||
        FAILED(encoder->Initialize(stream, WICBitmapEncoderNoCache)) ||
        FAILED(encoder->CreateNewFrame(frame.receive(), options.receive()))) {
        return {};
    }
    if (container.jpegQuality > 0 && options) setQuality(options.get(), container.jpegQuality);
    if (FAILED(frame->Initialize(options.get())) || FAILED(frame->SetSize(width, height)) ||
        FAILED(frame->SetPixelFormat(&format)) ||
        !IsEqualGUID(format, GUID_WICPixelFormat24bppBGR)) {
        return {};
    }
    std::vector<unsigned char> band(static_cast<std::size_t>(rowBytes * bandRows));
    for (std::uint32_t top = 0; top < height; top += bandRows) {
        if (!watch.goOn(top, height)) return {};
        const std::uint32_t rows = std::min(bandRows, height - top);
        for (std::uint32_t row = 0; row < rows; ++row)
            rowAt(top + row, band.data() + row * rowBytes);
        if (FAILED(frame->WritePixels(rows, static_cast<UINT>(rowBytes),
                                      static_cast<UINT>(rowBytes * rows), band.data()))) {
            return {};
        }
    }
    if (FAILED(frame->Commit()) || FAILED(encoder->Commit())) return {};
    return stream->takeBytes();
}

ByteBlock encodeAll(IWICImagingFactory* factory, const BmpPixels& pixels, WorkWatch& watch,
                    const Container& container) {
    ByteBlock picture = encode(
        factory, pixels.width(), pixels.height(),
        [&pixels](std::uint32_t y, unsigned char* out) { pixels.rowAsBgr(y, out); }, watch,
        container);
    if (IsEqualGUID(container.format, GUID_ContainerFormatPng) && !dropColourChunks(picture)) {
        return {};
    }
    return picture;
}

// A sample of the picture's rows, evenly spread: strips a JPEG's blocks fit in whole.
constexpr std::uint32_t kSampleStrips = 8;
constexpr std::uint32_t kStripRows = 16;

// The sample's part of the work: it stops when the whole is no longer wanted, but shows no
// progress of its own, since the whole picture's encoding follows it.
class SampleWatch final : public WorkWatch {
  public:
    explicit SampleWatch(WorkWatch& whole) : whole_(whole) {}
    bool goOn(std::uint64_t, std::uint64_t) override { return whole_.goOn(0, 1); }

  private:
    WorkWatch& whole_;
};

// Whether the sample's PNG is far larger than its JPEG (core/picture/photo_look.h): a photo.
bool sampleIsAPhoto(IWICImagingFactory* factory, const BmpPixels& pixels, WorkWatch& watch) {
    const std::uint32_t rows = std::min(pixels.height(), kSampleStrips * kStripRows);
    const std::uint32_t strips = (rows + kStripRows - 1) / kStripRows;
    const auto sampleRow = [&](std::uint32_t y, unsigned char* out) {
        const std::uint32_t strip = y / kStripRows;
        const std::uint64_t top = std::uint64_t{pixels.height()} * strip / strips;
        pixels.rowAsBgr(static_cast<std::uint32_t>(
                            std::min<std::uint64_t>(top + y % kStripRows, pixels.height() - 1)),
                        out);
    };
    SampleWatch sample(watch);
    const ByteBlock png = encode(factory, pixels.width(), rows, sampleRow, sample, kPng);
    const ByteBlock jpeg = encode(factory, pixels.width(), rows, sampleRow, sample, kJpeg);
    return pngIsFarLargerThanJpeg(png.size(), jpeg.size());
}

}  // namespace

ByteBlock pngOfBmp(ImagingComponent& imaging, const ByteBlock& bmp, WorkWatch& watch) {
    try {
        const std::optional<BmpPixels> pixels = BmpPixels::of(bmp);
        if (!pixels) return {};
        return encodeAll(imaging.factory(), *pixels, watch, kPng);
    } catch (const std::bad_alloc&) {
        return {};  // the HTML names the staging file instead
    }
}

ByteBlock jpegOfBmp(ImagingComponent& imaging, const ByteBlock& bmp, WorkWatch& watch) {
    try {
        const std::optional<BmpPixels> pixels = BmpPixels::of(bmp);
        if (!pixels) return {};
        return encodeAll(imaging.factory(), *pixels, watch, kJpeg);
    } catch (const std::bad_alloc&) {
        return {};
    }
}

HtmlPictureCopy htmlPictureCopyOf(ImagingComponent& imaging, const ByteBlock& bmp,
                                  bool fromPhotoFile, WorkWatch& watch) {
    try {
        const std::optional<BmpPixels> pixels = BmpPixels::of(bmp);
        if (!pixels) return {};
        IWICImagingFactory* factory = imaging.factory();
        const bool photo =
            fromPhotoFile || (looksLikePhoto(*pixels) && sampleIsAPhoto(factory, *pixels, watch));
        const Container& container = photo ? kJpeg : kPng;
        ByteBlock bytes = encodeAll(factory, *pixels, watch, container);
        if (bytes.empty()) return {};
        return {photo ? HtmlPictureCopy::Format::jpeg : HtmlPictureCopy::Format::png,
                std::make_shared<const ByteBlock>(std::move(bytes))};
    } catch (const std::bad_alloc&) {
        return {};  // the HTML names the staging file instead
    }
}

}  // namespace cp
