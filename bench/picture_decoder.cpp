// Opens a picture file with the Imaging Component's decoder, as the tool's paste of a picture
// file does, and takes one row of its pixels, and nothing else. Its exit code is how far that
// raised its peak working set above its idle one, in KiB: under Wine a PNG or JPEG decoder
// decodes the whole picture into memory of its own as it opens the file, where Windows'
// decoders read as the rows are asked for, so the memory benchmark tells that apart from the
// tool's own share.
// usage: picture_decoder FILE
#include <vector>

#include "bench/own_memory.h"
#include "platform/picture/imaging_component.h"

int wmain(int argc, wchar_t** argv) {
    if (argc != 2) return 0;
    cp::ImagingComponent imaging;
    IWICImagingFactory* factory = imaging.factory();  // loaded before the idle figure
    if (!factory) return 0;
    const SIZE_T idle = cp::bench::ownMemory().WorkingSetSize;
    cp::win::ComPtr<IWICBitmapDecoder> decoder;
    cp::win::ComPtr<IWICBitmapFrameDecode> frame;
    UINT width = 0;
    UINT height = 0;
    if (FAILED(factory->CreateDecoderFromFilename(
            argv[1], nullptr, GENERIC_READ, WICDecodeMetadataCacheOnDemand, decoder.receive())) ||
        FAILED(decoder->GetFrame(0, frame.receive())) || FAILED(frame->GetSize(&width, &height))) {
        return 0;
    }
    std::vector<BYTE> row(size_t{4} * width);
    const WICRect first = {0, 0, static_cast<INT>(width), 1};
    cp::win::ComPtr<IWICFormatConverter> converter;
    if (FAILED(factory->CreateFormatConverter(converter.receive())) ||
        FAILED(converter->Initialize(frame.get(), GUID_WICPixelFormat32bppBGRA,
                                     WICBitmapDitherTypeNone, nullptr, 0,
                                     WICBitmapPaletteTypeCustom)) ||
        FAILED(
            converter->CopyPixels(&first, 4 * width, static_cast<UINT>(row.size()), row.data()))) {
        return 0;
    }
    const SIZE_T peak = cp::bench::ownMemory().PeakWorkingSetSize;
    return peak > idle ? static_cast<int>((peak - idle) / 1024) : 0;
}
