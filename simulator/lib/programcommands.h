/*
 * Turns one program request into one reply against a controller's state. The caller asks handles()
 * and passes only accepted requests to handle(), which hands them to a private method.
 */
#pragma once

#include "commandcontext.h"
#include "controllerstate.h"
#include "reply.h"
#include "request.h"

namespace vireloom::sim {

// The controller's program commands: state and run/stop (32, 33), code pages (38, 39), the
// program variable names (42, 44), parameters (45, 46) and the peek (47).
class ProgramCommands {
public:
    // Both arguments are kept by reference and must outlive this object.
    ProgramCommands(ControllerState &state, const CommandContext &context);

    static bool handles(int command);
    Reply handle(const Request &request);

private:
    Reply programState();
    Reply writeProgramState(const Request &request);
    Reply runOrStop(uint8_t flags);
    Reply codePage(const Request &request) const;
    Reply writeCodePage(const Request &request);
    Reply parameterBlock(const Request &request) const;
    Reply writeProgramName(const Request &request);
    Reply parameter(const Request &request) const;
    Reply writeParameter(const Request &request);
    Reply peek(const Request &request);
    // Const, yet the count can change, since it comes in by reference.
    bool knob(int &count, int command) const;

    ControllerState &m_state;
    const CommandContext &m_context;
};

} // namespace vireloom::sim
