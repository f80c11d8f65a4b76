// The PNG of a pasted 4K screenshot that the HTML Format carries, made in this process by the
// tool's own code, against the same bitmap encoded by the Imaging Component's PNG encoder.
#include "platform/picture/picture_png.h"

#include "bench/wine_bench/cases.h"
#include "platform/picture/bmp_bytes.h"

namespace cp::bench {

namespace {

// The least work the PNG needs: the bitmap encoded by the Imaging Component's PNG encoder.
void pngFloor(IWICImagingFactory* factory, IWICBitmapSource* bitmap) {
    encodedFloor(factory, bitmap, WebKind::png);
}

}  // namespace

void benchPng(Size size, int runs, std::vector<Row>& rows) {
    ImagingComponent imaging;
    IWICImagingFactory* factory = imaging.factory();
    if (!factory) fail("no Imaging Component");
    const win::GdiObject screenshot = screenshotOf(size, 4);
    const ByteBlock bmp = bitmapToBmpBytes(static_cast<HBITMAP>(screenshot.get()));
    win::ComPtr<IWICBitmap> bitmap;
    if (bmp.empty() ||
        FAILED(factory->CreateBitmapFromHBITMAP(static_cast<HBITMAP>(screenshot.get()), nullptr,
                                                WICBitmapIgnoreAlpha, bitmap.receive()))) {
        fail("cannot make the picture to encode");
    }
    UnwatchedWork unwatched;
    if (pngOfBmp(imaging, bmp, unwatched).empty()) fail("the tool made no PNG");  // warm-up
    pngFloor(factory, bitmap.get());
    std::vector<double> times, floor;
    for (int run = 0; run < runs; ++run) {
        if (run % 2) times.push_back(timed([&] { pngOfBmp(imaging, bmp, unwatched); }));
        floor.push_back(timed([&] { pngFloor(factory, bitmap.get()); }));
        if (!(run % 2)) times.push_back(timed([&] { pngOfBmp(imaging, bmp, unwatched); }));
    }
    rows.push_back({"picture_png/" + sizeName(size), median(times), "ns", "goal ratio<=1.2"});
    rows.push_back({"picture_png_floor/" + sizeName(size), median(floor), "ns", ""});
}

}  // namespace cp::bench
