#pragma once

#include "commandcontext.h"
#include "controllerstate.h"
#include "reply.h"
#include "request.h"

namespace vireloom::sim {

// The controller's own commands (identity, clock, module lists, program, log, parameters,
// peek). Module commands are ModuleCommands'.
class ControllerCommands {
public:
    ControllerCommands(ControllerState &state, const CommandContext &context);

    Reply handle(const Request &request);

private:
    Reply discovery() const;
    Reply logPage(const Request &request);
    Reply readClock() const;
    Reply writeClock(const Request &request);
    Reply identity() const;
    Reply moduleList(bool detected) const;
    Reply rescanModules();
    Reply bothHidLists() const;
    Reply programState() const;
    Reply writeProgramState(const Request &request);
    Reply logOptions() const;
    Reply writeLogOptions(const Request &request);
    Reply resetLog();
    Reply logNow();
    Reply codePage(const Request &request) const;
    Reply writeCodePage(const Request &request);
    Reply loggedName(const Request &request) const;
    Reply writeLoggedName(const Request &request);
    Reply parameterBlock(const Request &request) const;
    Reply writeProgramName(const Request &request);
    Reply parameter(const Request &request) const;
    Reply writeParameter(const Request &request);
    Reply peek(const Request &request);

    ControllerState &m_state;
    const CommandContext &m_context;
};

} // namespace vireloom::sim
