// A function of Windows that not every Windows the tool runs on has (Windows 7 lacks some), looked
// up when it is needed rather than imported, so that the program starts on every one of them.
#pragma once

#include <windows.h>

namespace cp {

// The function `name` of the loaded system library `library`, as Function; none where that
// Windows has no such function.
template <typename Function>
Function systemFunction(const wchar_t* library, const char* name) {
    const HMODULE module = GetModuleHandleW(library);
    return reinterpret_cast<Function>(
        reinterpret_cast<void (*)()>(module ? GetProcAddress(module, name) : nullptr));
}

}  // namespace cp
