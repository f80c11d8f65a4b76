// A library that only the tests' own folder holds: a program that searches the system folder
// alone never finds it by its name.
#include <windows.h>

extern "C" __declspec(dllexport) int couponpasteProbe() {
    return 42;
}
