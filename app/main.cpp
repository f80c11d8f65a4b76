// CouponPaste.exe: composes QQ messages for coupon products and puts them on the clipboard.
#include <windows.h>

#include "app/application.h"
#include "platform/process_hardening.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    cp::hardenProcess();
    cp::Application application(instance);
    return application.run();
}
