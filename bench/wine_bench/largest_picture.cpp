// The largest picture the tool takes, an 8000 x 8000 PNG of noise, pasted as a file and
// generated at once: the window's longest silence to a message sent every 20 ms against a
// minimal window's at the same time; the time until the message is published against the file
// decoded and written, its picture for the HTML (a PNG or a JPEG, as the tool's) and base64 made
// and a block of the same size put on the clipboard; the peak memory against the decoded
// picture; and from WM_CLOSE, 1.5 s into the take, until the process ends, against a minimal
// window's.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "bench/wine_bench/answer_probe.h"
#include "bench/wine_bench/cases.h"
#include "bench/wine_bench/tool_actions.h"
#include "core/message/html_clipboard.h"
#include "core/text/base64.h"
#include "platform/picture/growing_stream.h"
#include "tests/support/code_page_text.h"
#include "tests/support/picture_files.h"

namespace cp::bench {

namespace {

constexpr Size kLargestPicture = {8000, 8000};
// Work on it takes minutes under Wine: a few runs, and a long wait for each.
constexpr int kLargestPictureRuns = 3;
constexpr DWORD kLargestPicturePatienceMs = 15 * 60 * 1000;

// The largest picture the tool takes, as a 24-bit PNG of noise, PNG's worst case: 8000 x 8000
// pixels in a file of about 190 MB.
std::wstring writeLargestPicture(const BenchFolder& folder, IWICImagingFactory* factory) {
    const Size size = kLargestPicture;
    const UINT stride = 3 * static_cast<UINT>(size.width);
    std::vector<BYTE> rows(size_t{stride} * size.height);
    std::uint32_t state = 2463534242u;
    for (BYTE& byte : rows) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        byte = static_cast<BYTE>(state);
    }
    win::ComPtr<IWICBitmap> bitmap;
    auto* stream = new GrowingStream();
    win::ComPtr<IStream> streamOwner;
    *streamOwner.receive() = stream;
    win::ComPtr<IWICBitmapEncoder> encoder;
    win::ComPtr<IWICBitmapFrameEncode> frame;
    WICPixelFormatGUID format = GUID_WICPixelFormat24bppBGR;
    if (FAILED(factory->CreateBitmapFromMemory(size.width, size.height, GUID_WICPixelFormat24bppBGR,
                                               stride, static_cast<UINT>(rows.size()), rows.data(),
                                               bitmap.receive())) ||
        FAILED(factory->CreateEncoder(GUID_ContainerFormatPng, nullptr, encoder.receive())) ||
        FAILED(encoder->Initialize(stream, WICBitmapEncoderNoCache)) ||
        FAILED(encoder->CreateNewFrame(frame.receive(), nullptr)) ||
        FAILED(frame->Initialize(nullptr)) || FAILED(frame->SetSize(size.width, size.height)) ||
        FAILED(frame->SetPixelFormat(&format)) ||
        FAILED(frame->WriteSource(bitmap.get(), nullptr)) || FAILED(frame->Commit()) ||
        FAILED(encoder->Commit())) {
        fail("cannot encode the largest picture");
    }
    const ByteBlock png = stream->takeBytes();
    const std::wstring path =
        wideFromSystemCodePage(SystemCodePageText(folder.file("largest.png")));
    if (!test::writeFile(path, std::string(png.begin(), png.end()))) fail("cannot write it");
    return path;
}

// Until the tool's picture work has ended: the picture box's text, which tells its progress,
// is empty.
void waitForPictureWork(const Started& tool) {
    const HWND box = controlOf(tool.window(), ControlId::分组框1, ControlId::图片框1);
    const auto deadline = Clock::now() + std::chrono::milliseconds(kLargestPicturePatienceMs);
    while (!textOf(box).empty()) {
        if (Clock::now() > deadline) fail("the picture's work never ended");
        Sleep(20);
    }
}

// The least work the largest picture's message needs: the file decoded into 24-bit rows and
// written as the staging file, the picture encoded as the kind the tool's HTML carried, its
// base64 made, and an HTML block of the tool's size put on the clipboard.
void largestPictureFloor(IWICImagingFactory* factory, const std::wstring& file,
                         const std::string& stagingPath, WebKind kind, size_t htmlBytes,
                         HWND owner) {
    win::ComPtr<IWICBitmapDecoder> decoder;
    win::ComPtr<IWICFormatConverter> converter;
    if (FAILED(factory->CreateDecoderFromFilename(file.c_str(), nullptr, GENERIC_READ,
                                                  WICDecodeMetadataCacheOnDemand,
                                                  decoder.receive())) ||
        !(converter = bgrRowsOf(factory, decoder.get()))) {
        fail("the floor could not decode the largest picture");
    }
    const Size size = kLargestPicture;
    const UINT stride = 3 * static_cast<UINT>(size.width);
    {
        std::unique_ptr<unsigned char[]> rows(new unsigned char[size_t{stride} * size.height]);
        if (FAILED(converter->CopyPixels(nullptr, stride, stride * size.height, rows.get()))) {
            fail("the floor could not copy the pixels");
        }
        writeFloorFile(stagingPath, rows.get(), size_t{stride} * size.height);
    }
    auto [stream, written] = encodedFloor(factory, converter.get(), kind);
    HGLOBAL memory = nullptr;
    GetHGlobalFromStream(stream.get(), &memory);
    std::string base64;
    {
        const win::GlobalLockGuard lock(memory);
        appendBase64(base64, static_cast<const unsigned char*>(lock.data()), written);
    }
    stream.reset();
    base64.resize(std::max(base64.size(), htmlBytes), ' ');
    if (!test::putOnClipboard(RegisterClipboardFormatA("HTML Format"), base64, owner)) {
        fail("the floor could not publish");
    }
}

struct LargestPictureRun {
    Nanos published;
    Nanos silenceWhileTaken;
    Nanos silenceWhileTakenFloor;
    Nanos silence;
    Nanos silenceFloor;
    double peakGrowth;
    size_t htmlBytes;
    WebKind htmlPicture;
};

// A fresh tool given the largest picture as a copied file, and generate pressed at once.
LargestPictureRun largestPictureRun(const BenchFolder& folder, HWND owner,
                                    const std::wstring& file) {
    Started tool(folder.file(kTool));
    tool.waitUntilReady();
    Started minimal(folder.file(kMinimal));
    minimal.waitUntilReady();
    fillForm(tool.window(), kEverydayForm, copyTextOf(160));
    if (!test::putFilesOnClipboard({file}, owner)) fail("cannot place the file");
    Sleep(200);  // let start-up's own allocations settle
    const SIZE_T idle = memoryOf(tool.process()).WorkingSetSize;
    test::ClipboardListener clipboard;
    LargestPictureRun run{};
    {
        AnswerProbe probe(tool.window(), kLargestPicturePatienceMs);
        AnswerProbe floorProbe(minimal.window(), kLargestPicturePatienceMs);
        run.published = timed([&] {
            press(controlOf(tool.window(), ControlId::分组框1, ControlId::按钮3));
            press(controlOf(tool.window(), ControlId::分组框2, ControlId::按钮1));
            waitForPictureWork(tool);
            run.silenceWhileTaken = probe.longest();
            run.silenceWhileTakenFloor = floorProbe.longest();
            if (!publishedWithin(clipboard, kLargestPicturePatienceMs)) {
                fail("nothing was published");
            }
        });
        run.silence = probe.stop();
        run.silenceFloor = floorProbe.stop();
    }
    const SIZE_T peak = memoryOf(tool.process()).PeakWorkingSetSize;
    run.peakGrowth = peak > idle ? static_cast<double>(peak - idle) : 0.0;
    const ByteBlock html = test::clipboardBlock(RegisterClipboardFormatA("HTML Format"));
    const std::optional<CarriedPicture> carried = carriedPicture(html);
    if (!carried) fail("the HTML does not carry the picture");
    run.htmlBytes = html.size();
    run.htmlPicture = carried->kind;
    return run;
}

// From WM_CLOSE, 1.5 s into taking the largest picture, until the process has ended.
Nanos closeDuringTheTake(const BenchFolder& folder, HWND owner, const std::wstring& file) {
    Started tool(folder.file(kTool));
    tool.waitUntilReady();
    if (!test::putFilesOnClipboard({file}, owner)) fail("cannot place the file");
    press(controlOf(tool.window(), ControlId::分组框1, ControlId::按钮3));
    Sleep(1500);
    return timed([&] {
        PostMessageA(tool.window(), WM_CLOSE, 0, 0);
        if (WaitForSingleObject(tool.process(), kPatienceMs) != WAIT_OBJECT_0) {
            fail("the tool did not end");
        }
    });
}

Nanos closeMinimalWindow(const BenchFolder& folder) {
    Started minimal(folder.file(kMinimal));
    minimal.waitUntilReady();
    return timed([&] {
        PostMessageA(minimal.window(), WM_CLOSE, 0, 0);
        if (WaitForSingleObject(minimal.process(), kPatienceMs) != WAIT_OBJECT_0) {
            fail("the minimal window did not end");
        }
    });
}

}  // namespace

void benchLargestPicture(const BenchFolder& folder, HWND owner, std::vector<Row>& rows) {
    ImagingComponent imaging;
    if (!imaging.factory()) fail("no Imaging Component");
    const std::wstring file = writeLargestPicture(folder, imaging.factory());
    std::vector<double> published, floor, taken, takenFloor, silence, silenceFloor, peak, closing,
        closingFloor;
    for (int run = 0; run < kLargestPictureRuns; ++run) {
        const LargestPictureRun tool = largestPictureRun(folder, owner, file);
        published.push_back(tool.published);
        taken.push_back(tool.silenceWhileTaken);
        takenFloor.push_back(tool.silenceWhileTakenFloor);
        silence.push_back(tool.silence);
        silenceFloor.push_back(tool.silenceFloor);
        peak.push_back(tool.peakGrowth);
        const std::string floorFile = folder.file("floor.bmp");
        floor.push_back(timed([&] {
            largestPictureFloor(imaging.factory(), file, floorFile, tool.htmlPicture,
                                tool.htmlBytes, owner);
        }));
        DeleteFileA(floorFile.c_str());
        closing.push_back(closeDuringTheTake(folder, owner, file));
        closingFloor.push_back(closeMinimalWindow(folder));
    }
    const std::string name = sizeName(kLargestPicture) + "_png";
    // Pasted and generated at once: the window answers throughout as a window that does
    // nothing does, measured at the same time; while the picture is taken, and until the
    // message is published, whose block of 256 MB Wine's server takes in one request.
    rows.push_back(
        {"largest_picture_silence_while_taken/" + name, median(taken), "ns", "goal ratio<=3"});
    rows.push_back(
        {"largest_picture_silence_while_taken_floor/" + name, median(takenFloor), "ns", ""});
    rows.push_back({"largest_picture_silence/" + name, median(silence), "ns", "goal ratio<=1.5"});
    rows.push_back({"largest_picture_silence_floor/" + name, median(silenceFloor), "ns", ""});
    rows.push_back(
        {"largest_picture_published/" + name, median(published), "ns", "goal ratio<=1.3"});
    rows.push_back({"largest_picture_published_floor/" + name, median(floor), "ns", ""});
    rows.push_back({"largest_picture_peak_memory/" + name, median(peak), "bytes", "goal ratio<=3"});
    rows.push_back({"largest_picture_peak_memory_floor/" + name,
                    static_cast<double>(pixelBytes(kLargestPicture)), "bytes", ""});
    rows.push_back({"largest_picture_close/" + name, median(closing), "ns", "goal ratio<=1.5"});
    rows.push_back({"largest_picture_close_floor/" + name, median(closingFloor), "ns", ""});
}

}  // namespace cp::bench
