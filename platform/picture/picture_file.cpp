/*
 * Reads a picture file in chunks, decodes it with the Windows Imaging Component and lays the
 * result out as a complete 24-bit bottom-up BMP, turned by the JPEG orientation and flattened over
 * white. pictureFromFile opens the file if it is not yet open, reads it while the WorkWatch may
 * stop it, lets the handle go, then hands the bytes to decode; pictureFromBytes goes straight to
 * decode. Progress runs in thousandths, the first hundred for reading and the rest for decoding
 * bands. judgeFirstBytes decides from a file's first bytes alone whether it looks like a picture
 * of an acceptable size.
 */
#include "platform/picture/picture_file.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <optional>
#include <vector>

#include "core/picture/jpeg_facts.h"
#include "core/picture/picture_header.h"
#include "core/picture/picture_turn.h"
#include "platform/picture/bmp_layout.h"
#include "platform/scoped_handles.h"

namespace cp {
namespace {

using Problem = PictureFileProblem;

// Progress in thousandths: reading the file is the first tenth of the work, decoding the rest.
constexpr std::uint64_t kWhole = 1000;
// With these shares a file half read reports 50 of 1000, and decoding from row 540 of 1080 reports
// 100 + 900 * 540 / 1080 = 550.
constexpr std::uint64_t kReadShare = 100;

// A file is read this much at a time, so that one on a slow disk or a network path can be let
// go between two reads.
constexpr std::size_t kReadBytes = std::size_t{4} << 20;

struct FileBytes {
    ByteBlock bytes;
    Problem problem = Problem::none;
};

// The file opened for reading, or why it cannot be. Others may go on reading it, and with
// forDelete its program may delete it; one that writes it holds it shut to the tool.
PictureFileToTake openPictureFile(std::wstring path, bool forDelete) {
    PictureFileToTake file{std::move(path), win::File(), Problem::none};
    const DWORD attributes = GetFileAttributesW(file.path.c_str());
    // The attributes are asked first so that a directory is told apart from a path that cannot be
    // opened.
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        file.problem = Problem::unreadable;
    } else if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
        file.problem = Problem::notAFile;
    } else {
        // FILE_SHARE_WRITE is left out, so the open fails while another program holds the file for
        // writing.
        const DWORD sharing = FILE_SHARE_READ | (forDelete ? FILE_SHARE_DELETE : 0);
        file.opened.reset(CreateFileW(file.path.c_str(), GENERIC_READ, sharing, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!file.opened) file.problem = Problem::unreadable;
    }
    return file;
}

FileBytes readPictureFile(PictureFileToTake& file, WorkWatch& watch, bool& stopped) {
    // Asked before anything else, so a stop already requested opens no file.
    if (!watch.goOn(0, kWhole)) {
        stopped = true;
        return {};
    }
    // A file given only by path, as the path overload of pictureFromFile makes it, is opened here
    // without delete sharing; one opened by openPictureFileNow is used as it is.
    if (!file.opened && file.problem == Problem::none) {
        file = openPictureFile(std::move(file.path), false);
    }
    if (file.problem != Problem::none) return {{}, file.problem};
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file.opened.get(), &size)) return {{}, Problem::unreadable};
    // An empty file is no picture, rather than an unreadable one.
    if (size.QuadPart == 0) return {{}, Problem::notAPicture};
    // The size limit is checked before resize, so no block is asked for a file the tool would
    // refuse anyway.
    if (static_cast<std::uint64_t>(size.QuadPart) > kLargestPictureFile) {
        return {{}, Problem::tooManyBytes};
    }
    FileBytes read;
    read.bytes.resize(static_cast<std::size_t>(size.QuadPart));
    std::size_t done = 0;
    while (done < read.bytes.size()) {
        // Progress by bytes read: in a 10 MiB file, after the first 4 MiB chunk, 100 * 4 / 10 = 40
        // thousandths.
        if (!watch.goOn(kReadShare * done / read.bytes.size(), kWhole)) {
            stopped = true;
            return {};
        }
        // Never more than kReadBytes, so the count always fits the DWORD that ReadFile takes.
        const auto chunk = static_cast<DWORD>(std::min(read.bytes.size() - done, kReadBytes));
        DWORD got = 0;
        // A read that brings nothing before the end, such as when the file shrank after its size
        // was taken, ends the loop as unreadable instead of repeating forever.
        if (!ReadFile(file.opened.get(), read.bytes.data() + done, chunk, &got, nullptr) ||
            got == 0) {
            return {{}, Problem::unreadable};
        }
        done += got;
    }
    file.opened.reset();  // let go as soon as it is read
    return read;
}

// A colour over white by its coverage: (c * a + 255 * (255 - a)) / 255, rounded.
unsigned char overWhite(unsigned char colour, unsigned char alpha) {
    // At most 255, so the cast never cuts: colour 0 at alpha 128 gives (0 + 255 * 127 + 127) / 255
    // = 127, and any colour at alpha 255 gives itself.
    return static_cast<unsigned char>((colour * alpha + 255 * (255 - alpha) + 127) / 255);
}

// Lays decoded rows (32 bits, blue, green, red, alpha) into the file's rows where the
// orientation shows them.
class RowLayer {
  public:
    // shown_ is the size after the orientation turns the stored picture, and stride_ the padded
    // length of one 24-bit row of that shown width.
    RowLayer(ByteBlock& file, int orientation, PixelSize stored)
        : file_(file),
          orientation_(orientation),
          stored_(stored),
          shown_(shownSize(orientation, stored)),
          stride_(bmp::rowStride(24, shown_.width)) {}

    void layRow(const unsigned char* pixels, std::uint32_t y) {
        // Each stored row runs in one straight line through the shown picture.
        const std::ptrdiff_t start = offsetOf(shownPlace(orientation_, stored_, 0, y));
        // The byte distance to the next stored pixel, negative or a whole stride when the
        // orientation turns rows into columns; a picture one pixel wide has no second place, so 0.
        const std::ptrdiff_t step =
            stored_.width > 1 ? offsetOf(shownPlace(orientation_, stored_, 1, y)) - start : 0;
        unsigned char* to = file_.data() + start;
        for (std::uint32_t x = 0; x < stored_.width; ++x, pixels += 4, to += step) {
            const unsigned char alpha = pixels[3];
            // Opaque pixels are copied as they are, which is what overWhite(c, 255) would give
            // anyway.
            if (alpha == 255) {
                // Blue, green, red is the order of both the decoded pixel and a 24-bit BMP pixel,
                // so the bytes keep their order.
                to[0] = pixels[0];
                to[1] = pixels[1];
                to[2] = pixels[2];
            } else {
                to[0] = overWhite(pixels[0], alpha);
                to[1] = overWhite(pixels[1], alpha);
                to[2] = overWhite(pixels[2], alpha);
            }
        }
    }

  private:
    std::ptrdiff_t offsetOf(PixelPlace place) const {
        const std::uint64_t row = shown_.height - 1 - place.y;  // the file's rows go up
        // A 24-bit file has no colour table, so rows start right after the headers; in a picture
        // shown 3 rows high, shown row 0 is file row 2.
        return static_cast<std::ptrdiff_t>(bmp::kHeadersSize + row * stride_ + 3 * place.x);
    }

    ByteBlock& file_;
    const int orientation_;
    const PixelSize stored_;
    const PixelSize shown_;
    const std::uint64_t stride_;
};

PictureFromFile decode(IWICImagingFactory* factory, const ByteBlock& bytes, WorkWatch& watch) {
    // Some decoders make room for the whole picture as they open the file: a picture too large
    // is refused from the header alone, before any decoder sees it.
    const PictureClaims claims = readPictureClaims(bytes.data(), bytes.size());
    if (claims.size && !fitsTheTool(claims.size->width, claims.size->height)) {
        return {{}, Problem::tooLarge};
    }
    // InitializeFromMemory takes a DWORD length, so larger byte blocks cannot be decoded this way.
    if (!factory || bytes.size() > MAXDWORD) return {{}, Problem::notAPicture};
    const JpegFacts& jpeg = claims.jpeg;
    // A JPEG the header reader finds incomplete is refused before any decoder is made.
    if (jpeg.isJpeg && !jpeg.whole) return {{}, Problem::damaged};

    win::ComPtr<IWICStream> stream;
    // The stream reads bytes in place, so they must stay unchanged until decode returns.
    if (FAILED(factory->CreateStream(stream.receive())) ||
        FAILED(stream->InitializeFromMemory(const_cast<BYTE*>(bytes.data()),
                                            static_cast<DWORD>(bytes.size())))) {
        return {{}, Problem::noMemory};
    }
    win::ComPtr<IWICBitmapDecoder> decoder;
    const HRESULT found = factory->CreateDecoderFromStream(
        stream.get(), nullptr, WICDecodeMetadataCacheOnDemand, decoder.receive());
    // No decoder recognises the bytes, which is reported apart from a recognised but broken file.
    if (found == WINCODEC_ERR_COMPONENTNOTFOUND) return {{}, Problem::notAPicture};
    if (FAILED(found)) return {{}, found == E_OUTOFMEMORY ? Problem::noMemory : Problem::damaged};
    win::ComPtr<IWICBitmapFrameDecode> frame;
    UINT width = 0;
    UINT height = 0;
    // Only the first frame is taken; a frame of zero width or height counts as damaged.
    if (FAILED(decoder->GetFrame(0, frame.receive())) || FAILED(frame->GetSize(&width, &height)) ||
        width == 0 || height == 0) {
        return {{}, Problem::damaged};
    }
    // Checked again on the decoder's own size, for formats whose header gave readPictureClaims no
    // size.
    if (!fitsTheTool(width, height)) return {{}, Problem::tooLarge};

    win::ComPtr<IWICFormatConverter> converter;
    // Every source format is converted to 32-bit blue, green, red, alpha, the one layout RowLayer
    // reads.
    if (FAILED(factory->CreateFormatConverter(converter.receive())) ||
        FAILED(converter->Initialize(frame.get(), GUID_WICPixelFormat32bppBGRA,
                                     WICBitmapDitherTypeNone, nullptr, 0,
                                     WICBitmapPaletteTypeCustom))) {
        return {{}, Problem::damaged};
    }
    const PixelSize stored = {width, height};
    const PixelSize shown = shownSize(jpeg.orientation, stored);
    PictureFromFile taken;
    taken.fromJpeg = jpeg.isJpeg;
    taken.bmp = bmp::emptyFileAt24Bits(shown.width, shown.height);  // the rows' padding is zero
    if (taken.bmp.empty()) return {{}, Problem::noMemory};
    RowLayer layer(taken.bmp, jpeg.orientation, stored);
    const std::uint64_t rowBytes = 4 * std::uint64_t{width};
    // Only bandRows rows are decoded at a time, so the working buffer beside the file stays
    // bounded whatever the height.
    const std::uint32_t bandRows = rowsPerBand(rowBytes, height);
    std::vector<unsigned char> band(static_cast<std::size_t>(rowBytes * bandRows));
    for (std::uint32_t top = 0; top < height; top += bandRows) {
        // A stop returns no bytes and no problem, with the stopped flag set.
        if (!watch.goOn(kReadShare + (kWhole - kReadShare) * top / height, kWhole)) {
            return {{}, Problem::none, true};
        }
        // The last band may be shorter: a height of 1000 in bands of 300 gives 300, 300, 300 and
        // 100 rows.
        const std::uint32_t rows = std::min(bandRows, height - top);
        const WICRect area = {0, static_cast<INT>(top), static_cast<INT>(width),
                              static_cast<INT>(rows)};
        const HRESULT copied = converter->CopyPixels(
            &area, static_cast<UINT>(rowBytes), static_cast<UINT>(rowBytes * rows), band.data());
        if (FAILED(copied)) {
            return {{}, copied == E_OUTOFMEMORY ? Problem::noMemory : Problem::damaged};
        }
        for (std::uint32_t row = 0; row < rows; ++row) {
            layer.layRow(band.data() + row * rowBytes, top + row);
        }
    }
    return taken;
}

}  // namespace

// Allows delete sharing, so the file's program may still delete it while the tool holds it open.
PictureFileToTake openPictureFileNow(std::wstring path) {
    return openPictureFile(std::move(path), true);
}

PictureFromFile pictureFromFile(ImagingComponent& imaging, PictureFileToTake& file,
                                WorkWatch& watch) {
    // A failed allocation anywhere in reading or decoding, such as the file's block or the band
    // buffer, becomes noMemory.
    try {
        bool stopped = false;
        const FileBytes read = readPictureFile(file, watch, stopped);
        // A stop is reported before any problem, carrying neither bytes nor problem.
        if (stopped) return {{}, Problem::none, true};
        if (read.problem != Problem::none) return {{}, read.problem};
        return decode(imaging.factory(), read.bytes, watch);
    } catch (const std::bad_alloc&) {
        return {{}, Problem::noMemory};
    }
}

PictureFromFile pictureFromFile(ImagingComponent& imaging, const std::wstring& path,
                                WorkWatch& watch) {
    // The handle starts closed, so readPictureFile opens the path itself, without delete sharing.
    PictureFileToTake file{path, win::File(), Problem::none};
    return pictureFromFile(imaging, file, watch);
}

PictureFromFile pictureFromBytes(ImagingComponent& imaging, const ByteBlock& bytes,
                                 WorkWatch& watch) {
    try {
        if (bytes.empty()) return {{}, Problem::notAPicture};
        return decode(imaging.factory(), bytes, watch);
    } catch (const std::bad_alloc&) {
        return {{}, Problem::noMemory};
    }
}

namespace {

// Whether one of the system's decoders knows the signature the stream starts with.
bool aDecoderKnows(IWICImagingFactory& factory, IStream& first) {
    win::ComPtr<IEnumUnknown> decoders;
    if (FAILED(factory.CreateComponentEnumerator(WICDecoder, WICComponentEnumerateDefault,
                                                 decoders.receive()))) {
        return false;
    }
    win::ComPtr<IUnknown> component;
    // Stops at the first decoder whose pattern matches; an enumerator that cannot be had means no
    // decoder knows the bytes.
    while (decoders->Next(1, component.receive(), nullptr) == S_OK) {
        win::ComPtr<IWICBitmapDecoderInfo> decoder;
        BOOL matches = FALSE;
        if (SUCCEEDED(component->QueryInterface(IID_IWICBitmapDecoderInfo,
                                                reinterpret_cast<void**>(decoder.receive()))) &&
            SUCCEEDED(decoder->MatchesPattern(&first, &matches)) && matches) {
            return true;
        }
    }
    return false;
}

}  // namespace

// The header first, which most pictures have; a format the tool does not read (HEIF, say) is
// known by its decoder's signature.
PictureFileProblem judgeFirstBytes(ImagingComponent& imaging, const ByteBlock& first) {
    // No bytes at all are no picture, before any header is read.
    if (first.empty()) return Problem::notAPicture;
    const PictureClaims claims = readPictureClaims(first.data(), first.size());
    // A header that states a size settles the question without the imaging component being loaded.
    if (claims.size) {
        return fitsTheTool(claims.size->width, claims.size->height) ? Problem::none
                                                                    : Problem::tooLarge;
    }
    IWICImagingFactory* factory = imaging.factory();
    win::ComPtr<IWICStream> stream;
    // Without a factory, or with a stream that cannot be made over the bytes, the bytes count as
    // no picture.
    if (!factory || first.size() > MAXDWORD || FAILED(factory->CreateStream(stream.receive())) ||
        FAILED(stream->InitializeFromMemory(const_cast<BYTE*>(first.data()),
                                            static_cast<DWORD>(first.size())))) {
        return Problem::notAPicture;
    }
    return aDecoderKnows(*factory, *stream.get()) ? Problem::none : Problem::notAPicture;
}

}  // namespace cp
