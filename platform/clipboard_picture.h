// What the clipboard offers as the product picture: a bitmap (a screenshot, a picture copied
// in another program) or, where it holds none, a list of files (files copied in Explorer).
#pragma once

// windows.h first: the other Windows headers need its types.
// clang-format off
#include <windows.h>
#include <shellapi.h>
// clang-format on

#include <string>
#include <vector>

#include "core/bytes.h"
#include "core/picture_notices.h"

namespace cp {

struct ClipboardPicture {
    // The registered format "PNG" (or "image/png"), which the Snipping Tool, browsers and
    // Office copy: the exact picture, transparency and all.
    ByteBlock png;
    // Where there is no "PNG": the clipboard's own 32-bit DIB (CF_DIBV5 or CF_DIB) whose alpha
    // means something (core/clipboard_dib.h), as a browser copies a picture with transparent
    // parts, its colours premultiplied: the block's bytes.
    ByteBlock premultipliedDib;
    // Where there is neither: the CF_BITMAP as BMP file bytes; empty when the clipboard cannot
    // be opened within the brief wait, holds no bitmap, or the bitmap cannot be converted.
    ByteBlock bitmap;
    // The files of a CF_HDROP, in its order, where the clipboard holds no bitmap.
    std::vector<std::wstring> files;
    // tooLarge: the clipboard's bitmap or DIB says, in its header, more pixels than the tool
    // takes; nothing else is taken then.
    PictureFileProblem refused = PictureFileProblem::none;
    // The clipboard's sequence number while it was open for the take; 0 when it was not opened.
    DWORD sequence = 0;
};

// What the clipboard offers as the picture, the most exact first: "PNG", a DIB with
// meaningful alpha, the bitmap, a list of files. pastPng: the "PNG" proved damaged and is passed
// over. The clipboard is opened for owner and left as it was.
ClipboardPicture takeClipboardPicture(HWND owner, bool pastPng = false);

// The paths of a file list (a drop, or the clipboard's CF_HDROP), in its order, read from the
// list's bytes (core/dropped_files.h); the list stays its owner's.
std::vector<std::wstring> filesOf(HDROP list);

}  // namespace cp
