#pragma once
// One module's group as the module information (17) and the detected-module list (18) carry it:
// "NAME T.R HID INPUTS OUTPUTS VERSION", fields at blanks, the version the rest of the group.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vireloom {

struct ModuleGroup {
    std::string name;
    int typeNumber = 0;
    int revision = 0;
    uint32_t hid = 0;
    std::string hidText; ///< the HID field exactly as received
    int inputs = 0;
    int outputs = 0;
    std::string version;

    /// \brief The group in \a token; none when it has no name and type, or its HID is not whole hexadecimal.
    static std::optional<ModuleGroup> Parse(std::string_view token);
    /// \brief The groups of a reply split at runs of "<" and ">", in order; other tokens skipped.
    static std::vector<ModuleGroup> ParseAll(std::string_view reply);
};

} // namespace vireloom
