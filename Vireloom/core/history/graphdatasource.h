#pragma once
// What a graph reads of its controller: the logged series and times, the on/off flag of each
// variable, and the page cache of the log, as the controller's record offers them.

#include <cstdint>
#include <span>
#include <string>

namespace vireloom {

class GraphDataSource {
public:
    virtual ~GraphDataSource() = default;
    /// \brief Whether the controller is in the network manager's list.
    virtual bool Found() const = 0;
    /// \brief The use flags of the variable over all modules (2: an on/off point); 0 when none carries it.
    virtual int VariableFlags(const std::string& name) = 0;
    /// \brief Every record's value of the variable, newest first; non-zero only when every record decoded.
    virtual int GetLogSeries(const std::string& name, std::span<int32_t> values, int& count) = 0;
    /// \brief Every record's local time, newest first; the record count, or 0.
    virtual int GetLogTimes(std::span<int64_t> times) = 0;
    /// \brief The record count of the last log-information read.
    virtual int RecordCount() const = 0;
    /// \brief The 1 KB page of the log image that holds record i (0 the newest), or -1.
    virtual int RecordPage(int index) = 0;
    /// \brief Marks one page of the log image as not fetched.
    virtual void InvalidateLogPage(int page) = 0;
};

} // namespace vireloom
