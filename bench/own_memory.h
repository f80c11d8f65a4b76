// What the benchmark's helper programs report of themselves: their memory figures.
#pragma once

// windows.h first: the other Windows headers need its types.
// clang-format off
#include <windows.h>
#include <psapi.h>
// clang-format on

namespace cp::bench {

inline PROCESS_MEMORY_COUNTERS ownMemory() {
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
    return counters;
}

}  // namespace cp::bench
