#pragma once
// The rows of the I/O module configuration dialog's list, drawn from a synchronisation: one row
// per registered module (master list order), then one per detected module not registered.

#include "modulegroup.h"
#include "synchronisationstate.h"

#include <array>
#include <string>
#include <vector>

namespace vireloom {

struct ModuleRow {
    static constexpr int CellCount = 5;
    enum Cell { Name, Type, InputsOutputs, Hid, VersionOrStatus };
    std::array<std::string, CellCount> cells;
};

class ModuleListModel {
public:
    struct Column {
        const char* header;
        int width;
    };

    /// \brief The five columns; the last is "Version" when the lists agree, else "Status".
    static std::array<Column, ModuleRow::CellCount> Columns(bool verified);
    static std::vector<ModuleRow> Rows(const SynchronisationState& state);
    /// \brief "%d.%d", with " (type name)" when the product database knows the type.
    static std::string TypeText(int typeNumber, int revision);

private:
    static void SetInformation(ModuleRow& row, const ModuleGroup& group, bool verified, const char* status);
};

} // namespace vireloom
