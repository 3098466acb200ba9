#pragma once
// What the history benchmarks' paired rounds share: the time one piece of work takes, and the
// median of a run of rounds.

#include <algorithm>
#include <chrono>
#include <vector>

namespace vireloom::bench {

inline double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

template <typename Work>
double Milliseconds(Work&& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

} // namespace vireloom::bench
