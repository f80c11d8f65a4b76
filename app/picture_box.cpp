#include "app/picture_box.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <utility>

#include "app/window_object.h"
#include "core/picture/bmp_file.h"
#include "core/text/literals.h"
#include "platform/picture/bmp_layout.h"
#include "platform/scoped_handles.h"
#include "platform/text_conversion.h"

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

// False for anything that is not a BMP of the layout the tool stages (core/picture/bmp_file.h), which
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

void PictureBox::setPicture(SharedBytes bytes, SharedBytes preview) {
    bytes_ = std::move(bytes);
    preview_ = std::move(preview);
    if (window_) InvalidateRect(window_, nullptr, FALSE);
}

void PictureBox::showWork(std::optional<int> percent, bool drawn) {
    drawn = drawn && percent.has_value();
    if (percent == workPercent_ && drawn == workDrawn_) return;
    // Only the bar is painted again while it goes on, not the picture behind it.
    const bool onlyTheBar = drawn && workDrawn_;
    workPercent_ = percent;
    workDrawn_ = drawn;
    if (!window_) return;
    std::wstring text;
    if (percent) {
        // Digits by hand: the runtime's number formatting is larger than the whole box.
        text = wideFromUtf8(literal::utf8::kPreparingPicture) + L" ";
        const int shown = std::clamp(*percent, 0, 100);
        if (shown >= 100) text += L'1';
        if (shown >= 10) text += static_cast<wchar_t>(L'0' + shown / 10 % 10);
        text += static_cast<wchar_t>(L'0' + shown % 10);
        text += L'%';
    }
    SetWindowTextW(window_, text.c_str());
    if (onlyTheBar) {
        const RECT bar = workBar();
        InvalidateRect(window_, &bar, FALSE);
    } else {
        InvalidateRect(window_, nullptr, FALSE);
    }
}

// Across the box's foot, as high as one and a half lines of its font.
RECT PictureBox::workBar() const {
    RECT area{};
    GetClientRect(window_, &area);
    TEXTMETRICW metrics{};
    const win::WindowDc dc(window_);
    if (dc) {
        const win::SelectedObject font(dc.get(), font_ ? font_ : GetStockObject(DEFAULT_GUI_FONT));
        GetTextMetricsW(dc.get(), &metrics);
    }
    return RECT{area.left, area.bottom - metrics.tmHeight * 3 / 2, area.right, area.bottom};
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
        case WM_SETFONT:
            if (box) box->font_ = reinterpret_cast<HFONT>(wParam);
            return 0;
        case WM_GETFONT:
            return box ? reinterpret_cast<LRESULT>(box->font_) : 0;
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
// scaling keeps a squeezed screenshot legible. A large picture is painted from its smaller copy.
void PictureBox::paint() const {
    win::PaintDc paint(window_);
    RECT area;
    GetClientRect(window_, &area);
    FillRect(paint.get(), &area, GetSysColorBrush(COLOR_BTNFACE));
    const SharedBytes& painted = preview_ ? preview_ : bytes_;
    DibView view;
    if (painted && viewDib(*painted, view)) {
        const BITMAPINFOHEADER& header = view.info.header;
        SetStretchBltMode(paint.get(), HALFTONE);
        SetBrushOrgEx(paint.get(), 0, 0, nullptr);
        StretchDIBits(paint.get(), 0, 0, area.right, area.bottom, 0, 0, header.biWidth,
                      header.biHeight < 0 ? -header.biHeight : header.biHeight, view.rows,
                      reinterpret_cast<const BITMAPINFO*>(&view.info), DIB_RGB_COLORS, SRCCOPY);
    }
    paintWork(paint.get());
}

// The bar: the part done in the highlight colour, the box's text over it.
void PictureBox::paintWork(HDC dc) const {
    if (!workDrawn_ || !workPercent_) return;
    wchar_t text[64] = {};
    const int length = GetWindowTextW(window_, text, 64);
    const RECT bar = workBar();
    const int saved = SaveDC(dc);
    SelectObject(dc, font_ ? font_ : GetStockObject(DEFAULT_GUI_FONT));
    RECT done = bar;
    done.right = bar.left + (bar.right - bar.left) * std::clamp(*workPercent_, 0, 100) / 100;
    RECT rest = bar;
    rest.left = done.right;
    FillRect(dc, &rest, GetSysColorBrush(COLOR_WINDOW));
    FillRect(dc, &done, GetSysColorBrush(COLOR_HIGHLIGHT));
    SetBkMode(dc, TRANSPARENT);
    // The text in each part's own colour, so that it reads over both.
    for (const auto& [part, colour] :
         {std::pair{rest, COLOR_WINDOWTEXT}, std::pair{done, COLOR_HIGHLIGHTTEXT}}) {
        const int inside = SaveDC(dc);
        IntersectClipRect(dc, part.left, part.top, part.right, part.bottom);
        SetTextColor(dc, GetSysColor(colour));
        RECT place = bar;
        DrawTextW(dc, text, length, &place, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        RestoreDC(dc, inside);
    }
    RestoreDC(dc, saved);
}

}  // namespace cp
