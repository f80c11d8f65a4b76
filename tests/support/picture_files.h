// Picture files as other programs save them, for the tests and the benchmark: PNG and JPEG
// made with the Imaging Component's encoders, and GIF written here, frame by frame.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace cp::test {

// Pixels as 0xAARRGGBB, top row first.
struct Picture {
    UINT width = 0;
    UINT height = 0;
    std::vector<std::uint32_t> argb;
};

// side x side pixels, red on the left and blue on the right: a picture whose every pixel a test
// can check, at whatever size a rule asks for.
Picture halves(UINT side);
// side x side pixels shaded from corner to corner, as a photo has no two rows alike.
Picture shaded(UINT side);

// The picture as a PNG file, alpha kept; empty when the encoder failed.
std::string pngFile(const Picture& picture);

// The picture (its alpha ignored) as a JPEG file at the best quality; with an orientation of 1
// to 8, an EXIF block that gives it comes right after the start-of-image marker. Empty when the
// encoder failed.
std::string jpegFile(const Picture& picture, int orientation = 0);

// A GIF of one or more frames, each as wide and high as the picture, every pixel an index into
// the colour table (0xRRGGBB, at most 256 colours).
struct GifFrame {
    std::vector<std::uint8_t> indices;
};
std::string gifFile(UINT width, UINT height, const std::vector<std::uint32_t>& colours,
                    const std::vector<GifFrame>& frames);

// A 24-bit BMP file laid out as the staging file holds a picture taken from a file: the 54
// bytes of the two headers, then the rows bottom first, three bytes a pixel (blue, green,
// red), each row padded with zeros to a multiple of four. Pixels as 0xRRGGBB, top row first.
std::vector<unsigned char> bmp24File(std::uint32_t width, std::uint32_t height,
                                     const std::vector<std::uint32_t>& rgb);

// The picture as the staging file holds it once the tool has taken it from a file without
// transparency: bmp24File of its colours, alpha left out.
std::string stagedBmpOf(const Picture& picture);

// A picture file's first frame as the Imaging Component decodes it: 24-bit rows of blue, green
// and red, top row first, three bytes a pixel and no padding. Nothing when it decodes none.
struct DecodedPicture {
    UINT width = 0;
    UINT height = 0;
    std::vector<unsigned char> bgr;
};
std::optional<DecodedPicture> decodePicture(const std::string& file);

// RFC 4648's base64 read back; nothing for text that is not base64.
std::optional<std::string> fromBase64(const std::string& text);

// The file written whole; false when it could not be.
bool writeFile(const std::wstring& path, const std::string& bytes);

}  // namespace cp::test
