// A 12-megapixel photo's copy for the HTML, made by the tool's own code, against its rows
// encoded as a JPEG by the Imaging Component; and the HTML block of the photo pasted as its file
// against 5 MB, and of a 4K screenshot of the tool's window, shown.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <vector>

#include "bench/wine_bench/cases.h"
#include "bench/wine_bench/tool_actions.h"
#include "platform/picture/picture_png.h"
#include "tests/support/code_page_text.h"
#include "tests/support/picture_files.h"

namespace cp::bench {

namespace {

// The least work a photo's copy for the HTML needs: its rows encoded by the Imaging Component's
// JPEG encoder at the tool's quality, into memory.
void jpegFloor(IWICImagingFactory* factory, IWICBitmapSource* bitmap) {
    encodedFloor(factory, bitmap, WebKind::jpeg);
}

// The size of the HTML Format a generate makes with the picture on the clipboard pasted.
size_t htmlBlockWith(const Started& tool, HWND owner) {
    press(controlOf(tool.window(), ControlId::分组框1, ControlId::按钮3));
    putTextOnClipboard(owner, "before generating");
    test::ClipboardListener clipboard;
    pressGenerateAndWait(controlOf(tool.window(), ControlId::分组框2, ControlId::按钮1), clipboard);
    const ByteBlock html = test::clipboardBlock(RegisterClipboardFormatA("HTML Format"));
    return static_cast<size_t>(std::find(html.begin(), html.end(), 0) - html.begin());
}

// A camera's photo: soft light and shade over the frame and the sensor's grain in every pixel,
// which a PNG cannot pack and a JPEG packs well.
test::Picture cameraPhoto(Size size) {
    test::Picture photo = {static_cast<UINT>(size.width), static_cast<UINT>(size.height), {}};
    photo.argb.reserve(static_cast<size_t>(size.width) * size.height);
    std::uint32_t state = 1;
    const auto grain = [&state] {
        state = state * 1103515245u + 12345u;
        return static_cast<int>(state >> 16) % 13 - 6;
    };
    const auto channel = [](double value) {
        return static_cast<std::uint32_t>(std::min(255.0, std::max(0.0, value)));
    };
    for (int y = 0; y < size.height; ++y) {
        for (int x = 0; x < size.width; ++x) {
            const double light = 60 * std::sin(x / 310.0) * std::cos(y / 270.0);
            photo.argb.push_back(0xFF000000u | channel(150 + light + grain()) << 16 |
                                 channel(110 + light * 0.8 + y * 40.0 / size.height + grain())
                                     << 8 |
                                 channel(90 + light * 0.6 + x * 50.0 / size.width + grain()));
        }
    }
    return photo;
}

}  // namespace

// A 12-megapixel photo: its copy for the HTML made by the tool's own code against a bare JPEG
// encode of the same rows, and the HTML blocks of the photo pasted as its file and of a 4K
// screenshot of the tool's window.
void benchPhoto(const BenchFolder& folder, HWND owner, int runs, std::vector<Row>& rows) {
    const Size size = {4000, 3000};
    ImagingComponent imaging;
    IWICImagingFactory* factory = imaging.factory();
    if (!factory) fail("no Imaging Component");
    const test::Picture photo = cameraPhoto(size);
    const std::vector<std::uint32_t> rgb = [&] {
        std::vector<std::uint32_t> out;
        for (const std::uint32_t argb : photo.argb) out.push_back(argb & 0xFFFFFF);
        return out;
    }();
    const ByteBlock staged = test::bmp24File(size.width, size.height, rgb);
    win::ComPtr<IWICBitmap> bitmap;
    if (FAILED(factory->CreateBitmapFromMemory(
            size.width, size.height, GUID_WICPixelFormat32bppBGR, 4 * size.width,
            static_cast<UINT>(4 * photo.argb.size()),
            reinterpret_cast<BYTE*>(const_cast<std::uint32_t*>(photo.argb.data())),
            bitmap.receive()))) {
        fail("cannot make the photo to encode");
    }
    UnwatchedWork unwatched;
    if (htmlPictureCopyOf(imaging, staged, false, unwatched).format !=
        HtmlPictureCopy::Format::jpeg)
        fail("the photo did not go into the HTML as a JPEG");
    jpegFloor(factory, bitmap.get());
    std::vector<double> times, floor;
    for (int run = 0; run < runs; ++run) {
        if (run % 2)
            times.push_back(timed([&] { htmlPictureCopyOf(imaging, staged, false, unwatched); }));
        floor.push_back(timed([&] { jpegFloor(factory, bitmap.get()); }));
        if (!(run % 2))
            times.push_back(timed([&] { htmlPictureCopyOf(imaging, staged, false, unwatched); }));
    }
    rows.push_back({"photo_for_the_html/4000x3000", median(times), "ns", "goal ratio<=1.5"});
    rows.push_back({"photo_for_the_html_floor/4000x3000", median(floor), "ns", ""});

    Started tool(folder.file(kTool));
    tool.waitUntilReady();
    fillForm(tool.window(), kEverydayForm, copyTextOf(160));
    const std::wstring file = wideFromSystemCodePage(SystemCodePageText(folder.file("photo.jpg")));
    if (!test::writeFile(file, test::jpegFile(photo))) fail("cannot write the photo");
    if (!test::putFilesOnClipboard({file}, owner)) fail("cannot place the photo");
    rows.push_back({"html_block/4000x3000_photo_file",
                    static_cast<double>(htmlBlockWith(tool, owner)), "bytes", "goal ratio<=1"});
    rows.push_back({"html_block_floor/4000x3000_photo_file", 5e6, "bytes", ""});
    putOnClipboard(owner, windowScreenshot(folder, {3840, 2160}));
    const size_t screenshotHtml = htmlBlockWith(tool, owner);
    const ByteBlock html = test::clipboardBlock(RegisterClipboardFormatA("HTML Format"));
    if (std::search(html.begin(), html.end(), std::begin("data:image/png"),
                    std::end("data:image/png") - 1) == html.end()) {
        fail("the screenshot did not go into the HTML as a PNG");
    }
    rows.push_back({"html_block/3840x2160_screenshot", static_cast<double>(screenshotHtml), "bytes",
                    "shown only"});
    rows.push_back({"html_block_floor/3840x2160_screenshot",
                    static_cast<double>(stagedBytesOf({3840, 2160})), "bytes", ""});
}

}  // namespace cp::bench
