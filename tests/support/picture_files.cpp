/*
 * Builds picture files in memory for tests and decodes them back. PNG and JPEG go through the
 * Windows Imaging Component's encoders; GIF and 24-bit BMP are written byte by byte. encode is the
 * shared path for PNG and JPEG: the pixels become BGRA rows, are wrapped in a WIC bitmap,
 * converted to the frame's pixel format, and written into a growing memory stream. jpegFile
 * splices an EXIF orientation segment in after the start marker, and gifFile packs literal-only
 * LZW codes through CodeWriter and gifImageData. decodePicture reverses any of them into plain BGR
 * rows.
 */
#include "tests/support/picture_files.h"

// windows.h first: the other Windows headers need its types.
// clang-format off
#include <windows.h>
#include <objidl.h>
#include <ole2.h>
#include <wincodec.h>
// clang-format on

#include <cstring>

#include "platform/picture/growing_stream.h"
#include "platform/picture/imaging_component.h"
#include "platform/scoped_handles.h"
#include "tests/support/byte_writing.h"

namespace cp::test {
namespace {

// The pixels as 32-bit BGRA rows, which the Imaging Component takes as they are in memory.
std::vector<BYTE> bgraRows(const Picture& picture) {
    // Each 0xAARRGGBB value is stored least significant byte first, which gives blue, green, red,
    // alpha in memory, the 32bppBGRA layout.
    std::vector<BYTE> rows(picture.argb.size() * 4);
    for (size_t i = 0; i < picture.argb.size(); ++i) {
        const std::uint32_t p = picture.argb[i];
        rows[4 * i] = static_cast<BYTE>(p);
        rows[4 * i + 1] = static_cast<BYTE>(p >> 8);
        rows[4 * i + 2] = static_cast<BYTE>(p >> 16);
        rows[4 * i + 3] = static_cast<BYTE>(p >> 24);
    }
    return rows;
}

// Encodes the picture with the container's encoder, its frame in the given pixel format (the
// encoder's nearest where it takes another); quality for JPEG, 0 to leave it the encoder's.
std::string encode(const Picture& picture, const GUID& container, WICPixelFormatGUID format,
                   float quality) {
    ImagingComponent imaging;
    IWICImagingFactory* factory = imaging.factory();
    if (!factory) return std::string();
    std::vector<BYTE> rows = bgraRows(picture);
    win::ComPtr<IWICBitmap> source;
    // A stream that grows without copying itself each time: a large picture is made in seconds.
    auto* stream = new GrowingStream();
    win::ComPtr<IStream> streamOwner;
    *streamOwner.receive() = stream;
    win::ComPtr<IWICBitmapEncoder> encoder;
    win::ComPtr<IWICBitmapFrameEncode> frame;
    win::ComPtr<IPropertyBag2> options;
    if (FAILED(factory->CreateBitmapFromMemory(
            picture.width, picture.height, GUID_WICPixelFormat32bppBGRA, 4 * picture.width,
            static_cast<UINT>(rows.size()), rows.data(), source.receive())) ||
        FAILED(factory->CreateEncoder(container, nullptr, encoder.receive())) ||
        FAILED(encoder->Initialize(stream, WICBitmapEncoderNoCache)) ||
        FAILED(encoder->CreateNewFrame(frame.receive(), options.receive()))) {
        return std::string();
    }
    // ImageQuality is a float from 0 to 1. jpegFile passes 1.0; pngFile passes 0, which leaves the
    // option unset.
    if (quality > 0) {
        PROPBAG2 name{};
        name.pstrName = const_cast<LPOLESTR>(L"ImageQuality");
        VARIANT value;
        VariantInit(&value);
        value.vt = VT_R4;
        value.fltVal = quality;
        options->Write(1, &name, &value);
    }
    // SetPixelFormat may change format to the nearest format the encoder takes, and the converter
    // below then targets that updated value.
    if (FAILED(frame->Initialize(options.get())) ||
        FAILED(frame->SetSize(picture.width, picture.height)) ||
        FAILED(frame->SetPixelFormat(&format))) {
        return std::string();
    }
    win::ComPtr<IWICFormatConverter> converter;
    if (FAILED(factory->CreateFormatConverter(converter.receive())) ||
        FAILED(converter->Initialize(source.get(), format, WICBitmapDitherTypeNone, nullptr, 0,
                                     WICBitmapPaletteTypeCustom)) ||
        FAILED(frame->WriteSource(converter.get(), nullptr)) || FAILED(frame->Commit()) ||
        FAILED(encoder->Commit())) {
        return std::string();
    }
    const ByteBlock bytes = stream->takeBytes();
    return std::string(bytes.begin(), bytes.end());
}

// An APP1 segment whose EXIF block gives the orientation, little-endian.
std::string exifSegment(int orientation) {
    const unsigned char block[] = {
        'E',
        'x',
        'i',
        'f',
        0,
        0,  // the EXIF header
        'I',
        'I',
        42,
        0,
        8,
        0,
        0,
        0,  // the TIFF header: IFD0 at 8
        1,
        0,  // one entry
        0x12,
        0x01,
        3,
        0,
        1,
        0,
        0,
        0,  // tag 274, SHORT, one value
        static_cast<unsigned char>(orientation),
        0,
        0,
        0,
        0,
        0,
        0,
        0,  // no next directory
    };
    // A JPEG segment's length counts its own two length bytes but not the FF E1 marker. The block
    // is 32 bytes, so the length is 34, written high byte first.
    const size_t length = sizeof block + 2;
    std::string segment = {'\xFF', '\xE1', static_cast<char>(length >> 8),
                           static_cast<char>(length & 0xFF)};
    return segment + std::string(reinterpret_cast<const char*>(block), sizeof block);
}

// Codes of at most 12 bits, least significant bit first, as GIF packs them.
class CodeWriter {
  public:
    // New bits go above those still pending, and whole bytes leave from the bottom. Writing 256 at
    // width 9 from empty emits 0x00 and leaves one bit pending. Fewer than 8 bits are pending
    // before each write, so a width of at most 12 keeps bits_ within 20 bits.
    void write(unsigned code, unsigned width) {
        bits_ |= static_cast<std::uint32_t>(code) << count_;
        count_ += width;
        while (count_ >= 8) {
            bytes_.push_back(static_cast<char>(bits_ & 0xFF));
            bits_ >>= 8;
            count_ -= 8;
        }
    }
    // The last partial byte goes out with its high bits zero.
    std::string finish() {
        if (count_ > 0) bytes_.push_back(static_cast<char>(bits_ & 0xFF));
        return bytes_;
    }

  private:
    std::string bytes_;
    std::uint32_t bits_ = 0;
    unsigned count_ = 0;
};

// Little-endian 16 bits, as GIF stores sizes and positions.
void appendShort(std::string& out, unsigned value) {
    out.push_back(static_cast<char>(value & 0xFF));
    out.push_back(static_cast<char>(value >> 8));
}

// One frame's compressed indices: eight-bit codes made nine bits wide, with a clear code
// before the table could grow into ten bits, so no code is ever a string of the table.
std::string gifImageData(const std::vector<std::uint8_t>& indices) {
    // With a minimum code size of 8, the clear code is 256, the end code is 257, and codes start
    // nine bits wide.
    constexpr unsigned kClear = 256;
    constexpr unsigned kEnd = 257;
    CodeWriter codes;
    codes.write(kClear, 9);
    unsigned sinceClear = 0;
    for (const std::uint8_t index : indices) {
        // After a clear, each code but the first adds one table entry starting at 258. So 250
        // codes bring the next entry to at most 507, short of 512, where a decoder would widen
        // codes to ten bits.
        if (sinceClear == 250) {
            codes.write(kClear, 9);
            sinceClear = 0;
        }
        codes.write(index, 9);
        ++sinceClear;
    }
    codes.write(kEnd, 9);
    const std::string packed = codes.finish();
    std::string data(1, 8);  // the minimum code size
    // The packed codes go out in sub-blocks of at most 255 bytes, each led by its length, and a
    // zero-length block ends them.
    for (size_t at = 0; at < packed.size(); at += 255) {
        const std::string block = packed.substr(at, 255);
        data.push_back(static_cast<char>(block.size()));
        data += block;
    }
    data.push_back(0);
    return data;
}

}  // namespace

std::string pngFile(const Picture& picture) {
    return encode(picture, GUID_ContainerFormatPng, GUID_WICPixelFormat32bppBGRA, 0);
}

std::string jpegFile(const Picture& picture, int orientation) {
    std::string file = encode(picture, GUID_ContainerFormatJpeg, GUID_WICPixelFormat24bppBGR, 1.0f);
    if (file.size() < 2 || orientation < 1 || orientation > 8) return file;
    return file.substr(0, 2) + exifSegment(orientation) + file.substr(2);
}

std::string gifFile(UINT width, UINT height, const std::vector<std::uint32_t>& colours,
                    const std::vector<GifFrame>& frames) {
    std::string file = "GIF89a";
    appendShort(file, width);
    appendShort(file, height);
    file.push_back(static_cast<char>(0xF7));  // a global table of 256 colours
    // Background colour index 0, then a zero aspect byte.
    file.push_back(0);
    file.push_back(0);
    for (unsigned i = 0; i < 256; ++i) {
        // Missing colours are filled with black, so the table always holds 256 entries.
        const std::uint32_t rgb = i < colours.size() ? colours[i] : 0;
        file.push_back(static_cast<char>(rgb >> 16));
        file.push_back(static_cast<char>(rgb >> 8));
        file.push_back(static_cast<char>(rgb));
    }
    for (const GifFrame& frame : frames) {
        file += "\x2C";  // an image descriptor: the whole screen, no table of its own
        appendShort(file, 0);
        appendShort(file, 0);
        appendShort(file, width);
        appendShort(file, height);
        // Packed byte 0: no local colour table, not interlaced.
        file.push_back(0);
        file += gifImageData(frame.indices);
    }
    // 0x3B is the GIF trailer that ends the file.
    return file + "\x3B";
}

std::vector<unsigned char> bmp24File(std::uint32_t width, std::uint32_t height,
                                     const std::vector<std::uint32_t>& rgb) {
    // Each row rounds up to a multiple of four bytes: a width of 5 gives 15 bytes of pixels and a
    // stride of 16.
    const std::uint32_t stride = (3 * width + 3) / 4 * 4;
    const std::uint32_t size = 54 + stride * height;
    std::vector<unsigned char> file;
    const auto put = [&file](std::uint32_t value, int bytes) { putLittle(file, value, bytes); };
    file.push_back('B');
    file.push_back('M');
    // File size, reserved, pixel offset 54, then the 40-byte info header: width, a positive height
    // (rows bottom first), one plane, 24 bits, and six zero fields.
    put(size, 4);
    put(0, 4);
    put(54, 4);
    put(40, 4);
    put(width, 4);
    put(height, 4);
    put(1, 2);
    put(24, 2);
    for (int i = 0; i < 6; ++i) put(0, 4);
    // row counts down from height-1 to 0, so the bottom row is written first; rgb must hold
    // width*height values.
    for (std::uint32_t row = height; row-- > 0;) {
        // Three bytes of 0xRRGGBB, least significant first, come out as blue, green, red.
        for (std::uint32_t x = 0; x < width; ++x) put(rgb[row * width + x], 3);
        for (std::uint32_t pad = 3 * width; pad < stride; ++pad) file.push_back(0);
    }
    return file;
}

std::optional<DecodedPicture> decodePicture(const std::string& file) {
    ImagingComponent imaging;
    IWICImagingFactory* factory = imaging.factory();
    win::ComPtr<IWICStream> stream;
    win::ComPtr<IWICBitmapDecoder> decoder;
    win::ComPtr<IWICBitmapFrameDecode> frame;
    win::ComPtr<IWICFormatConverter> converter;
    DecodedPicture decoded;
    // InitializeFromMemory reads file's bytes in place rather than copying them, so file must
    // outlive stream, which holds within this call.
    if (!factory || FAILED(factory->CreateStream(stream.receive())) ||
        FAILED(stream->InitializeFromMemory(reinterpret_cast<BYTE*>(const_cast<char*>(file.data())),
                                            static_cast<DWORD>(file.size()))) ||
        FAILED(factory->CreateDecoderFromStream(
            stream.get(), nullptr, WICDecodeMetadataCacheOnDemand, decoder.receive())) ||
        FAILED(decoder->GetFrame(0, frame.receive())) ||
        FAILED(frame->GetSize(&decoded.width, &decoded.height)) ||
        FAILED(factory->CreateFormatConverter(converter.receive())) ||
        FAILED(converter->Initialize(frame.get(), GUID_WICPixelFormat32bppBGRA,
                                     WICBitmapDitherTypeNone, nullptr, 0,
                                     WICBitmapPaletteTypeCustom))) {
        return std::nullopt;
    }
    // Through 32 bits, which the converter reaches from every format, the alpha then dropped.
    std::vector<unsigned char> bgra(size_t{4} * decoded.width * decoded.height);
    if (FAILED(converter->CopyPixels(nullptr, 4 * decoded.width, static_cast<UINT>(bgra.size()),
                                     bgra.data()))) {
        return std::nullopt;
    }
    // Keeps the first three of every four bytes, dropping alpha.
    for (size_t i = 0; i < bgra.size(); i += 4) {
        decoded.bgr.insert(decoded.bgr.end(), bgra.begin() + i, bgra.begin() + i + 3);
    }
    return decoded;
}

Picture halves(UINT side) {
    Picture picture{side, side, {}};
    for (UINT y = 0; y < side; ++y) {
        for (UINT x = 0; x < side; ++x) {
            // For an odd side the middle column is blue: a side of 5 gives two red columns and
            // three blue.
            picture.argb.push_back(x < side / 2 ? 0xFFFF0000 : 0xFF0000FF);
        }
    }
    return picture;
}

Picture shaded(UINT side) {
    Picture picture{side, side, {}};
    for (UINT y = 0; y < side; ++y) {
        for (UINT x = 0; x < side; ++x) {
            // Red grows with x and green with y, from 0 to just under 255: a side of 256 with x at
            // 255 gives 254.
            picture.argb.push_back(0xFF000000u | (x * 255 / side) << 16 | (y * 255 / side) << 8);
        }
    }
    return picture;
}

std::string stagedBmpOf(const Picture& picture) {
    std::vector<std::uint32_t> rgb;
    // Masks off alpha, leaving 0xRRGGBB.
    for (const std::uint32_t argb : picture.argb) rgb.push_back(argb & 0xFFFFFF);
    const std::vector<unsigned char> bmp = bmp24File(picture.width, picture.height, rgb);
    return std::string(bmp.begin(), bmp.end());
}

std::optional<std::string> fromBase64(const std::string& text) {
    static const std::string digits =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    // Only whole groups of four are accepted; empty text gives an empty string.
    if (text.size() % 4 != 0) return std::nullopt;
    std::string bytes;
    for (size_t at = 0; at < text.size(); at += 4) {
        std::uint32_t group = 0;
        int padding = 0;
        for (size_t i = 0; i < 4; ++i) {
            const char c = text[at + i];
            const size_t value = digits.find(c);
            // '=' is accepted only in the last group's third or fourth place, each shifting in six
            // zero bits. A digit after it fails, and so does '=' anywhere else, since '=' is not
            // among the digits.
            if (c == '=' && at + 4 == text.size() && i >= 2) {
                ++padding;
                group <<= 6;
            } else if (value == std::string::npos || padding > 0) {
                return std::nullopt;
            } else {
                group = group << 6 | static_cast<std::uint32_t>(value);
            }
        }
        // Each '=' drops one output byte: "TQ==" gives the values 19 and 16, the group 0x4D0000,
        // and the single byte 0x4D.
        for (int i = 0; i < 3 - padding; ++i)
            bytes.push_back(static_cast<char>(group >> (16 - 8 * i)));
    }
    return bytes;
}

bool writeFile(const std::wstring& path, const std::string& bytes) {
    // CREATE_ALWAYS truncates any old file; with empty bytes the file is left empty and WriteFile
    // is not called.
    const win::File file(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                     FILE_ATTRIBUTE_NORMAL, nullptr));
    DWORD written = 0;
    // A short write counts as failure.
    return file &&
           (bytes.empty() || (WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()),
                                        &written, nullptr) &&
                              written == bytes.size()));
}

}  // namespace cp::test
