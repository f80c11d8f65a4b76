// The pictures the bench makes, and the work on pictures that its floors share: a bitmap like a
// screenshot, a product photo's files, a decoder's rows written as the staged BMP, and a picture
// encoded as the HTML Format carries it.
#pragma once

#include <windows.h>

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "bench/wine_bench/bench_folder.h"
#include "platform/picture/imaging_component.h"
#include "platform/scoped_handles.h"

namespace cp::bench {

struct Size {
    int width;
    int height;
};

std::string sizeName(Size size);

size_t pixelBytes(Size size);

size_t stagedBytesOf(Size size);

BITMAPINFO dibInfo32(Size size);

// A screenshot-like bitmap of the display's depth (32 bits under Wine): colour bands with
// detail in every row, so nothing about it is uniform.
win::GdiObject screenshotOf(Size size, unsigned salt);

struct PictureFile {
    const char* kind;  // png or jpeg
    std::wstring path;
};

std::vector<PictureFile> writePictureFiles(const BenchFolder& folder, Size size);

// The first frame a decoder holds, converted to 24-bit BGR rows; nothing when it cannot be had.
win::ComPtr<IWICFormatConverter> bgrRowsOf(IWICImagingFactory* factory, IWICBitmapDecoder* decoder);

// The decoded rows, top row first, laid bottom row first after the BMP's headers and written.
void writeDecodedRows(IWICBitmapSource* converter, Size size, const std::string& path);

// A stream with room for the whole PNG of a 24-bit picture of that size from the start: it
// never grows, which under Wine copies the whole stream at each write.
win::ComPtr<IStream> roomyStream(UINT width, UINT height);

// The two kinds of picture the HTML Format carries.
enum class WebKind { png, jpeg };

// The bitmap encoded by the Imaging Component at 24 bits, into memory, as the HTML Format
// carries it: a PNG, or a JPEG at the tool's quality. The stream, and the length written.
std::pair<win::ComPtr<IStream>, size_t> encodedFloor(IWICImagingFactory* factory,
                                                     IWICBitmapSource* bitmap, WebKind kind);

}  // namespace cp::bench
