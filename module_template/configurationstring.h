#pragma once

#include "moduleidentity.h"

#include <optional>
#include <string_view>

namespace vireloom {

/// The reader of the module configuration string "<name><address><number><module><type><in/out><HID><version>".
class ConfigurationString {
public:
    /// \brief The eight fields, or nothing when the string does not hold exactly eight.
    static std::optional<ModuleIdentity> parse(std::string_view text);
};

}  // namespace vireloom
