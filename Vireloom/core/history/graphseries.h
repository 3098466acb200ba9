#pragma once

#include "core/reads/loglayout.h"

#include <cstdint>
#include <memory>
#include <span>

namespace vireloom {

/// The logged values of one graphed variable, newest first as the log reads deliver them, and
/// whether the variable is an on/off point.
class GraphSeries {
public:
    static constexpr int kCapacity = LogLayout::kMaxRecords;
    static constexpr int32_t kNoData = 0x8000;

    /// \brief Whether a value stands for no data: 0x8000 as stored, or read back sign-extended.
    static constexpr bool IsNoData(int64_t value) { return (value & 0xFFFF) == 0x8000; }

    /// \brief Copies the values (at most kCapacity) and keeps count and flag; the buffer is made on
    /// first use and kept. A failed allocation leaves the series as it was.
    void Set(std::span<const int32_t> values, int count, bool onOff);
    /// \brief Widens minimum and maximum by the values of records first .. end - 1, leaving out no-data
    /// and, with rejectOutliers and at least 10 values, those beyond three standard deviations.
    /// 1 when values were found, 0 (nothing changed) for none, an on/off series or an empty one.
    int GetRange(int& minimum, int& maximum, int first, int end, bool rejectOutliers) const;

    /// \brief The value of record r (0 the oldest); no data outside the stored records.
    int32_t Value(int record) const
    {
        return m_values && record >= 0 && record < m_count ? m_values[static_cast<size_t>(m_count - 1 - record)]
                                                           : kNoData;
    }
    /// \brief The stored values, newest first (record r at Count() - 1 - r); null before the first Set.
    const int32_t* NewestFirst() const { return m_values.get(); }
    int Count() const { return m_count; }
    bool OnOff() const { return m_onOff; }
    bool HasValues() const { return m_values != nullptr; }

private:
    std::unique_ptr<int32_t[]> m_values;
    int m_count = 0;
    bool m_onOff = false;
};

} // namespace vireloom
