// A 4K screenshot copied as "PNG" beside its bitmap, as the Snipping Tool copies it, pasted;
// against the same PNG decoded by the Imaging Component into 24-bit rows, laid out as the BMP
// and written.
#include "bench/wine_bench/cases.h"
#include "bench/wine_bench/tool_actions.h"
#include "tests/support/test_bitmaps.h"

namespace cp::bench {

namespace {

// The PNG of a bitmap, as a program that copies a picture puts it beside the bitmap.
std::string pngOf(IWICImagingFactory* factory, HBITMAP bitmap) {
    win::ComPtr<IWICBitmap> source;
    if (FAILED(factory->CreateBitmapFromHBITMAP(bitmap, nullptr, WICBitmapIgnoreAlpha,
                                                source.receive()))) {
        fail("cannot take the bitmap for its PNG");
    }
    UINT width = 0;
    UINT height = 0;
    source->GetSize(&width, &height);
    const win::ComPtr<IStream> stream = roomyStream(width, height);
    win::ComPtr<IWICBitmapEncoder> encoder;
    win::ComPtr<IWICBitmapFrameEncode> frame;
    WICPixelFormatGUID format = GUID_WICPixelFormat24bppBGR;
    ULARGE_INTEGER written{};
    if (FAILED(factory->CreateEncoder(GUID_ContainerFormatPng, nullptr, encoder.receive())) ||
        FAILED(encoder->Initialize(stream.get(), WICBitmapEncoderNoCache)) ||
        FAILED(encoder->CreateNewFrame(frame.receive(), nullptr)) ||
        FAILED(frame->Initialize(nullptr)) || FAILED(frame->SetSize(width, height)) ||
        FAILED(frame->SetPixelFormat(&format)) ||
        FAILED(frame->WriteSource(source.get(), nullptr)) || FAILED(frame->Commit()) ||
        FAILED(encoder->Commit()) ||
        FAILED(stream->Seek(LARGE_INTEGER{}, STREAM_SEEK_CUR, &written))) {
        fail("cannot make the PNG");
    }
    HGLOBAL memory = nullptr;
    GetHGlobalFromStream(stream.get(), &memory);
    const win::GlobalLockGuard lock(memory);
    return std::string(static_cast<const char*>(lock.data()),
                       static_cast<size_t>(written.QuadPart));
}

// The least work a paste of a copied PNG needs: its bytes decoded by the Imaging Component
// into 24-bit rows, laid bottom row first after the BMP's headers, and written.
void copiedPngFloor(IWICImagingFactory* factory, const std::string& png, Size size,
                    const std::string& path) {
    win::ComPtr<IWICStream> stream;
    win::ComPtr<IWICBitmapDecoder> decoder;
    win::ComPtr<IWICFormatConverter> converter;
    if (FAILED(factory->CreateStream(stream.receive())) ||
        FAILED(stream->InitializeFromMemory(reinterpret_cast<BYTE*>(const_cast<char*>(png.data())),
                                            static_cast<DWORD>(png.size()))) ||
        FAILED(factory->CreateDecoderFromStream(
            stream.get(), nullptr, WICDecodeMetadataCacheOnDemand, decoder.receive())) ||
        !(converter = bgrRowsOf(factory, decoder.get()))) {
        fail("the floor could not decode the PNG");
    }
    writeDecodedRows(converter.get(), size, path);
}

}  // namespace

// A 4K screenshot copied as the Snipping Tool copies it: "PNG" beside its bitmap.
void benchCopiedPng(const BenchFolder& folder, HWND owner, int runs, std::vector<Row>& rows) {
    const Size size = {3840, 2160};
    ImagingComponent imaging;
    if (!imaging.factory()) fail("no Imaging Component");
    const win::GdiObject screenshot = windowScreenshot(folder, size);
    const std::string png = pngOf(imaging.factory(), static_cast<HBITMAP>(screenshot.get()));
    const std::string dib = test::dibOf(static_cast<HBITMAP>(screenshot.get()));
    Started tool(folder.file(kTool));
    tool.waitUntilReady();
    const auto place = [&] {
        if (!test::putOnClipboard({{RegisterClipboardFormatA("PNG"), png}, {CF_DIB, dib}}, owner))
            fail("cannot place the picture");
    };
    place();
    timePaste(tool, folder, stagedBytesOf(size));  // warm-up
    const std::string floorFile = folder.file("floor.bmp");
    std::vector<double> times, floor;
    for (int run = 0; run < runs; ++run) {
        if (run % 2) times.push_back(timePaste(tool, folder, stagedBytesOf(size)));
        DeleteFileA(floorFile.c_str());
        floor.push_back(timed([&] { copiedPngFloor(imaging.factory(), png, size, floorFile); }));
        if (!(run % 2)) times.push_back(timePaste(tool, folder, stagedBytesOf(size)));
    }
    rows.push_back({"paste_copied_png/3840x2160", median(times), "ns", "goal ratio<=1.2"});
    rows.push_back({"paste_copied_png_floor/3840x2160", median(floor), "ns", ""});
}

}  // namespace cp::bench
