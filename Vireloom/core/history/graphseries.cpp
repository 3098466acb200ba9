/*
 * Keeps one variable's logged values in a fixed-size buffer and measures their range for the value
 * axis. Set() replaces the whole content, and GetRange() then scans a stretch of records up to
 * three times: for sum and extremes, for the spread, and for the values close enough to the mean.
 */
#include "graphseries.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace vireloom {

namespace {

// Fewer values than this leave the spread too uncertain to call any of them an outlier.
constexpr int kMinValuesForOutliers = 10;

struct Pass {
    int64_t sum = 0;
    int count = 0;
    int low = 0;
    int high = 0;
};

} // namespace

void GraphSeries::Set(std::span<const int32_t> values, int count, bool onOff)
{
    if (!m_values) {
        m_values.reset(new (std::nothrow) int32_t[kCapacity]);
        if (!m_values)
            return;
    }
    const size_t copied = std::min(values.size(), static_cast<size_t>(kCapacity));
    std::copy_n(values.begin(), copied, m_values.get());
    // Clears what a longer earlier read left behind; if count exceeds the values given, the
    // surplus records read as no data.
    std::fill(m_values.get() + copied, m_values.get() + kCapacity, kNoData);
    m_count = std::clamp(count, 0, kCapacity);
    m_onOff = onOff;
}

int GraphSeries::GetRange(int& minimum, int& maximum, int first, int end, bool rejectOutliers) const
{
    if (m_onOff || !m_values)
        return 0;
    first = std::max(first, 0);
    end = std::min(end, m_count);
    // Starting from the caller's range lets several series widen one range in turn.
    Pass pass{0, 0, minimum, maximum};
    for (int r = first; r < end; ++r) {
        const int v = Value(r);
        if (IsNoData(v))
            continue;
        pass.sum += v;
        ++pass.count;
        pass.low = std::min(pass.low, v);
        pass.high = std::max(pass.high, v);
    }
    if (pass.count == 0)
        return 0;
    if (!rejectOutliers || pass.count < kMinValuesForOutliers) {
        minimum = pass.low;
        maximum = pass.high;
        return 1;
    }
    const double mean = static_cast<double>(pass.sum) / pass.count;
    double squares = 0;
    for (int r = first; r < end; ++r) {
        const int v = Value(r);
        if (!IsNoData(v))
            squares += (v - mean) * (v - mean);
    }
    // At least 10 values get here, so the divisor is never zero.
    const double deviation = std::sqrt(squares / (pass.count - 1));
    for (int r = first; r < end; ++r) {
        const int v = Value(r);
        // Nineteen values of 10 and one of 110 give mean 15 and deviation about 22.4, so 110 lies
        // above the limit of about 82 and is left out. The bounds are inclusive, which keeps equal
        // values when the deviation is 0.
        if (!IsNoData(v) && v >= mean - 3 * deviation && v <= mean + 3 * deviation) {
            minimum = std::min(minimum, v);
            maximum = std::max(maximum, v);
        }
    }
    return 1;
}

} // namespace vireloom
