#pragma once

#include "commandcontext.h"
#include "controllerstate.h"
#include "outgoing.h"
#include "reply.h"
#include "request.h"

#include <string_view>
#include <vector>

namespace vireloom::sim {

// Runs one datagram through a controller: the fault knobs that act before it is carried out,
// the command itself, then the knobs that spoil or hold back the answer.
class RequestDispatcher {
public:
    struct Result {
        std::vector<Outgoing> sends;
        bool wellFormed = true;
    };

    RequestDispatcher(ControllerState &state, const CommandContext &context);

    Result dispatch(std::string_view datagram);

private:
    std::vector<Faults *> faultsFor(const Request &request);
    bool lostOnTheWay(const Request &request, const std::vector<Faults *> &faults);
    Reply carryOut(const Request &request, const std::vector<Faults *> &faults);
    std::vector<Outgoing> deliver(const Reply &reply, const std::vector<Faults *> &faults);
    bool wellFormed(const Request &request);

    ControllerState &m_state;
    const CommandContext &m_context;
};

} // namespace vireloom::sim
