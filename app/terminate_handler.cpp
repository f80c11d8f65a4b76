// What happens when the C++ runtime gives up (an exception nothing catches). GCC's runtime
// prints the exception's type on standard error, which a windowed program does not have, and
// that handler brings the whole name demangler (about 45 KiB) into the program with it. The
// tool ends the same way without it.
#include <cstdlib>

#if defined(__GLIBCXX__)
namespace __gnu_cxx {
void __verbose_terminate_handler() {
    std::abort();
}
}  // namespace __gnu_cxx
#endif
