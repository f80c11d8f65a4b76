/*
 * Makes GDI bitmaps for tests and reads them back as 32-bit DIB blocks. dibHeader builds every
 * header here. paintPixels pushes a top-first 0xRRGGBB buffer into a bitmap through SetDIBits, and
 * both device-bitmap makers call it after creating the bitmap. makeDibSection instead hands back
 * the section's own bytes, and dibOf reads any bitmap out through GetDIBits.
 */
#include "tests/support/test_bitmaps.h"

#include <cstring>

namespace cp::test {

namespace {

// The negative height lays rows top first, matching the order of Pixels.
BITMAPINFO topDownRgb32(int width, int height) {
    BITMAPINFO info{};
    info.bmiHeader = dibHeader(width, -height, 32);
    return info;
}

}  // namespace

BITMAPINFOHEADER dibHeader(int width, int height, int bitsPerPixel) {
    BITMAPINFOHEADER header{};
    header.biSize = sizeof header;
    header.biWidth = width;
    header.biHeight = height;
    header.biPlanes = 1;
    header.biBitCount = static_cast<WORD>(bitsPerPixel);
    header.biCompression = BI_RGB;
    return header;
}

// 0xRRGGBB is the layout of a 32-bit BI_RGB pixel read as a little-endian number.
void paintPixels(HBITMAP bitmap, int width, int height, const Pixels& pixels) {
    const BITMAPINFO info = topDownRgb32(width, height);
    // SetDIBits takes a device context to map the 32-bit colours onto the bitmap's own depth.
    const win::WindowDc screen(nullptr);
    SetDIBits(screen.get(), bitmap, 0, static_cast<UINT>(height), pixels.data(), &info,
              DIB_RGB_COLORS);
}

Pixels filledPixels(int width, int height, std::uint32_t rgb) {
    // Pixels hold one entry per pixel, so 3 x 2 gives six copies of rgb; paintPixels reads width x
    // height entries.
    return Pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), rgb);
}

win::GdiObject makeScreenBitmap(int width, int height, const Pixels& pixels) {
    const win::WindowDc screen(nullptr);
    // A bitmap compatible with the screen's context takes the display's depth.
    win::GdiObject bitmap(CreateCompatibleBitmap(screen.get(), width, height));
    if (bitmap) paintPixels(static_cast<HBITMAP>(bitmap.get()), width, height, pixels);
    return bitmap;
}

win::GdiObject makeDeviceBitmap(int width, int height, int bitsPerPixel, const Pixels& pixels) {
    // Made with no bits; a failed bitmap is returned empty and never painted.
    win::GdiObject bitmap(CreateBitmap(width, height, 1, static_cast<UINT>(bitsPerPixel), nullptr));
    if (bitmap) paintPixels(static_cast<HBITMAP>(bitmap.get()), width, height, pixels);
    return bitmap;
}

win::GdiObject makeDibSection(int width, int height, int bitsPerPixel,
                              const std::vector<std::uint32_t>& colourTable, void** bits) {
    // The header followed by 256 RGBQUADs is the layout BITMAPINFO takes with a full colour table.
    struct {
        BITMAPINFOHEADER header;
        RGBQUAD colours[256];
    } info{};
    info.header = dibHeader(width, height, bitsPerPixel);
    info.header.biClrUsed = static_cast<DWORD>(colourTable.size());
    for (std::size_t i = 0; i < colourTable.size() && i < 256; ++i) {
        const std::uint32_t rgb = colourTable[i];
        // RGBQUAD runs blue, green, red: 0x112233 gives blue 0x33, green 0x22, red 0x11.
        info.colours[i] = RGBQUAD{static_cast<BYTE>(rgb), static_cast<BYTE>(rgb >> 8),
                                  static_cast<BYTE>(rgb >> 16), 0};
    }
    return win::GdiObject(CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&info),
                                           DIB_RGB_COLORS, bits, nullptr, 0));
}

std::string dibOf(HBITMAP bitmap) {
    BITMAP shape{};
    if (!GetObjectW(bitmap, sizeof shape, &shape)) return std::string();
    // A positive height asks for rows bottom first, as CF_DIB lays them.
    const BITMAPINFOHEADER header = dibHeader(shape.bmWidth, shape.bmHeight, 32);
    std::string block(reinterpret_cast<const char*>(&header), sizeof header);
    // At 32 bits rows need no padding: a 3 x 2 bitmap takes 40 + 24 = 64 bytes.
    block.resize(sizeof header + std::size_t{4} * shape.bmWidth * shape.bmHeight);
    const win::WindowDc screen(nullptr);
    BITMAPINFO info{};
    info.bmiHeader = header;
    // GetDIBits returns the rows copied; fewer than the height gives the empty text.
    if (GetDIBits(screen.get(), bitmap, 0, static_cast<UINT>(shape.bmHeight), &block[sizeof header],
                  &info, DIB_RGB_COLORS) != shape.bmHeight) {
        return std::string();
    }
    return block;
}

}  // namespace cp::test
