#pragma once

#include "graphdatasource.h"

namespace vireloom {

class Controller;
class Moorwarden;

/// A graph's reads from the controller record whose entry it was made for; the entry is looked up at
/// every call, since the list may be rebuilt between two reads.
class ControllerGraphSource : public GraphDataSource {
public:
    ControllerGraphSource(Moorwarden& manager, std::string entry);

    /// \brief Index of the controller with the entry, or -1.
    int ControllerIndex() const;

    bool Found() const override;
    int VariableFlags(const std::string& name) override;
    int GetLogSeries(const std::string& name, std::span<int32_t> values, int& count) override;
    int GetLogTimes(std::span<int64_t> times) override;
    int RecordCount() const override;
    int RecordPage(int index) override;
    void InvalidateLogPage(int page) override;

private:
    Controller* Find() const;

    Moorwarden& m_manager;
    std::string m_entry;
};

} // namespace vireloom
