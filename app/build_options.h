// Texts that the build fixes (CMake cache variables COUPONPASTE_SUPPORT_GROUP,
// COUPONPASTE_CONTACT_NUMBER and COUPONPASTE_TUTORIAL_ADDRESS, and the project's version), as
// the window takes them: in UTF-16.
#pragma once

namespace cp {

// "Quillmoor商品库专用软件QQ群号：" followed by the support group number.
extern const wchar_t kWindowCaption[];
// "软件定制联系QQ" followed by the contact number.
extern const wchar_t kContactCaption[];
// The tutorial page that the blue label opens.
extern const wchar_t kTutorialPageAddress[];
// What a picture's download tells the server of the program: its name and version.
extern const wchar_t kUserAgent[];

}  // namespace cp
