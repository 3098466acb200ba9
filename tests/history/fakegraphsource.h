#pragma once
// A controller's log as a graph reads it, without a network: series and times per record, scripted
// failures, a page per ten records, and the order of every read and invalidation.

#include "core/history/graphdatasource.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace vireloom::test {

class FakeGraphSource : public GraphDataSource {
public:
    static constexpr int kRecordsPerPage = 10;

    struct Variable {
        std::vector<int32_t> oldestFirst;
        int flags = 0;
    };

    bool found = true;
    std::map<std::string, Variable> variables;
    std::vector<int64_t> oldestFirstTimes;
    int failuresLeft = 0;        ///< reads of a series that fail before they succeed again
    int pagesKnownFrom = 0;      ///< records below this index (0 the newest) have no page: -1
    std::vector<std::string> calls;

    int count() const { return static_cast<int>(oldestFirstTimes.size()); }

    /// Records 0 .. count - 1 five minutes apart from the stamp, each variable's value given per record.
    void SetRecords(int records, int64_t firstStamp = 1700000000)
    {
        oldestFirstTimes.resize(static_cast<size_t>(records));
        for (int r = 0; r < records; ++r)
            oldestFirstTimes[static_cast<size_t>(r)] = firstStamp + 300 * r;
        for (auto& [name, variable] : variables)
            variable.oldestFirst.resize(static_cast<size_t>(records), 0);
    }

    bool Found() const override { return found; }

    int VariableFlags(const std::string& name) override
    {
        const auto it = variables.find(name);
        return it != variables.end() ? it->second.flags : 0;
    }

    int GetLogSeries(const std::string& name, std::span<int32_t> values, int& records) override
    {
        calls.push_back("series " + name);
        records = count();
        const auto it = variables.find(name);
        if (it == variables.end())
            return 0;
        if (failuresLeft > 0) {
            --failuresLeft;
            return 0;
        }
        const auto& stored = it->second.oldestFirst;
        for (int i = 0; i < records && static_cast<size_t>(i) < values.size(); ++i)
            values[static_cast<size_t>(i)] = stored[stored.size() - 1 - static_cast<size_t>(i)];
        return 1;
    }

    int GetLogTimes(std::span<int64_t> times) override
    {
        calls.push_back("times");
        for (int i = 0; i < count() && static_cast<size_t>(i) < times.size(); ++i)
            times[static_cast<size_t>(i)] = oldestFirstTimes[oldestFirstTimes.size() - 1 - static_cast<size_t>(i)];
        return count();
    }

    int RecordCount() const override { return count(); }

    int RecordPage(int index) override
    {
        return index >= pagesKnownFrom && index < count() ? (count() - 1 - index) / kRecordsPerPage : -1;
    }

    void InvalidateLogPage(int page) override { calls.push_back("invalidate " + std::to_string(page)); }

    int CallsStartingWith(const std::string& prefix) const
    {
        return static_cast<int>(std::count_if(calls.begin(), calls.end(),
                                              [&](const std::string& c) { return c.rfind(prefix, 0) == 0; }));
    }
};

} // namespace vireloom::test
