/*
 * Prints the rows as Google Benchmark CSV, ends the process on failure after reporting the last
 * Windows error, and reduces each case's runs to a median.
 */
#include "bench/wine_bench/report.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace cp::bench {

void printCsv(const std::vector<Row>& rows) {
    std::printf(
        "name,iterations,real_time,cpu_time,time_unit,bytes_per_second,items_per_second,label,"
        "error_occurred,error_message\n");
    for (const Row& row : rows) {
        // Each row becomes one result named with a "_median" suffix and 1 iteration, with its
        // value given as both real and CPU time.
        std::printf("\"%s_median\",1,%.3f,%.3f,%s,,,\"%s\",,\n", row.name.c_str(), row.value,
                    row.value, row.unit, row.label.c_str());
    }
}

[[noreturn]] void fail(const std::string& why) {
    std::fprintf(stderr, "wine_bench: %s (error %lu)\n", why.c_str(), GetLastError());
    std::exit(1);
}

// Takes the vector by value, so sorting leaves the caller's runs as they were. An even count
// averages the two middle values: {4,1,3,2} gives 2.5.
double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

}  // namespace cp::bench
