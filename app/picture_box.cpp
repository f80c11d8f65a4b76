#include "app/picture_box.h"

#include <cstdint>
#include <cstring>
#include <optional>
#include <utility>

#include "app/window_object.h"
#include "core/bmp_file.h"
#include "platform/bmp_layout.h"
#include "platform/scoped_handles.h"

namespace cp {
namespace {

// The info header and colour table, copied out of the byte block so that GDI reads them
// properly aligned.
using DibInfo = bmp::InfoWithColours;

// A drawable view of BMP file bytes: the info (copied) and the pixel rows (in place).
struct DibView {
    DibInfo info;
    const unsigned char* rows = nullptr;
};

// False for anything that is not a BMP of the layout the tool stages (core/bmp_file.h), which
// GDI draws as it is.
bool viewDib(const ByteBlock& bytes, DibView& view) {
    const std::optional<BmpView> bmp = viewBmp(ByteReader(bytes));
    if (!bmp) return false;
    BITMAPINFOHEADER& header = view.info.header;
    header = BITMAPINFOHEADER{};
    header.biSize = sizeof header;
    header.biWidth = static_cast<LONG>(bmp->width);
    const auto height = static_cast<LONG>(bmp->height);
    header.biHeight = bmp->topRowFirst ? -height : height;
    header.biPlanes = 1;
    header.biBitCount = static_cast<WORD>(bmp->bitsPerPixel);
    header.biCompression = BI_RGB;
    header.biClrUsed = bmp->colourCount;
    std::memcpy(view.info.colours, bmp->colours.data(), bmp->colours.size());
    view.rows = bmp->rows.data();
    return true;
}

}  // namespace

bool PictureBox::registerClass(HINSTANCE instance) {
    WNDCLASSEXW cls{};
    cls.cbSize = sizeof(cls);
    cls.lpfnWndProc = windowProc;
    cls.hInstance = instance;
    cls.hCursor = LoadCursor(nullptr, IDC_ARROW);
    cls.lpszClassName = kPictureBoxClass;
    return registerWindowClass(cls);
}

void PictureBox::setPicture(SharedBytes bytes) {
    bytes_ = std::move(bytes);
    if (window_) InvalidateRect(window_, nullptr, FALSE);
}

LRESULT CALLBACK PictureBox::windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* box = windowObject(window, message, lParam, &PictureBox::window_);
    switch (message) {
        case WM_PAINT:
            if (box) {
                box->paint();
                return 0;
            }
            break;
        case WM_ERASEBKGND:
            return 1;  // paint() fills the whole client area
        case WM_NCDESTROY:
            if (box) box->window_ = nullptr;
            SetWindowLongPtrW(window, GWLP_USERDATA, 0);
            break;
        default:
            break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// The picture is stretched to exactly the client size, its proportions not kept; halftone
// scaling keeps a squeezed screenshot legible.
void PictureBox::paint() const {
    win::PaintDc paint(window_);
    RECT area;
    GetClientRect(window_, &area);
    FillRect(paint.get(), &area, GetSysColorBrush(COLOR_BTNFACE));
    DibView view;
    if (!bytes_ || !viewDib(*bytes_, view)) return;
    const BITMAPINFOHEADER& header = view.info.header;
    SetStretchBltMode(paint.get(), HALFTONE);
    SetBrushOrgEx(paint.get(), 0, 0, nullptr);
    StretchDIBits(paint.get(), 0, 0, area.right, area.bottom, 0, 0, header.biWidth,
                  header.biHeight < 0 ? -header.biHeight : header.biHeight, view.rows,
                  reinterpret_cast<const BITMAPINFO*>(&view.info), DIB_RGB_COLORS, SRCCOPY);
}

}  // namespace cp
