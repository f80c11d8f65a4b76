// CouponPaste.exe measured from outside, as a user meets it: how long it takes to start, to
// paste a screenshot or a picture file and to generate a message, how much memory a paste
// takes, and how the window answers while the largest picture it takes is prepared. Each case
// has a floor measured in the same run, in this process or in a minimal program:
//
//   start      the minimal window program (bench/minimal_window.cpp), from CreateProcess to
//              the window shown with its first paint done
//   paste      one BitBlt of the same bitmap into a DIB section, one copy of the bytes and
//              one write of them to a file
//   paste of a picture file (a 4K PNG and a 4K JPEG, copied as a file): the same file decoded
//              by the Imaging Component into 24-bit rows and written as the same BMP bytes
//   its memory the decoded picture's 32-bit pixels
//   PNG        the PNG of a pasted 4K screenshot that the HTML Format carries, made in this
//              process by the tool's own code: the same bitmap encoded by the Imaging
//              Component's PNG encoder
//   generate with a 4K picture: the generate's floor with the same formats, plus the base64
//              of the picture the HTML carries; and, shown only, against the same generate
//              without one
//   memory     the bitmap's own bytes; for the tool's own share, what a program that only
//              takes the bitmap off the clipboard grows by is taken off first
//   generate   the least any generate must do: a press of a button, the same preview set into
//              an edit box like the read-out box, the same formats put on the clipboard in one
//              open, one round trip to the tool; an everyday form, the same with emoji in its
//              title and copy text, and 256 KiB and 1 MiB of copy text
//   start      also against a window of the same 25 controls, made of standard controls only
//   per MiB    a generate with 1 MiB of copy text against one with 256 KiB, per byte
//   copied PNG a 4K screenshot copied as "PNG" beside its bitmap: the same PNG decoded by the
//              Imaging Component into 24-bit rows, laid out as the BMP and written
//   photo      a 12-megapixel photo's copy for the HTML, made by the tool's own code: its rows
//              encoded as a JPEG by the Imaging Component; the HTML block of the photo pasted
//              as its file against 5 MB, and of a 4K screenshot of the tool's window, shown
//   largest picture an 8000 x 8000 PNG of noise pasted as a file and generated at once: the
//              window's longest silence to a message sent every 20 ms against a minimal
//              window's at the same time; the time until the message is published against the
//              file decoded and written, its picture for the HTML (a PNG or a JPEG, as the
//              tool's) and base64 made and a block of the same size put on the clipboard; the peak
//              memory against the decoded picture; and from WM_CLOSE, 1.5 s into the take, until
//              the process ends, against a minimal window's
//
// Prints Google Benchmark's CSV (only the medians), which scripts/bench turns into its table.
// windows.h first: the other Windows headers need its types.
// clang-format off
#include <windows.h>
#include <psapi.h>
// clang-format on

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "app/control_ids.h"
#include "core/html_clipboard.h"
#include "platform/bmp_bytes.h"
#include "platform/growing_stream.h"
#include "platform/imaging_component.h"
#include "platform/picture_png.h"
#include "platform/scoped_handles.h"
#include "tests/support/clipboard.h"
#include "tests/support/code_page_text.h"
#include "tests/support/launcher.h"
#include "tests/support/picture_files.h"
#include "tests/support/test_bitmaps.h"

namespace {

using namespace cp;
using Clock = std::chrono::steady_clock;
using Nanos = double;

constexpr DWORD kPatienceMs = 60000;
constexpr char kTool[] = "CouponPaste.exe";
constexpr char kMinimal[] = "minimal_window.exe";
constexpr char kForm[] = "form_window.exe";
constexpr char kTaker[] = "clipboard_taker.exe";
constexpr char kDecoder[] = "picture_decoder.exe";

// ---------------------------------------------------------------------------------------
// Reporting

struct Row {
    std::string name;
    double value;
    const char* unit;  // "ns" or "bytes"
    std::string label;
};

void printCsv(const std::vector<Row>& rows) {
    std::printf(
        "name,iterations,real_time,cpu_time,time_unit,bytes_per_second,items_per_second,label,"
        "error_occurred,error_message\n");
    for (const Row& row : rows) {
        std::printf("\"%s_median\",1,%.3f,%.3f,%s,,,\"%s\",,\n", row.name.c_str(), row.value,
                    row.value, row.unit, row.label.c_str());
    }
}

[[noreturn]] void fail(const std::string& why) {
    std::fprintf(stderr, "wine_bench: %s (error %lu)\n", why.c_str(), GetLastError());
    std::exit(1);
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

template <typename Work>
Nanos timed(Work work) {
    const auto begin = Clock::now();
    work();
    return std::chrono::duration<double, std::nano>(Clock::now() - begin).count();
}

// ---------------------------------------------------------------------------------------
// Folders and files

// A fresh folder with copies of the two programs, removed at the end.
class BenchFolder {
  public:
    BenchFolder() {
        char temp[MAX_PATH] = {};
        GetTempPathA(MAX_PATH, temp);
        path_ = std::string(temp) + "couponpaste-bench-" + std::to_string(GetCurrentProcessId()) +
                "-" + std::to_string(GetTickCount());
        if (!CreateDirectoryA(path_.c_str(), nullptr)) fail("cannot make " + path_);
        for (const char* program : {kTool, kMinimal, kForm, kTaker, kDecoder}) {
            const std::string from = test::programDirectory().bytes() + "\\" + program;
            if (!CopyFileA(from.c_str(), file(program).c_str(), FALSE)) fail("cannot copy " + from);
        }
    }
    ~BenchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;

    std::string file(const std::string& name) const { return path_ + "\\" + name; }

  private:
    std::string path_;
};

ULONGLONG fileSize(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) return 0;
    return (ULONGLONG{data.nFileSizeHigh} << 32) | data.nFileSizeLow;
}

// ---------------------------------------------------------------------------------------
// Other programs' windows

BOOL CALLBACK noteUnpainted(HWND child, LPARAM context) {
    if (GetUpdateRect(child, nullptr, FALSE)) *reinterpret_cast<bool*>(context) = true;
    return TRUE;
}

// Some part of the window or of one of its controls still waits for its WM_PAINT.
bool waitsForPaint(HWND window) {
    bool unpainted = GetUpdateRect(window, nullptr, FALSE) != FALSE;
    EnumChildWindows(window, noteUnpainted, reinterpret_cast<LPARAM>(&unpainted));
    return unpainted;
}

bool roundTrip(HWND window) {
    DWORD_PTR ignored = 0;
    return SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_NORMAL, kPatienceMs, &ignored) != 0;
}

// Shown, every part painted, and taking messages again.
bool waitUntilPainted(HWND window) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(kPatienceMs);
    while (Clock::now() < deadline) {
        if (!waitsForPaint(window) && roundTrip(window) && !waitsForPaint(window)) return true;
        Sleep(1);
    }
    return false;
}

// A program of the bench folder, started and shown.
class Started {
  public:
    explicit Started(const std::string& executable) : process_(SystemCodePageText(executable)) {
        if (!process_) fail("cannot start " + executable);
    }
    ~Started() { close(); }
    Started(const Started&) = delete;
    Started& operator=(const Started&) = delete;

    // Waits for the first idle moment, then until the window is shown and fully painted.
    void waitUntilReady() {
        WaitForInputIdle(process_.handle(), kPatienceMs);
        const auto deadline = Clock::now() + std::chrono::milliseconds(kPatienceMs);
        while (!(window_ = test::shownWindowOf(process_.id()))) {
            if (Clock::now() > deadline) fail("no window shown");
            Sleep(1);
        }
        if (!waitUntilPainted(window_)) fail("the window was never painted");
    }

    void close() const { process_.stop(window_, kPatienceMs); }

    HWND window() const { return window_; }
    HANDLE process() const { return process_.handle(); }

  private:
    test::LaunchedProcess process_;
    HWND window_ = nullptr;
};

HWND controlOf(HWND mainWindow, ControlId group, ControlId id) {
    return GetDlgItem(GetDlgItem(mainWindow, static_cast<int>(group)), static_cast<int>(id));
}

// Presses a button of the tool the way a click does; returns once its action is done.
void press(HWND button) {
    DWORD_PTR ignored = 0;
    if (!SendMessageTimeoutA(button, BM_CLICK, 0, 0, SMTO_NORMAL, kPatienceMs, &ignored)) {
        fail("the tool did not answer a button press");
    }
}

void setText(HWND box, const std::string& text) {
    DWORD_PTR ignored = 0;
    SendMessageTimeoutA(box, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()), SMTO_NORMAL,
                        kPatienceMs, &ignored);
}

void setWideText(HWND box, const std::wstring& text) {
    DWORD_PTR ignored = 0;
    SendMessageTimeoutW(box, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()), SMTO_NORMAL,
                        kPatienceMs, &ignored);
}

std::string textOf(HWND box) {
    DWORD_PTR length = 0;
    SendMessageTimeoutA(box, WM_GETTEXTLENGTH, 0, 0, SMTO_NORMAL, kPatienceMs, &length);
    std::string text(length + 1, '\0');
    DWORD_PTR copied = 0;
    SendMessageTimeoutA(box, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(&text[0]),
                        SMTO_NORMAL, kPatienceMs, &copied);
    text.resize(copied);
    return text;
}

// ---------------------------------------------------------------------------------------
// Start

Nanos timeStart(const BenchFolder& folder, const char* program) {
    std::unique_ptr<Started> started;
    const Nanos time = timed([&] {
        started = std::make_unique<Started>(folder.file(program));
        started->waitUntilReady();
    });
    started->close();
    return time;
}

void benchStart(const BenchFolder& folder, int runs, std::vector<Row>& rows) {
    const char* programs[] = {kTool, kMinimal, kForm};
    for (const char* program : programs) timeStart(folder, program);  // warm-up: the caches
    std::vector<double> times[3];
    for (int run = 0; run < runs; ++run) {
        // Interleaved, each in turn first, so a drift of the machine hits all three.
        for (int i = 0; i < 3; ++i) {
            const int which = (run + i) % 3;
            times[which].push_back(timeStart(folder, programs[which]));
        }
    }
    const double tool = median(times[0]);
    rows.push_back({"start", tool, "ns", "goal ratio<=1.3"});
    rows.push_back({"start_floor", median(times[1]), "ns", ""});
    // The same form of standard controls: what the window system alone needs for it.
    rows.push_back({"start/against_the_same_form", tool, "ns", "goal ratio<=1.3"});
    rows.push_back({"start_floor/against_the_same_form", median(times[2]), "ns", ""});
}

// ---------------------------------------------------------------------------------------
// Pictures

struct Size {
    int width;
    int height;
};

std::string sizeName(Size size) {
    return std::to_string(size.width) + "x" + std::to_string(size.height);
}

size_t pixelBytes(Size size) {
    return size_t{4} * size.width * size.height;
}

BITMAPINFO dibInfo32(Size size) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = size.width;
    info.bmiHeader.biHeight = size.height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

// A screenshot-like bitmap of the display's depth (32 bits under Wine): colour bands with
// detail in every row, so nothing about it is uniform.
win::GdiObject screenshotOf(Size size, unsigned salt) {
    std::vector<DWORD> pixels(static_cast<size_t>(size.width) * size.height);
    for (size_t i = 0; i < pixels.size(); ++i) {
        pixels[i] =
            static_cast<DWORD>((i * 2654435761u) ^ (i / size.width * 40503u) ^ salt) & 0x00FFFFFF;
    }
    const win::WindowDc screen(nullptr);
    win::GdiObject bitmap(CreateCompatibleBitmap(screen.get(), size.width, size.height));
    const BITMAPINFO info = dibInfo32(size);
    if (!bitmap || SetDIBits(screen.get(), static_cast<HBITMAP>(bitmap.get()), 0, size.height,
                             pixels.data(), &info, DIB_RGB_COLORS) != size.height) {
        fail("cannot make a bitmap of " + sizeName(size));
    }
    BITMAP shape{};
    GetObjectA(bitmap.get(), sizeof shape, &shape);
    if (shape.bmBitsPixel != 32) fail("the display is not 32 bits deep");
    return bitmap;
}

void putOnClipboard(HWND owner, win::GdiObject bitmap) {
    if (!test::putBitmapOnClipboard(std::move(bitmap), owner)) fail("cannot place the bitmap");
}

void putTextOnClipboard(HWND owner, const std::string& text) {
    if (!test::putTextOnClipboard(text, owner)) fail("cannot place the text");
}

// The floor's file, written in one go as the tool writes the staging file.
void writeFloorFile(const std::string& path, const void* bytes, size_t length) {
    const win::File file(CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                     FILE_ATTRIBUTE_NORMAL, nullptr));
    DWORD written = 0;
    if (!file || !WriteFile(file.get(), bytes, static_cast<DWORD>(length), &written, nullptr))
        fail("the floor's write failed");
}

// The least work a paste needs: the bitmap drawn into a DIB section, its bytes copied out
// into a block of their own, and written to a file.
void pasteFloor(HBITMAP bitmap, Size size, const std::string& path) {
    const win::MemoryDc source(CreateCompatibleDC(nullptr));
    const win::SelectedObject selected(source.get(), bitmap);
    const BITMAPINFO info = dibInfo32(size);
    void* bits = nullptr;
    const win::GdiObject section(
        CreateDIBSection(source.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    const win::MemoryDc target(CreateCompatibleDC(source.get()));
    const win::SelectedObject drawnInto(target.get(), section.get());
    if (!bits || !BitBlt(target.get(), 0, 0, size.width, size.height, source.get(), 0, 0, SRCCOPY))
        fail("the floor's BitBlt failed");
    GdiFlush();
    const size_t length = pixelBytes(size);
    std::unique_ptr<unsigned char[]> copy(new unsigned char[length]);
    std::memcpy(copy.get(), bits, length);
    writeFloorFile(path, copy.get(), length);
}

// The file has that size and is closed: the tool writes the staging file shared with no one.
bool isWrittenWhole(const std::string& path, size_t bytes) {
    if (fileSize(path) != bytes) return false;
    const win::File file(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                     OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    return static_cast<bool>(file);
}

// One press of the paste button until the staging file holds the whole picture, of
// stagedBytes bytes (the tool's worker writes it once the press has handed it the picture).
Nanos timePaste(const Started& tool, const BenchFolder& folder, size_t stagedBytes) {
    const HWND button = controlOf(tool.window(), ControlId::分组框1, ControlId::按钮3);
    const std::string staged = folder.file("待发图片.bmp");
    DeleteFileA(staged.c_str());  // a new file each time, as for the floor
    const auto deadline = Clock::now() + std::chrono::milliseconds(kPatienceMs);
    const Nanos time = timed([&] {
        press(button);
        while (!isWrittenWhole(staged, stagedBytes)) {
            if (Clock::now() > deadline) fail("a paste did not stage the whole picture");
            Sleep(1);
        }
    });
    if (!waitUntilPainted(tool.window())) fail("the picture was never shown");
    return time;
}

void benchPaste(const BenchFolder& folder, HWND owner, Size size, int runs,
                std::vector<Row>& rows) {
    Started tool(folder.file(kTool));
    tool.waitUntilReady();
    putOnClipboard(owner, screenshotOf(size, 1));
    const win::GdiObject same = screenshotOf(size, 1);
    const auto bitmap = static_cast<HBITMAP>(same.get());
    const std::string floorFile = folder.file("floor.bmp");
    timePaste(tool, folder,
              54 + pixelBytes(size));  // warm-up: the clipboard's copy reaches the tool
    pasteFloor(bitmap, size, floorFile);
    std::vector<double> times, floor;
    for (int run = 0; run < runs; ++run) {
        // Each in turn first: the disk's write-back of the last file hits both alike.
        if (run % 2) times.push_back(timePaste(tool, folder, 54 + pixelBytes(size)));
        DeleteFileA(floorFile.c_str());
        floor.push_back(timed([&] { pasteFloor(bitmap, size, floorFile); }));
        if (!(run % 2)) times.push_back(timePaste(tool, folder, 54 + pixelBytes(size)));
    }
    rows.push_back({"paste/" + sizeName(size), median(times), "ns", "goal ratio<=1.5"});
    rows.push_back({"paste_floor/" + sizeName(size), median(floor), "ns", ""});
}

PROCESS_MEMORY_COUNTERS memoryOf(HANDLE process) {
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    if (!GetProcessMemoryInfo(process, &counters, sizeof counters)) fail("no memory figures");
    return counters;
}

// The growth of the tool's peak working set over its idle working set during one paste of a
// picture it has never seen (fresh on the clipboard, fresh process).
double pastePeakGrowth(const BenchFolder& folder, HWND owner, Size size) {
    putOnClipboard(owner, screenshotOf(size, 2));
    Started tool(folder.file(kTool));
    tool.waitUntilReady();
    Sleep(200);  // let start-up's own allocations settle
    const SIZE_T idle = memoryOf(tool.process()).WorkingSetSize;
    timePaste(tool, folder, 54 + pixelBytes(size));
    const SIZE_T peak = memoryOf(tool.process()).PeakWorkingSetSize;
    return peak > idle ? static_cast<double>(peak - idle) : 0.0;
}

// What a program that only takes the same bitmap off the clipboard grows by (its exit code,
// in KiB).
double clipboardTakerGrowth(const BenchFolder& folder) {
    const std::string taker = folder.file(kTaker);
    const test::LaunchedProcess process{SystemCodePageText(taker)};
    if (!process) fail("cannot start " + taker);
    const DWORD kibibytes = process.exitCode(kPatienceMs).value_or(0);
    if (kibibytes == 0) fail("the clipboard taker took no bitmap");
    return 1024.0 * kibibytes;
}

void benchPasteMemory(const BenchFolder& folder, HWND owner, Size size, int runs,
                      std::vector<Row>& rows) {
    std::vector<double> growth, ownGrowth;
    for (int run = 0; run < runs; ++run) {
        const double tool = pastePeakGrowth(folder, owner, size);
        growth.push_back(tool);
        ownGrowth.push_back(tool - clipboardTakerGrowth(folder));
    }
    const double bitmap = static_cast<double>(pixelBytes(size));
    rows.push_back(
        {"paste_peak_memory/" + sizeName(size), median(growth), "bytes", "goal ratio<=3"});
    rows.push_back({"paste_peak_memory_floor/" + sizeName(size), bitmap, "bytes", ""});
    // Less what Wine's clipboard keeps in any process that takes the bitmap (on Windows it
    // lives outside the process): the tool's own share, the box's bytes and one band.
    rows.push_back(
        {"paste_own_peak_memory/" + sizeName(size), median(ownGrowth), "bytes", "goal ratio<=1.1"});
    rows.push_back({"paste_own_peak_memory_floor/" + sizeName(size), bitmap, "bytes", ""});
}

// ---------------------------------------------------------------------------------------
// Picture files

struct PictureFile {
    const char* kind;  // png or jpeg
    std::wstring path;
};

// A product photo of 4K: smooth light and shade with fine detail over it, as a camera or a
// page's main image has it, neither flat nor noise.
test::Picture productPhoto(Size size) {
    test::Picture photo = {static_cast<UINT>(size.width), static_cast<UINT>(size.height), {}};
    photo.argb.reserve(static_cast<size_t>(size.width) * size.height);
    for (int y = 0; y < size.height; ++y) {
        for (int x = 0; x < size.width; ++x) {
            const unsigned detail = (static_cast<unsigned>(x * 7 + y * 13) * 2654435761u) >> 28;
            const unsigned red = (x * 255 / size.width + detail) & 0xFF;
            const unsigned green = (y * 255 / size.height + detail) & 0xFF;
            const unsigned blue = ((x + y) * 255 / (size.width + size.height) + 2 * detail) & 0xFF;
            photo.argb.push_back(0xFF000000u | red << 16 | green << 8 | blue);
        }
    }
    return photo;
}

size_t stagedBytesOf(Size size) {
    return 54 + size_t{(3 * static_cast<unsigned>(size.width) + 3) / 4 * 4} * size.height;
}

// The first frame a decoder holds, converted to 24-bit BGR rows; nothing when it cannot be had.
win::ComPtr<IWICFormatConverter> bgrRowsOf(IWICImagingFactory* factory,
                                           IWICBitmapDecoder* decoder) {
    win::ComPtr<IWICBitmapFrameDecode> frame;
    win::ComPtr<IWICFormatConverter> converter;
    if (FAILED(decoder->GetFrame(0, frame.receive())) ||
        FAILED(factory->CreateFormatConverter(converter.receive())) ||
        FAILED(converter->Initialize(frame.get(), GUID_WICPixelFormat24bppBGR,
                                     WICBitmapDitherTypeNone, nullptr, 0,
                                     WICBitmapPaletteTypeCustom))) {
        return {};
    }
    return converter;
}

// The decoded rows, top row first, laid bottom row first after the BMP's headers and written.
void writeDecodedRows(IWICBitmapSource* converter, Size size, const std::string& path) {
    const UINT stride = (3 * static_cast<UINT>(size.width) + 3) / 4 * 4;
    const size_t length = stagedBytesOf(size);
    std::unique_ptr<unsigned char[]> bmp(new unsigned char[length]());
    // Top row first from the decoder, into the file's rows from the last one up.
    std::unique_ptr<unsigned char[]> rows(new unsigned char[length - 54]);
    if (FAILED(converter->CopyPixels(nullptr, stride, static_cast<UINT>(length - 54), rows.get())))
        fail("the floor could not copy the pixels");
    for (int y = 0; y < size.height; ++y) {
        std::memcpy(bmp.get() + 54 + size_t{stride} * (size.height - 1 - y),
                    rows.get() + size_t{stride} * y, stride);
    }
    writeFloorFile(path, bmp.get(), length);
}

// The least work a paste of a picture file needs: the file decoded by the Imaging Component
// into 24-bit rows, laid bottom row first after the BMP's headers, and written.
void pasteFileFloor(IWICImagingFactory* factory, const PictureFile& file, Size size,
                    const std::string& path) {
    win::ComPtr<IWICBitmapDecoder> decoder;
    win::ComPtr<IWICFormatConverter> converter;
    if (FAILED(factory->CreateDecoderFromFilename(file.path.c_str(), nullptr, GENERIC_READ,
                                                  WICDecodeMetadataCacheOnDemand,
                                                  decoder.receive())) ||
        !(converter = bgrRowsOf(factory, decoder.get()))) {
        fail("the floor could not decode the picture file");
    }
    writeDecodedRows(converter.get(), size, path);
}

std::vector<PictureFile> writePictureFiles(const BenchFolder& folder, Size size) {
    const test::Picture photo = productPhoto(size);
    std::vector<PictureFile> files = {
        {"png", wideFromSystemCodePage(SystemCodePageText(folder.file("product.png")))},
        {"jpeg", wideFromSystemCodePage(SystemCodePageText(folder.file("product.jpg")))},
    };
    if (!test::writeFile(files[0].path, test::pngFile(photo)) ||
        !test::writeFile(files[1].path, test::jpegFile(photo))) {
        fail("cannot write the picture files");
    }
    return files;
}

void benchPasteFile(const BenchFolder& folder, HWND owner, Size size, int runs,
                    std::vector<Row>& rows) {
    ImagingComponent imaging;
    if (!imaging.factory()) fail("no Imaging Component");
    Started tool(folder.file(kTool));
    tool.waitUntilReady();
    const std::string floorFile = folder.file("floor.bmp");
    for (const PictureFile& file : writePictureFiles(folder, size)) {
        if (!test::putFilesOnClipboard({file.path}, owner)) fail("cannot place the file");
        timePaste(tool, folder, stagedBytesOf(size));  // warm-up: the decoder loaded
        pasteFileFloor(imaging.factory(), file, size, floorFile);
        std::vector<double> times, floor;
        for (int run = 0; run < runs; ++run) {
            if (run % 2) times.push_back(timePaste(tool, folder, stagedBytesOf(size)));
            DeleteFileA(floorFile.c_str());
            floor.push_back(
                timed([&] { pasteFileFloor(imaging.factory(), file, size, floorFile); }));
            if (!(run % 2)) times.push_back(timePaste(tool, folder, stagedBytesOf(size)));
        }
        const std::string name = sizeName(size) + "_" + file.kind;
        rows.push_back({"paste_file/" + name, median(times), "ns", "goal ratio<=1.2"});
        rows.push_back({"paste_file_floor/" + name, median(floor), "ns", ""});
    }
}

// What a program that only opens the same file with the same decoder grows by (its exit code,
// in KiB).
double pictureDecoderGrowth(const BenchFolder& folder, const PictureFile& file) {
    const test::LaunchedProcess process(
        wideFromSystemCodePage(SystemCodePageText(folder.file(kDecoder))),
        L"\"" + file.path + L"\"");
    if (!process) fail("cannot start the picture decoder");
    const DWORD kibibytes = process.exitCode(kPatienceMs).value_or(0);
    if (kibibytes == 0) fail("the picture decoder decoded nothing");
    return 1024.0 * kibibytes;
}

// The tool's peak working set over its idle one during one paste of a picture file, against
// the decoded picture's 32-bit pixels.
void benchPasteFileMemory(const BenchFolder& folder, HWND owner, Size size, int runs,
                          std::vector<Row>& rows) {
    for (const PictureFile& file : writePictureFiles(folder, size)) {
        std::vector<double> growth, ownGrowth;
        for (int run = 0; run < runs; ++run) {
            if (!test::putFilesOnClipboard({file.path}, owner)) fail("cannot place the file");
            Started tool(folder.file(kTool));
            tool.waitUntilReady();
            Sleep(200);  // let start-up's own allocations settle
            const SIZE_T idle = memoryOf(tool.process()).WorkingSetSize;
            timePaste(tool, folder, stagedBytesOf(size));
            const SIZE_T peak = memoryOf(tool.process()).PeakWorkingSetSize;
            growth.push_back(peak > idle ? static_cast<double>(peak - idle) : 0.0);
            ownGrowth.push_back(growth.back() - pictureDecoderGrowth(folder, file));
        }
        const std::string name = sizeName(size) + "_" + file.kind;
        const double decoded = static_cast<double>(pixelBytes(size));
        rows.push_back(
            {"paste_file_peak_memory/" + name, median(growth), "bytes", "goal ratio<=1.5"});
        rows.push_back({"paste_file_peak_memory_floor/" + name, decoded, "bytes", ""});
        // Less what the decoder itself holds in any process that opens the file under Wine:
        // the tool's own share, the staged picture's bytes, the file's and one band.
        rows.push_back(
            {"paste_file_own_peak_memory/" + name, median(ownGrowth), "bytes", "goal ratio<=1.5"});
        rows.push_back({"paste_file_own_peak_memory_floor/" + name, decoded, "bytes", ""});
    }
}

// ---------------------------------------------------------------------------------------
// The picture's PNG

// A stream with room for the whole PNG of a 24-bit picture of that size from the start: it
// never grows, which under Wine copies the whole stream at each write.
win::ComPtr<IStream> roomyStream(UINT width, UINT height) {
    win::ComPtr<IStream> stream;
    ULARGE_INTEGER room{};
    room.QuadPart = std::uint64_t{3} * width * height * 102 / 100 + 65536;
    if (FAILED(CreateStreamOnHGlobal(nullptr, TRUE, stream.receive())) ||
        FAILED(stream->SetSize(room))) {
        fail("no stream for the floor's PNG");
    }
    return stream;
}

// The two kinds of picture the HTML Format carries.
enum class WebKind { png, jpeg };

// The bitmap encoded by the Imaging Component at 24 bits, into memory, as the HTML Format
// carries it: a PNG, or a JPEG at the tool's quality. The stream, and the length written.
std::pair<win::ComPtr<IStream>, size_t> encodedFloor(IWICImagingFactory* factory,
                                                     IWICBitmapSource* bitmap, WebKind kind) {
    UINT width = 0;
    UINT height = 0;
    if (FAILED(bitmap->GetSize(&width, &height))) fail("the floor's picture has no size");
    win::ComPtr<IStream> stream = roomyStream(width, height);
    win::ComPtr<IWICBitmapEncoder> encoder;
    win::ComPtr<IWICBitmapFrameEncode> frame;
    win::ComPtr<IPropertyBag2> options;
    const GUID container =
        kind == WebKind::png ? GUID_ContainerFormatPng : GUID_ContainerFormatJpeg;
    if (FAILED(factory->CreateEncoder(container, nullptr, encoder.receive())) ||
        FAILED(encoder->Initialize(stream.get(), WICBitmapEncoderNoCache)) ||
        FAILED(encoder->CreateNewFrame(frame.receive(), options.receive()))) {
        fail("the floor could not encode its picture");
    }
    if (kind == WebKind::jpeg) {
        PROPBAG2 name{};
        name.pstrName = const_cast<LPOLESTR>(L"ImageQuality");
        VARIANT quality{};
        quality.vt = VT_R4;
        quality.fltVal = 0.9f;
        options->Write(1, &name, &quality);
    }
    WICPixelFormatGUID format = GUID_WICPixelFormat24bppBGR;
    ULARGE_INTEGER written{};
    if (FAILED(frame->Initialize(kind == WebKind::jpeg ? options.get() : nullptr)) ||
        FAILED(frame->SetSize(width, height)) || FAILED(frame->SetPixelFormat(&format)) ||
        FAILED(frame->WriteSource(bitmap, nullptr)) || FAILED(frame->Commit()) ||
        FAILED(encoder->Commit()) ||
        FAILED(stream->Seek(LARGE_INTEGER{}, STREAM_SEEK_CUR, &written))) {
        fail("the floor could not encode its picture");
    }
    return {std::move(stream), static_cast<size_t>(written.QuadPart)};
}

// The least work the PNG needs: the bitmap encoded by the Imaging Component's PNG encoder.
void pngFloor(IWICImagingFactory* factory, IWICBitmapSource* bitmap) {
    encodedFloor(factory, bitmap, WebKind::png);
}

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

// ---------------------------------------------------------------------------------------
// Generate

struct Form {
    const char* title;
    const char* originalPrice;
    const char* couponPrice;
    const char* couponLink;
    const char* orderLink;
    const char* comboLink;
};

// A product as the tool's users fill it in, links copied from the marketplace's pages.
const Form kEverydayForm = {
    "【冬季新款】加厚珊瑚绒毛毯 双人床盖毯 法兰绒午睡毯子",
    "129",
    "39.9",
    "https://taoquan.taobao.com/coupon/unify_apply.htm?sellerId=2200812345678&activityId="
    "8f3c2a1b9d7e4c6f",
    "https://detail.tmall.com/item.htm?spm=a230r.1.14.16.5d3c6f1bQwErTy&id=561234567890&ns=1&"
    "abbucket=7",
    "",
};

// Copy text of the given length: lines as the users write them, GBK and ASCII mixed.
std::string copyTextOf(size_t length) {
    const std::string line = "天冷了，盖上就不想起床！领券立减90元，手慢无。Soft & warm.\r\n";
    std::string text;
    text.reserve(length);
    while (text.size() + line.size() <= length) text += line;
    text.append(length - text.size(), '.');  // whole lines, no character cut in half
    return text;
}

// The everyday form's title and copy text as promoters write them, with characters GBK lacks.
const std::wstring kEmojiTitle = L"🔥【冬季新款】加厚珊瑚绒毛毯™ 双人床盖毯 • 法兰绒午睡毯子";
const std::wstring kEmojiCopyText =
    L"✅ 天冷了，盖上就不想起床！\r\n👉 领券立减90元，手慢无 ❤\r\n€ Soft & warm. "
    L"🛏️";

HWND formBox(HWND mainWindow, ControlId id) {
    return controlOf(mainWindow, ControlId::分组框2, id);
}

void fillForm(HWND mainWindow, const Form& form, const std::string& copyText) {
    setText(formBox(mainWindow, ControlId::编辑框1), form.title);
    setText(formBox(mainWindow, ControlId::编辑框2), form.originalPrice);
    setText(formBox(mainWindow, ControlId::编辑框3), form.couponPrice);
    setText(formBox(mainWindow, ControlId::编辑框4), form.couponLink);
    setText(formBox(mainWindow, ControlId::编辑框5), form.orderLink);
    setText(formBox(mainWindow, ControlId::编辑框6), form.comboLink);
    setText(formBox(mainWindow, ControlId::编辑框7), copyText);
}

// What a generate left behind: the read-out box's text and the clipboard's formats, in the
// order the tool stores them.
struct Generated {
    std::string preview;
    test::ClipboardBlocks formats;
};

test::ClipboardBlocks formatsOnClipboard() {
    test::ClipboardBlocks formats;
    for (UINT format : test::clipboardFormats()) {
        const ByteBlock block = test::clipboardBlock(format);
        formats.emplace_back(format,
                             std::string(block.begin(), std::find(block.begin(), block.end(), 0)));
    }
    return formats;
}

// The formats, each plus one zero byte, in one open of the clipboard.
void putFormatsOnClipboard(HWND owner, const test::ClipboardBlocks& formats) {
    if (!test::putOnClipboard(formats, owner)) fail("cannot place the message");
}

// An edit box like the read-out box and a button like the generate button, shown (edit boxes
// cost more then), in a window of the bench below the tool's, so neither covers the other.
class FloorReadOut {
  public:
    FloorReadOut()
        : frame_(CreateWindowExA(WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, "STATIC", "",
                                 WS_POPUP | WS_VISIBLE, 0, GetSystemMetrics(SM_CYSCREEN) - 208,
                                 GetSystemMetrics(SM_CXSCREEN), 208, nullptr, nullptr, nullptr,
                                 nullptr)),
          box_(CreateWindowExA(WS_EX_CLIENTEDGE, "EDIT", "",
                               WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_LEFT | ES_MULTILINE |
                                   ES_WANTRETURN | ES_AUTOVSCROLL,
                               16, 4, 840, 200, frame_.get(), nullptr, nullptr, nullptr)),
          button_(CreateWindowExA(0, "BUTTON", "generate", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON,
                                  872, 84, 232, 40, frame_.get(), nullptr, nullptr, nullptr)) {
        if (!box_ || !button_) fail("cannot make the floor's controls");
        for (HWND control : {box_.get(), button_.get()}) {
            SendMessageA(control, WM_SETFONT,
                         reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
        }
        SendMessageA(box_.get(), EM_SETLIMITTEXT, 0, 0);
    }
    HWND button() const { return button_.get(); }
    HWND box() const { return box_.get(); }
    HWND owner() const { return frame_.get(); }

    // Paints what the last change left to paint, as the tool does once its handler returns.
    void settle() const {
        MSG message{};
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
    }

  private:
    win::Window frame_;
    win::Window box_;
    win::Window button_;
};

// The least a generate must do: take the press of its button, show the preview, publish the
// message in its formats and answer the caller.
void generateFloor(const FloorReadOut& readOut, const Generated& expected, HWND tool) {
    SendMessageA(readOut.button(), BM_CLICK, 0, 0);
    SetWindowTextA(readOut.box(), expected.preview.c_str());
    putFormatsOnClipboard(readOut.owner(), expected.formats);
    roundTrip(tool);
}

struct NoticeSearch {
    std::string text;
};

BOOL CALLBACK considerNotice(HWND window, LPARAM context) {
    char name[16] = {};
    GetClassNameA(window, name, sizeof name);
    if (std::strcmp(name, "#32770") != 0) return TRUE;
    reinterpret_cast<NoticeSearch*>(context)->text = textOf(GetDlgItem(window, 0xFFFF));
    return FALSE;
}

// The text of a message box the tool's window raised, or empty.
std::string noticeOf(HWND tool) {
    NoticeSearch search;
    EnumThreadWindows(GetWindowThreadProcessId(tool, nullptr), considerNotice,
                      reinterpret_cast<LPARAM>(&search));
    return search.text;
}

// Until the clipboard offers an HTML Format, within patienceMs; false when it did not. The
// changes are counted before each look, so that one coming between the look and the wait is
// not missed.
bool publishedWithin(test::ClipboardListener& clipboard, DWORD patienceMs) {
    const UINT html = RegisterClipboardFormatA("HTML Format");
    const auto deadline = Clock::now() + std::chrono::milliseconds(patienceMs);
    for (;;) {
        const int seen = clipboard.changes();
        if (IsClipboardFormatAvailable(html)) return true;
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0 ||
            !clipboard.waitForChanges(seen + 1, static_cast<DWORD>(left.count()))) {
            return false;
        }
    }
}

// A press of the generate button until the clipboard holds its message (the worker publishes
// it once the press has handed it over); the clipboard must hold no message before.
void pressGenerateAndWait(HWND button, test::ClipboardListener& clipboard) {
    press(button);
    if (publishedWithin(clipboard, kPatienceMs)) return;
    const HWND tool = GetAncestor(button, GA_ROOT);
    fail("a generate published nothing; the read-out box shows \"" +
         textOf(controlOf(tool, ControlId::分组框3, ControlId::编辑框9)).substr(0, 200) +
         "\", the picture box \"" +
         textOf(controlOf(tool, ControlId::分组框1, ControlId::图片框1)) + "\", a notice \"" +
         noticeOf(tool) + "\"");
}

Nanos timeGenerate(const Started& tool, const Generated& expected,
                   test::ClipboardListener& clipboard) {
    const HWND button = controlOf(tool.window(), ControlId::分组框2, ControlId::按钮1);
    const HWND readOut = controlOf(tool.window(), ControlId::分组框3, ControlId::编辑框9);
    const Nanos time = timed([&] { pressGenerateAndWait(button, clipboard); });
    if (formatsOnClipboard() != expected.formats || textOf(readOut) != expected.preview)
        fail("a generate published another document or preview");
    if (!waitUntilPainted(tool.window())) fail("the preview was never shown");
    return time;
}

struct GenerateTimes {
    double tool;
    double floor;
};

// The form filled in as it stands: the bench times what follows.
GenerateTimes benchGenerateCase(const Started& tool, HWND owner, int runs) {
    test::ClipboardListener clipboard;
    if (!clipboard.listening()) fail("cannot listen to the clipboard");
    putTextOnClipboard(owner, "before generating");
    pressGenerateAndWait(controlOf(tool.window(), ControlId::分组框2, ControlId::按钮1),
                         clipboard);  // warm-up
    const Generated expected{
        textOf(controlOf(tool.window(), ControlId::分组框3, ControlId::编辑框9)),
        formatsOnClipboard()};
    if (expected.formats.empty() || expected.preview.empty()) fail("the form was refused");
    const FloorReadOut readOut;
    std::vector<double> times, floor;
    for (int run = 0; run < runs; ++run) {
        putTextOnClipboard(owner, "before generating");
        floor.push_back(timed([&] { generateFloor(readOut, expected, tool.window()); }));
        readOut.settle();
        putTextOnClipboard(owner, "before generating");
        times.push_back(timeGenerate(tool, expected, clipboard));
    }
    return {median(times), median(floor)};
}

// The kind of picture an HTML Format block carries inside it, and where its base64 begins;
// nothing when it carries none.
struct CarriedPicture {
    WebKind kind;
    size_t base64At;
};
template <class Bytes>
std::optional<CarriedPicture> carriedPicture(const Bytes& html) {
    const std::pair<WebKind, std::string> opens[] = {
        {WebKind::png, "<img src=\"data:image/png;base64,"},
        {WebKind::jpeg, "<img src=\"data:image/jpeg;base64,"}};
    for (const auto& [kind, open] : opens) {
        const auto at = std::search(html.begin(), html.end(), open.begin(), open.end());
        if (at != html.end()) {
            return CarriedPicture{kind, static_cast<size_t>(at - html.begin()) + open.size()};
        }
    }
    return std::nullopt;
}

// The base64 of the picture (a PNG or a JPEG) that the HTML Format of the last generate carries.
Nanos timeBase64OfThePicture() {
    const test::ClipboardBlocks formats = formatsOnClipboard();
    const auto html = std::find_if(formats.begin(), formats.end(), [](const auto& format) {
        return format.first == RegisterClipboardFormatA("HTML Format");
    });
    const std::optional<CarriedPicture> carried =
        html == formats.end() ? std::nullopt : carriedPicture(html->second);
    if (!carried) fail("the HTML carries no picture");
    const size_t end = html->second.find('"', carried->base64At);
    const std::optional<std::string> picture =
        test::fromBase64(html->second.substr(carried->base64At, end - carried->base64At));
    if (!picture) fail("the HTML's picture is no base64");
    std::string out;
    return timed([&] {
        appendBase64(out, reinterpret_cast<const unsigned char*>(picture->data()), picture->size());
    });
}

void benchGenerate(const BenchFolder& folder, HWND owner, int runs, std::vector<Row>& rows) {
    Started tool(folder.file(kTool));
    tool.waitUntilReady();
    fillForm(tool.window(), kEverydayForm, copyTextOf(160));
    const GenerateTimes withoutPicture = benchGenerateCase(tool, owner, runs);
    putOnClipboard(owner, screenshotOf({3840, 2160}, 5));
    press(controlOf(tool.window(), ControlId::分组框1, ControlId::按钮3));
    const GenerateTimes with4K = benchGenerateCase(tool, owner, runs);
    // The least such a generate must do: the generate's floor with the same formats, the HTML
    // with the picture inside, and the base64 of the picture's PNG.
    rows.push_back(
        {"generate/everyday_form_with_a_4K_picture", with4K.tool, "ns", "goal ratio<=1.3"});
    rows.push_back({"generate_floor/everyday_form_with_a_4K_picture",
                    with4K.floor + timeBase64OfThePicture(), "ns", ""});
    rows.push_back({"generate/with_a_4K_picture_vs_without", with4K.tool, "ns", "shown only"});
    rows.push_back({"generate_floor/with_a_4K_picture_vs_without", withoutPicture.tool, "ns", ""});

    putOnClipboard(owner, screenshotOf({1920, 1080}, 3));
    press(controlOf(tool.window(), ControlId::分组框1, ControlId::按钮3));  // with its picture

    fillForm(tool.window(), kEverydayForm, copyTextOf(160));
    const GenerateTimes form = benchGenerateCase(tool, owner, runs);
    rows.push_back({"generate/everyday_form", form.tool, "ns", "shown only"});
    rows.push_back({"generate_floor/everyday_form", form.floor, "ns", ""});

    setWideText(formBox(tool.window(), ControlId::编辑框1), kEmojiTitle);
    setWideText(formBox(tool.window(), ControlId::编辑框7), kEmojiCopyText);
    const GenerateTimes emoji = benchGenerateCase(tool, owner, runs);
    rows.push_back({"generate/everyday_form_with_emoji", emoji.tool, "ns", "shown only"});
    rows.push_back({"generate_floor/everyday_form_with_emoji", emoji.floor, "ns", ""});

    constexpr size_t kQuarter = 256 * 1024;
    constexpr size_t kMiB = 1024 * 1024;
    fillForm(tool.window(), kEverydayForm, copyTextOf(kQuarter));
    const GenerateTimes quarter = benchGenerateCase(tool, owner, runs);
    fillForm(tool.window(), kEverydayForm, copyTextOf(kMiB));
    const GenerateTimes whole = benchGenerateCase(tool, owner, runs);
    rows.push_back({"generate/256KiB_copy_text", quarter.tool, "ns", "goal ratio<=1.5"});
    rows.push_back({"generate_floor/256KiB_copy_text", quarter.floor, "ns", ""});
    rows.push_back({"generate/1MiB_copy_text", whole.tool, "ns", "goal ratio<=1.5"});
    rows.push_back({"generate_floor/1MiB_copy_text", whole.floor, "ns", ""});
    // Linear in the input: the cost of a MiB stays the same from 256 KiB to 1 MiB.
    rows.push_back({"generate_per_MiB/1MiB_vs_256KiB", whole.tool, "ns", "goal ratio<=1.3"});
    rows.push_back({"generate_per_MiB_floor/1MiB_vs_256KiB", quarter.tool * 4, "ns", ""});
}

// ---------------------------------------------------------------------------------------
// Pictures as programs copy them, and a photo in the HTML

// What the screen shows of the tool's window with a generated message in it, tiled to fill
// size: a screenshot of text and flat colour, as a user cuts one.
win::GdiObject windowScreenshot(const BenchFolder& folder, Size size) {
    Started tool(folder.file(kTool));
    tool.waitUntilReady();
    fillForm(tool.window(), kEverydayForm, copyTextOf(400));
    press(controlOf(tool.window(), ControlId::分组框2, ControlId::按钮1));
    if (!waitUntilPainted(tool.window())) fail("the window was never painted");
    RECT area{};
    GetWindowRect(tool.window(), &area);
    const win::WindowDc screen(nullptr);
    win::GdiObject tiled(CreateCompatibleBitmap(screen.get(), size.width, size.height));
    const win::MemoryDc target(CreateCompatibleDC(screen.get()));
    const win::SelectedObject selected(target.get(), tiled.get());
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    for (int y = 0; y < size.height; y += height) {
        for (int x = 0; x < size.width; x += width) {
            BitBlt(target.get(), x, y, width, height, screen.get(), area.left, area.top, SRCCOPY);
        }
    }
    return tiled;
}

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
    if (webPictureOf(imaging, staged, false, unwatched).format != WebPicture::Format::jpeg)
        fail("the photo did not go into the HTML as a JPEG");
    jpegFloor(factory, bitmap.get());
    std::vector<double> times, floor;
    for (int run = 0; run < runs; ++run) {
        if (run % 2)
            times.push_back(timed([&] { webPictureOf(imaging, staged, false, unwatched); }));
        floor.push_back(timed([&] { jpegFloor(factory, bitmap.get()); }));
        if (!(run % 2))
            times.push_back(timed([&] { webPictureOf(imaging, staged, false, unwatched); }));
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

// ---------------------------------------------------------------------------------------
// The largest picture the tool takes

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

// The longest a window went without answering a message sent to it every 20 ms, from a thread
// of its own, as a user who moves and clicks meets it.
class AnswerProbe {
  public:
    explicit AnswerProbe(HWND window) : window_(window), thread_([this] { probe(); }) {}
    ~AnswerProbe() { stop(); }
    AnswerProbe(const AnswerProbe&) = delete;
    AnswerProbe& operator=(const AnswerProbe&) = delete;

    // So far.
    Nanos longest() const { return longest_; }
    Nanos stop() {
        done_ = true;
        if (thread_.joinable()) thread_.join();
        return longest_;
    }

  private:
    void probe() {
        while (!done_) {
            const auto sent = Clock::now();
            DWORD_PTR ignored = 0;
            SendMessageTimeoutA(window_, WM_NULL, 0, 0, SMTO_NORMAL, kLargestPicturePatienceMs,
                                &ignored);
            const auto answered = Clock::now();
            longest_ = std::max(longest_.load(),
                                std::chrono::duration<double, std::nano>(answered - sent).count());
            const auto next = sent + std::chrono::milliseconds(20);
            if (answered < next) {
                Sleep(static_cast<DWORD>(
                    std::chrono::duration_cast<std::chrono::milliseconds>(next - answered)
                        .count()));
            }
        }
    }

    const HWND window_;
    std::atomic<bool> done_{false};
    std::atomic<Nanos> longest_{0};
    std::thread thread_;
};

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
        AnswerProbe probe(tool.window());
        AnswerProbe floorProbe(minimal.window());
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

}  // namespace

// usage: wine_bench [RUNS [CASE...]], CASE one of start, paste, paste_file, memory, png,
// copied_png, photo, generate, largest (all).
int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    const auto wanted = [&](const char* name) {
        if (argc <= 2) return true;
        for (int i = 2; i < argc; ++i)
            if (std::strcmp(argv[i], name) == 0) return true;
        return false;
    };
    const BenchFolder folder;
    // The bench's clipboard owner: Wine lets a second program open a clipboard held for no
    // window.
    const win::Window owner(CreateWindowExA(0, "STATIC", "wine_bench", 0, 0, 0, 0, 0, HWND_MESSAGE,
                                            nullptr, nullptr, nullptr));
    std::vector<Row> rows;
    if (wanted("start")) benchStart(folder, runs, rows);
    if (wanted("paste")) {
        benchPaste(folder, owner.get(), {1920, 1080}, runs, rows);
        benchPaste(folder, owner.get(), {3840, 2160}, runs, rows);
    }
    if (wanted("memory")) benchPasteMemory(folder, owner.get(), {3840, 2160}, 3, rows);
    if (wanted("paste_file")) benchPasteFile(folder, owner.get(), {3840, 2160}, runs, rows);
    if (wanted("memory")) benchPasteFileMemory(folder, owner.get(), {3840, 2160}, 3, rows);
    if (wanted("png")) benchPng({3840, 2160}, runs, rows);
    if (wanted("copied_png")) benchCopiedPng(folder, owner.get(), runs, rows);
    if (wanted("photo")) benchPhoto(folder, owner.get(), runs, rows);
    if (wanted("generate")) benchGenerate(folder, owner.get(), runs, rows);
    if (wanted("largest")) benchLargestPicture(folder, owner.get(), rows);
    printCsv(rows);
    return 0;
}
