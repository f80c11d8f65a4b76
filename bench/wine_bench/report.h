// What the bench reports: one row for each case and for its floor, printed as Google
// Benchmark's CSV, and how it times and sums up its runs. A failure ends the bench.
#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace cp::bench {

using Clock = std::chrono::steady_clock;
using Nanos = double;

struct Row {
    std::string name;
    double value;
    const char* unit;  // "ns" or "bytes"
    std::string label;
};

void printCsv(const std::vector<Row>& rows);

[[noreturn]] void fail(const std::string& why);

double median(std::vector<double> values);

template <typename Work>
Nanos timed(Work work) {
    const auto begin = Clock::now();
    work();
    return std::chrono::duration<double, std::nano>(Clock::now() - begin).count();
}

}  // namespace cp::bench
