/*
 * Builds the pictures the end-to-end tests put on the clipboard and the exact BMP bytes the tool
 * is expected to stage for each, then drives a paste and collects the staged file. The bitmaps are
 * device-dependent GDI objects held by GdiObject. bmpFileFor reads a bitmap back with GetDIBits
 * and writes the file and info headers by hand, so the expected file depends only on the rows GDI
 * gives. pasteFromClipboard deletes the old staging file before pressing the paste button, and
 * stagedByThePaste then waits for a readable file and for the picture work to end, so a test must
 * put its bitmap on the clipboard before calling either.
 */
#include "test_pictures.h"

#include <utility>
#include <vector>

#include "tests/support/test_bitmaps.h"
#include "waiting.h"

namespace cp::e2e {
namespace {

void appendLittleEndian(std::string& out, unsigned long value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// BMP rows are padded to whole 4-byte words: width 3 at 24 bits is 72 bits, (72 + 31) / 32 = 3
// words, 12 bytes.
unsigned long rowBytes(int width, int bits) {
    return ((static_cast<unsigned long>(bits) * width + 31) / 32) * 4;
}

// Builds the value from the highest byte down, so the bytes 0x34 0x12 read with a count of 2 give
// 0x1234; the caller keeps at + count within the string.
unsigned long readLittleEndian(const std::string& bytes, size_t at, int count) {
    unsigned long value = 0;
    for (int i = count - 1; i >= 0; --i) {
        value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    }
    return value;
}

}  // namespace

int screenDepth() {
    win::WindowDc screen(nullptr);
    return GetDeviceCaps(screen.get(), BITSPIXEL);
}

win::GdiObject patternBitmap(int width, int height, int bits) {
    // CreateBitmap wants rows padded only to 16-bit words, unlike DIB rows: width 3 at 24 bits is
    // 9 bytes, padded to 10. The byte i * 37 + y * 11, cut to 8 bits, changes along each row and
    // from row to row.
    const size_t stride = ((static_cast<size_t>(width) * bits + 15) / 16) * 2;  // whole words
    std::vector<unsigned char> rows(stride * height);
    for (size_t y = 0; y < static_cast<size_t>(height); ++y) {
        for (size_t i = 0; i < stride; ++i) {
            rows[y * stride + i] = static_cast<unsigned char>(i * 37 + y * 11);
        }
    }
    return win::GdiObject(CreateBitmap(width, height, 1, bits, rows.data()));
}

win::GdiObject monochromeBitmap(int width, int height) {
    const int stride = ((width + 15) / 16) * 2;  // rows of whole 16-bit words
    std::vector<unsigned char> rows(static_cast<size_t>(stride) * height);
    // Each byte is 0xA5 xor a multiple of 29 cut to 8 bits, so neighbouring bytes, and therefore
    // rows, differ.
    for (size_t i = 0; i < rows.size(); ++i) rows[i] = static_cast<unsigned char>(0xA5 ^ (i * 29));
    return win::GdiObject(CreateBitmap(width, height, 1, 1, rows.data()));
}

win::GdiObject screenshotBitmap(const RECT& area) {
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    win::WindowDc screen(nullptr);
    win::GdiObject bitmap(CreateCompatibleBitmap(screen.get(), width, height));
    win::MemoryDc memory(CreateCompatibleDC(screen.get()));
    // On any failed creation an empty object comes back, which the callers see as no picture; the
    // bitmap is selected into the memory DC only for the copy from the screen.
    if (!bitmap || !memory) return win::GdiObject();
    win::SelectedObject selected(memory.get(), bitmap.get());
    BitBlt(memory.get(), 0, 0, width, height, screen.get(), area.left, area.top, SRCCOPY);
    return bitmap;
}

std::string bmpFileFor(HBITMAP bitmap) {
    BITMAP shape{};
    if (!GetObjectA(bitmap, sizeof shape, &shape)) return std::string();
    const int width = shape.bmWidth;
    const int height = shape.bmHeight;
    const int bits = shape.bmBitsPixel;
    // Only a 1-bit bitmap gets a colour table, of two entries; every other depth is written
    // without one.
    const unsigned long colours = bits == 1 ? 2 : 0;  // the tests use 1, 24 and 32 bits
    const unsigned long stride = rowBytes(width, bits);

    struct {
        BITMAPINFOHEADER header;
        RGBQUAD colours[2];
    } layout{};
    // The struct leaves room for two RGBQUAD entries after the header because GetDIBits writes the
    // colour table there at 1 bit.
    layout.header = test::dibHeader(width, height, bits);
    std::string rows(stride * height, '\0');
    win::WindowDc screen(nullptr);
    // A line count other than the full height means the read failed or came short, and an empty
    // string is returned instead of a partial file.
    if (GetDIBits(screen.get(), bitmap, 0, height, &rows[0], reinterpret_cast<BITMAPINFO*>(&layout),
                  DIB_RGB_COLORS) != height) {
        return std::string();
    }

    std::string file = "BM";
    // File size is 54 header bytes, 4 per colour table entry and the pixel rows: a 2 by 2
    // monochrome bitmap has 4-byte rows, so 54 + 8 + 8 = 70 bytes, and its pixels start at offset
    // 62.
    appendLittleEndian(file, 54 + 4 * colours + rows.size(), 4);
    appendLittleEndian(file, 0, 4);
    appendLittleEndian(file, 54 + 4 * colours, 4);
    // 40 is the size of BITMAPINFOHEADER, which begins at offset 14 after the 14-byte file header.
    appendLittleEndian(file, 40, 4);
    appendLittleEndian(file, static_cast<unsigned long>(width), 4);
    appendLittleEndian(file, static_cast<unsigned long>(height), 4);
    appendLittleEndian(file, 1, 2);
    appendLittleEndian(file, static_cast<unsigned long>(bits), 2);
    // Six 4-byte fields of the info header, all zero.
    appendLittleEndian(file, 0, 24);  // BI_RGB, no image size, resolutions or colour counts
    if (colours == 2) {
        appendLittleEndian(file, 0x00000000, 4);  // black
        appendLittleEndian(file, 0x00FFFFFF, 4);  // white
    }
    return file + rows;
}

std::string withoutAlpha(std::string bmpFile) {
    // Offset 28 holds the bit count and offset 10 the start of the pixels; starting three bytes in
    // and stepping by 4 reaches the fourth byte of every pixel, as 32-bit rows carry no padding.
    if (bmpFile.size() < 54 || readLittleEndian(bmpFile, 28, 2) != 32) return bmpFile;
    for (size_t at = readLittleEndian(bmpFile, 10, 4) + 3; at < bmpFile.size(); at += 4) {
        bmpFile[at] = 0;
    }
    return bmpFile;
}

std::optional<std::string> pasteFromClipboard(const ToolSession& tool) {
    // So that a file from an earlier paste is not taken for this one.
    DeleteFileA(tool.folder().stagingFile().c_str());
    tool.push(ControlId::按钮3);
    return stagedByThePaste(tool);
}

std::optional<std::string> stagedByThePaste(const ToolSession& tool) {
    // The tool keeps the file open without sharing while it writes: once it can be read, it
    // is complete.
    std::optional<std::string> staged;
    // staged is reassigned on every poll, so after success it holds the read that found the file
    // readable; either timeout yields no value.
    if (!eventually(
            [&] { return (staged = readWholeFile(tool.folder().stagingFile())).has_value(); }) ||
        !tool.pictureWorkEnded()) {
        return std::nullopt;
    }
    return staged;
}

bool pastePicture(const ToolSession& tool, win::GdiObject bitmap) {
    // An empty staged file counts as a failed paste, the same as none at all.
    if (!putBitmapOnClipboard(std::move(bitmap))) return false;
    const std::optional<std::string> staged = pasteFromClipboard(tool);
    return staged && !staged->empty();
}

}  // namespace cp::e2e
