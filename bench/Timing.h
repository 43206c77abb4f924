#pragma once

#include <algorithm>
#include <chrono>
#include <functional>
#include <vector>

namespace brindlet::bench {

using Clock = std::chrono::steady_clock;

inline double milliseconds(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

inline double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The median of at least five runs, more while they take less than half a second in all.
inline double medianOf(const std::function<void()>& work) {
    std::vector<double> times;
    double total = 0;
    while (times.size() < 5 || (total < 500 && times.size() < 200)) {
        const auto started = Clock::now();
        work();
        times.push_back(milliseconds(Clock::now() - started));
        total += times.back();
    }
    return median(times);
}

} // namespace brindlet::bench
