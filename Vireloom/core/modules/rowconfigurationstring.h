#pragma once
// The module configuration string the I/O module dialog hands to a plug-in's Configure entry
// point, built from the texts of one row of its module list.

#include "modulelistmodel.h"

#include <string>

namespace vireloom {

class RowConfigurationString {
public:
    static constexpr size_t BufferSize = 1024;

    /// \brief "<name><address><number><cell 0>...<cell 4>", cut to fit the plug-in's buffer with its NUL.
    static std::string Build(const std::string& controllerName, const std::string& address, int moduleNumber,
                             const ModuleRow& row);
    /// \brief The type number of a Type cell: its decimal value up to the first "."; 0 without one.
    static int TypeNumber(const std::string& typeCell);
};

} // namespace vireloom
