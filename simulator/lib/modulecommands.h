#pragma once

#include "commandcontext.h"
#include "controllerstate.h"
#include "reply.h"
#include "request.h"

namespace vireloom::sim {

// The I/O module commands (64 to 97). The module number is the first argument, counted from 1
// in the order of the module list; 80 has none and refreshes every module.
class ModuleCommands {
public:
    ModuleCommands(ControllerState &state, const CommandContext &context);

    static bool handles(int command);
    static bool addressesModule(int command) { return handles(command) && command != 80; }
    Reply handle(const Request &request);

private:
    static bool isPollRead(int command);
    Reply unknownModule(int command) const;
    Reply configuration(const ModuleState &module) const;
    Reply writeConfiguration(ModuleState &module, const Request &request);
    Reply writeName(ModuleState &module, const Request &request);
    Reply writeVariableName(ModuleState &module, const Request &request);
    Reply variableNames(const ModuleState &module) const;
    Reply values(const ModuleState &module) const;
    Reply writeOutputs(ModuleState &module, const Request &request);
    Reply refreshAll();

    ControllerState &m_state;
    const CommandContext &m_context;
};

} // namespace vireloom::sim
