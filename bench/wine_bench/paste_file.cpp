// A paste of a picture file (a 4K PNG and a 4K JPEG, copied as a file), against the same file
// decoded by the Imaging Component into 24-bit rows and written as the same BMP bytes.
#include "bench/wine_bench/cases.h"
#include "bench/wine_bench/tool_actions.h"
#include "tests/support/clipboard.h"

namespace cp::bench {

namespace {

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

}  // namespace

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

}  // namespace cp::bench
