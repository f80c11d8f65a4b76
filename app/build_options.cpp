/*
 * Each text is one wide literal joined at compile time with the macro the build supplies.
 */
#include "app/build_options.h"

namespace cp {

const wchar_t kWindowCaption[] = L"Quillmoor商品库专用软件QQ群号：" COUPONPASTE_SUPPORT_GROUP;
const wchar_t kContactCaption[] = L"软件定制联系QQ" COUPONPASTE_CONTACT_NUMBER;
const wchar_t kTutorialPageAddress[] = L"" COUPONPASTE_TUTORIAL_ADDRESS;
const wchar_t kUserAgent[] = L"CouponPaste/" COUPONPASTE_VERSION;

}  // namespace cp
