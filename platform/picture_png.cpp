/*
 * Turns BMP bytes into PNG bytes in memory. pngOfBmp reads the pixels out of the BMP and hands
 * them to encode, which drives the Imaging Component's PNG encoder into a growing in-memory
 * stream, feeding it 24-bit BGR rows a band at a time and asking watch before each band. A failed
 * step, a stop or a lack of memory gives an empty block, never a partial PNG.
 */
#include "platform/picture_png.h"

// windows.h first: the other Windows headers need its types.
// clang-format off
#include <windows.h>
#include <objidl.h>
#include <wincodec.h>
// clang-format on

#include <algorithm>
#include <cstdint>
#include <limits>
#include <new>
#include <optional>
#include <vector>

#include "core/bmp_pixels.h"
#include "core/png_chunks.h"
#include "platform/growing_stream.h"
#include "platform/scoped_handles.h"

namespace cp {
namespace {

ByteBlock encode(IWICImagingFactory* factory, const BmpPixels& pixels, WorkWatch& watch) {
    // Three bytes a pixel, no row padding, counted in 64 bits so a wide picture cannot overflow; a
    // width of 1000 gives 3000 bytes a row.
    const std::uint64_t rowBytes = 3 * std::uint64_t{pixels.width()};
    const std::uint32_t bandRows = rowsPerBand(rowBytes, pixels.height());
    // WritePixels counts a band's bytes in 32 bits.
    if (rowBytes * bandRows > std::numeric_limits<UINT>::max()) return {};
    auto* stream = new (std::nothrow) GrowingStream();
    win::ComPtr<IStream> owner;
    *owner.receive() = stream;
    win::ComPtr<IWICBitmapEncoder> encoder;
    win::ComPtr<IWICBitmapFrameEncode> frame;
    // SetPixelFormat may swap in the nearest format the encoder supports, so any other format it
    // leaves is refused.
    WICPixelFormatGUID format = GUID_WICPixelFormat24bppBGR;
    if (!factory || !stream ||
        FAILED(factory->CreateEncoder(GUID_ContainerFormatPng, nullptr, encoder.receive())) ||
        FAILED(encoder->Initialize(stream, WICBitmapEncoderNoCache)) ||
        FAILED(encoder->CreateNewFrame(frame.receive(), nullptr)) ||
        FAILED(frame->Initialize(nullptr)) ||
        FAILED(frame->SetSize(pixels.width(), pixels.height())) ||
        FAILED(frame->SetPixelFormat(&format)) ||
        !IsEqualGUID(format, GUID_WICPixelFormat24bppBGR)) {
        return {};
    }
    std::vector<unsigned char> band(static_cast<std::size_t>(rowBytes * bandRows));
    for (std::uint32_t top = 0; top < pixels.height(); top += bandRows) {
        if (!watch.goOn(top, pixels.height())) return {};
        // The last band may be shorter: a height of 10 in bands of 4 gives 4, 4, then 2 rows.
        const std::uint32_t rows = std::min(bandRows, pixels.height() - top);
        for (std::uint32_t row = 0; row < rows; ++row) {
            pixels.rowAsBgr(top + row, band.data() + row * rowBytes);
        }
        if (FAILED(frame->WritePixels(rows, static_cast<UINT>(rowBytes),
                                      static_cast<UINT>(rowBytes * rows), band.data()))) {
            return {};
        }
    }
    // The frame is committed before the encoder, which finishes the file in the stream.
    if (FAILED(frame->Commit()) || FAILED(encoder->Commit())) return {};
    ByteBlock png = stream->takeBytes();
    if (!dropColourChunks(png)) return {};
    return png;
}

}  // namespace

ByteBlock pngOfBmp(ImagingComponent& imaging, const ByteBlock& bmp, WorkWatch& watch) {
    try {
        const std::optional<BmpPixels> pixels = BmpPixels::of(bmp);
        if (!pixels) return {};
        return encode(imaging.factory(), *pixels, watch);
    } catch (const std::bad_alloc&) {
        return {};  // the HTML names the staging file instead
    }
}

}  // namespace cp
