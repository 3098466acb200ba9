/*
 * Declares the handler that turns one request into one reply for a single controller, working
 * directly on that controller's state.
 */
#pragma once

#include "commandcontext.h"
#include "controllerstate.h"
#include "reply.h"
#include "request.h"

namespace vireloom::sim {

// The controller's own commands (identity, clock, module lists, log). Module commands are
// ModuleCommands', program commands ProgramCommands'.
class ControllerCommands {
public:
    ControllerCommands(ControllerState &state, const CommandContext &context);

    Reply handle(const Request &request);

private:
    // The const methods only report; the others change the state, moduleInformation among them
    // because it uses up fault counters.
    Reply discovery() const;
    Reply logPage(const Request &request);
    Reply readClock() const;
    Reply writeClock(const Request &request);
    Reply identity() const;
    Reply moduleInformation();
    Reply detectedModules() const;
    Reply rescanModules();
    Reply bothHidLists() const;
    Reply logOptions() const;
    Reply writeLogOptions(const Request &request);
    Reply resetLog();
    Reply logNow();
    Reply loggedName(const Request &request) const;
    Reply writeLoggedName(const Request &request);

    // Both are references, so the state and the context must outlive this object.
    ControllerState &m_state;
    const CommandContext &m_context;
};

} // namespace vireloom::sim
