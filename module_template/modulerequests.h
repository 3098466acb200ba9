#pragma once
// The texts of the module requests and the parsers of their replies. Pure functions: the
// session sends them, the tests compare them with what the simulator received.

#include "moduletype.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vireloom {

using ModuleConfiguration = std::array<std::uint8_t, kConfigurationSize>;
using PointValues = std::array<int, kModulePointCount>;
using VariableNames = std::array<std::string, kModulePointCount>;

struct ParsedConfiguration {
    ModuleConfiguration bytes{};
    int count = 0;  // bytes the reply delivered; the rest stay 0
};

class ModuleRequests {
public:
    enum Command : int {
        ResetModule = 64, FactoryResetModule = 65, ReadConfiguration = 72, WriteConfiguration = 73,
        WriteModuleName = 74, WriteVariableName = 76, ReadVariableNames = 79, RefreshInputs = 80,
        ReadValues = 83, WriteOutputs = 84
    };
    static constexpr std::string_view kNotReady = "< ! >";
    static constexpr std::string_view kOk = "<OK>";
    static constexpr int kErrorValue = 0x8000;       // low 16 bits of a value read as error
    static constexpr int kLeaveUnchanged = 0x8001;

    /// \brief "<command module>", the form of every read and of the resets.
    static std::string moduleCommand(int command, int moduleNumber);
    /// \brief "<80>": fresh readings of every module's inputs.
    static std::string refreshInputs();
    static std::string configurationWrite(int moduleNumber, const ModuleConfiguration& bytes);
    static std::string moduleNameWrite(int moduleNumber, std::string_view name);
    static std::string variableNameWrite(int moduleNumber, int point, std::string_view name);
    /// \brief One high-low pair per output; a value read as error goes out as "leave unchanged".
    static std::string outputsWrite(int moduleNumber, const PointValues& values, int outputCount);

    /// \brief The bytes of a configuration reply; nothing when a token does not start with a digit.
    static std::optional<ParsedConfiguration> configuration(std::string_view reply);
    /// \brief Stores the reply's values from point 0 on; the number stored.
    static int values(std::string_view reply, PointValues& values, bool stopAtBang);
    /// \brief Stores the reply's names from point 0 on; true when it held at least wanted names.
    static bool names(std::string_view reply, int wanted, VariableNames& names);

    static bool isErrorValue(int value) { return (value & 0xFFFF) == kErrorValue; }
};

}  // namespace vireloom
