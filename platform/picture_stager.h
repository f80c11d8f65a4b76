// The product picture's way in: the paste button takes a bitmap off the clipboard, or the
// picture files copied there; files can be dropped on the window too. The picture box holds
// the picture as BMP bytes, and the staging file holds the same bytes for QQ to read.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "core/ansi_text.h"
#include "core/composer.h"
#include "platform/imaging_component.h"
#include "platform/picture_png.h"

namespace cp {

// The picture box, as far as the picture's life is concerned.
class PictureHolder {
  public:
    // Shows the picture of these BMP file bytes, which nobody changes; none, or an empty
    // block, leaves the box blank.
    virtual void setPicture(SharedBytes bytes) = 0;
    // The bytes it holds; none when it is blank.
    virtual SharedBytes heldBytes() const = 0;

  protected:
    ~PictureHolder() = default;
};

// Messages go to notice in UTF-8, so that every character of a path shows.
class PictureStager {
  public:
    PictureStager(PictureHolder& box, std::wstring stagingPath, NoticeBox& notice);
    PictureStager(const PictureStager&) = delete;
    PictureStager& operator=(const PictureStager&) = delete;

    // The paste button. Takes the clipboard bitmap into the box and writes the box's bytes to
    // the staging file (an empty file when no bitmap was found). Where the clipboard holds no
    // bitmap but a list of files, takes them as a drop of those files.
    void pastePicture(HWND owner);
    // Files dropped on the window or copied: the first that decodes as a picture goes into the
    // box and the staging file. When none does, the box and the staging file stay as they
    // were, and the user is told why: for a single file, or a file among several that is a
    // picture but cannot be taken, that file's trouble and its path; otherwise that there is
    // no picture among them.
    void takePictureFromFiles(const std::vector<std::wstring>& files);
    // Blanks the box; the staging file stays.
    void clearPicture();
    // The picture shown as a PNG, for the HTML Format: made once the picture is taken, waited
    // for here when it is still being made; empty when the box is blank or no PNG could be made.
    // Valid until the next picture is taken.
    const ByteBlock& pictureAsPng();

  private:
    // Into the box, then its bytes into the staging file. When a picture could not be
    // written, the box is blanked again so that no document names a file holding another
    // picture, and the user is told: "图片保存失败：" + path, titled "错误提示！".
    void stage(ByteBlock bytes);

    PictureHolder& box_;
    const std::wstring stagingPath_;
    NoticeBox& notice_;
    // Loaded when a picture file is first decoded.
    ImagingComponent imaging_;
    PicturePng png_;
};

}  // namespace cp
