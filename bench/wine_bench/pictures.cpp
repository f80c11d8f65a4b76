/*
 * Builds the bench's test pictures and the picture work its floors share. A 32-bit bitmap is made
 * from computed pixels through SetDIBits, and a gradient product photo is written as PNG and JPEG
 * files. Imaging Component paths decode a file to 24-bit BGR rows or encode a bitmap into an
 * in-memory PNG or JPEG. stagedBytesOf fixes the length of a 24-bit BMP with a 54-byte header, and
 * writeDecodedRows fills exactly that many bytes, so the decode floor writes the same byte count
 * that timePaste waits for. encodedFloor writes into a stream that roomyStream has already sized.
 */
#include "bench/wine_bench/pictures.h"

#include <cstring>
#include <memory>

#include "tests/support/code_page_text.h"
#include "tests/support/picture_files.h"

namespace cp::bench {

// Gives names such as "3840x2160", which the cases append to their row names.
std::string sizeName(Size size) {
    return std::to_string(size.width) + "x" + std::to_string(size.height);
}

// Counts a 32-bit image with no row padding: 3840x2160 gives 4*3840*2160 = 33,177,600 bytes. The
// product is taken in size_t, so it does not overflow int.
size_t pixelBytes(Size size) {
    return size_t{4} * size.width * size.height;
}

// A positive biHeight makes the DIB bottom-up. Every other header field stays zero, including
// biSizeImage, which BI_RGB allows.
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

// Each pixel's 24 colour bits mix its index, its row (i / width) and the salt, with the top byte
// cleared. Callers pass different salts, so their bitmaps differ.
win::GdiObject screenshotOf(Size size, unsigned salt) {
    std::vector<DWORD> pixels(static_cast<size_t>(size.width) * size.height);
    for (size_t i = 0; i < pixels.size(); ++i) {
        pixels[i] =
            static_cast<DWORD>((i * 2654435761u) ^ (i / size.width * 40503u) ^ salt) & 0x00FFFFFF;
    }
    const win::WindowDc screen(nullptr);
    // The bitmap is compatible with the screen, so it takes the display's depth. The check below
    // requires that depth to be 32 bits, matching the 32-bit DIB the pixels are given in.
    win::GdiObject bitmap(CreateCompatibleBitmap(screen.get(), size.width, size.height));
    const BITMAPINFO info = dibInfo32(size);
    // SetDIBits returns the number of scan lines it copied, and any count short of the full height
    // is treated as failure.
    if (!bitmap || SetDIBits(screen.get(), static_cast<HBITMAP>(bitmap.get()), 0, size.height,
                             pixels.data(), &info, DIB_RGB_COLORS) != size.height) {
        fail("cannot make a bitmap of " + sizeName(size));
    }
    BITMAP shape{};
    GetObjectA(bitmap.get(), sizeof shape, &shape);
    if (shape.bmBitsPixel != 32) fail("the display is not 32 bits deep");
    return bitmap;
}

namespace {

// A product photo of 4K: smooth light and shade with fine detail over it, as a camera or a
// page's main image has it, neither flat nor noise.
test::Picture productPhoto(Size size) {
    test::Picture photo = {static_cast<UINT>(size.width), static_cast<UINT>(size.height), {}};
    photo.argb.reserve(static_cast<size_t>(size.width) * size.height);
    for (int y = 0; y < size.height; ++y) {
        for (int x = 0; x < size.width; ++x) {
            // detail is the top 4 bits of a hashed position, so it is 0..15, and it is laid over
            // the gradients so that neighbouring pixels differ slightly.
            const unsigned detail = (static_cast<unsigned>(x * 7 + y * 13) * 2654435761u) >> 28;
            // Red rises from left to right and green from top to bottom. The & 0xFF wraps a sum
            // past 255 back near zero instead of clamping it.
            const unsigned red = (x * 255 / size.width + detail) & 0xFF;
            const unsigned green = (y * 255 / size.height + detail) & 0xFF;
            const unsigned blue = ((x + y) * 255 / (size.width + size.height) + 2 * detail) & 0xFF;
            photo.argb.push_back(0xFF000000u | red << 16 | green << 8 | blue);
        }
    }
    return photo;
}

}  // namespace

size_t stagedBytesOf(Size size) {
    // 54 is the BMP's file and info headers (14 + 40), and each 24-bit row is padded to a multiple
    // of 4 bytes: a width of 5 gives 15 bytes, rounded to 16. For 3840x2160 the total is 54 +
    // 11520*2160 = 24,883,254.
    return 54 + size_t{(3 * static_cast<unsigned>(size.width) + 3) / 4 * 4} * size.height;
}

win::ComPtr<IWICFormatConverter> bgrRowsOf(IWICImagingFactory* factory,
                                           IWICBitmapDecoder* decoder) {
    win::ComPtr<IWICBitmapFrameDecode> frame;
    win::ComPtr<IWICFormatConverter> converter;
    // Only frame 0 is read. If any step fails, the result is an empty pointer, which callers test
    // before use.
    if (FAILED(decoder->GetFrame(0, frame.receive())) ||
        FAILED(factory->CreateFormatConverter(converter.receive())) ||
        FAILED(converter->Initialize(frame.get(), GUID_WICPixelFormat24bppBGR,
                                     WICBitmapDitherTypeNone, nullptr, 0,
                                     WICBitmapPaletteTypeCustom))) {
        return {};
    }
    return converter;
}

void writeDecodedRows(IWICBitmapSource* converter, Size size, const std::string& path) {
    const UINT stride = (3 * static_cast<UINT>(size.width) + 3) / 4 * 4;
    const size_t length = stagedBytesOf(size);
    // The 54 header bytes stay as the zeros of the value-initialized array. Only the length and
    // the row order follow the staged BMP.
    std::unique_ptr<unsigned char[]> bmp(new unsigned char[length]());
    // Top row first from the decoder, into the file's rows from the last one up.
    std::unique_ptr<unsigned char[]> rows(new unsigned char[length - 54]);
    // A null rect copies the whole frame. The buffer size passed is the padded stride times the
    // height, which is exactly length - 54.
    if (FAILED(converter->CopyPixels(nullptr, stride, static_cast<UINT>(length - 54), rows.get())))
        fail("the floor could not copy the pixels");
    // Flips the rows: decoder row y goes to file row height-1-y, so with a height of 2160 the top
    // row lands at offset 54 + stride*2159.
    for (int y = 0; y < size.height; ++y) {
        std::memcpy(bmp.get() + 54 + size_t{stride} * (size.height - 1 - y),
                    rows.get() + size_t{stride} * y, stride);
    }
    writeFloorFile(path, bmp.get(), length);
}

std::vector<PictureFile> writePictureFiles(const BenchFolder& folder, Size size) {
    // Both files are encoded from the same productPhoto pixels, so the PNG and JPEG cases differ
    // only in their encoding.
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

win::ComPtr<IStream> roomyStream(UINT width, UINT height) {
    win::ComPtr<IStream> stream;
    ULARGE_INTEGER room{};
    // Reserves 3 bytes per pixel plus 2% plus 64 KiB, computed in 64 bits. For 3840x2160 that is
    // 25,380,864 + 65,536 = 25,446,400 bytes.
    room.QuadPart = std::uint64_t{3} * width * height * 102 / 100 + 65536;
    // Passing null makes the stream allocate its own memory, and TRUE frees that memory when the
    // stream is released. SetSize then grows it up front.
    if (FAILED(CreateStreamOnHGlobal(nullptr, TRUE, stream.receive())) ||
        FAILED(stream->SetSize(room))) {
        fail("no stream for the floor's PNG");
    }
    return stream;
}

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
    // The sequence is fixed: encoder Initialize, then a new frame. The frame is then initialized,
    // sized, given its format and source, and committed before the encoder commits.
    if (FAILED(factory->CreateEncoder(container, nullptr, encoder.receive())) ||
        FAILED(encoder->Initialize(stream.get(), WICBitmapEncoderNoCache)) ||
        FAILED(encoder->CreateNewFrame(frame.receive(), options.receive()))) {
        fail("the floor could not encode its picture");
    }
    // For a JPEG, quality 0.9 goes into the property bag before frame Initialize, which is where
    // the encoder reads its options. A PNG frame is initialized with no options.
    if (kind == WebKind::jpeg) {
        PROPBAG2 name{};
        name.pstrName = const_cast<LPOLESTR>(L"ImageQuality");
        VARIANT quality{};
        quality.vt = VT_R4;
        quality.fltVal = 0.9f;
        options->Write(1, &name, &quality);
    }
    // Asks for 24-bit BGR. SetPixelFormat may replace this with the nearest format the encoder
    // supports, and WriteSource converts the source to that format.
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

}  // namespace cp::bench
