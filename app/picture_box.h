// The picture box: holds the pasted picture as BMP file bytes and shows it stretched to its
// client area over the 3D face colour, and the progress of work on a picture across its foot.
// It never takes the focus and has no border.
#pragma once

#include <windows.h>

#include <optional>

#include "platform/picture/picture_holder.h"

namespace cp {

inline constexpr wchar_t kPictureBoxClass[] = L"CouponPastePictureBox";

class PictureBox final : public PictureHolder {
  public:
    PictureBox() = default;
    PictureBox(const PictureBox&) = delete;
    PictureBox& operator=(const PictureBox&) = delete;

    static bool registerClass(HINSTANCE instance);

    // The box's window is made by CreateWindowExW with this class and &box as the creation
    // parameter; it stays tied to this object until it is destroyed.
    void setPicture(SharedBytes bytes, SharedBytes preview = nullptr) override;
    SharedBytes heldBytes() const override { return bytes_; }
    // Whether the box shows a picture.
    bool holdsPicture() const { return bytes_ && !bytes_->empty(); }

    // Work on a picture, percent done; none when no work goes on. The box's text says it
    // ("正在准备图片 37%", empty when none), and drawn shows it across the box's foot.
    void showWork(std::optional<int> percent, bool drawn);

  private:
    static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void paint() const;
    RECT workBar() const;
    void paintWork(HDC dc) const;

    HWND window_ = nullptr;
    HFONT font_ = nullptr;
    SharedBytes bytes_;
    SharedBytes preview_;
    std::optional<int> workPercent_;
    bool workDrawn_ = false;
};

}  // namespace cp
