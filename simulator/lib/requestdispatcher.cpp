/*
 * Takes one datagram from raw text to the list of datagrams to send back. Parsing comes first,
 * then the strict-mode verdict, the faults that lose the request, the command handler and last the
 * faults that alter the answer. The set of applicable faults is gathered once as pointers into the
 * live controller and module state, so what one stage changes there is still in place for later
 * stages and later requests.
 */
#include "requestdispatcher.h"

#include "controllercommands.h"
#include "modulecommands.h"
#include "programcommands.h"
#include "replyshaper.h"
#include "replytext.h"
#include "strictshape.h"

namespace vireloom::sim {

namespace {

constexpr int kPeek = 47;
constexpr int kLogPage = 5;

// The commands that can answer "not yet": the peek and the module commands.
std::optional<std::string> notReadyText(int command)
{
    if (command == kPeek)
        return ReplyText::nothingReady();
    if (ModuleCommands::addressesModule(command))
        return ReplyText::notReady();
    return std::nullopt;
}

// Lets through only one try in every answerOnlyTry with the same text. With 3, tries one and two
// are lost and the third is answered, after which the count restarts, so the fourth is lost again.
// A different text also restarts it.
bool answerThisTry(Faults &faults, const std::string &text)
{
    if (faults.answerOnlyTry <= 1)
        return true;
    if (faults.triedText != text) {
        faults.triedText = text;
        faults.tries = 0;
    }
    if (++faults.tries < faults.answerOnlyTry)
        return false;
    faults.tries = 0;
    return true;
}

} // namespace

RequestDispatcher::RequestDispatcher(ControllerState &state, const CommandContext &context)
    : m_state(state), m_context(context)
{
}

/*! \brief Carries out \a datagram and says what to send back. */
RequestDispatcher::Result RequestDispatcher::dispatch(std::string_view datagram)
{
    Result result;
    // A controller rescanning its module bus hears nothing until it is done.
    if (m_state.isRescanning())
        return result;
    const auto request = Request::parse(datagram);
    // Without a command number no faults can be matched, so only the controller's own silence and
    // delay count here.
    if (!request) {
        result.wellFormed = !m_context.strict;
        if (m_context.answerUnknown && !m_state.faults.silent)
            result.sends.push_back({ReplyText::rejected() + '\0', std::nullopt, false, m_state.faults.delay});
        return result;
    }
    // Judged before the losses below, so a request that gets no answer still carries its strict
    // verdict.
    result.wellFormed = wellFormed(*request);
    const std::vector<Faults *> faults = faultsFor(*request);
    if (lostOnTheWay(*request, faults))
        return result;
    result.sends = deliver(carryOut(*request, faults), faults);
    return result;
}

// Controller knobs first, then those of the addressed module.
std::vector<Faults *> RequestDispatcher::faultsFor(const Request &request)
{
    std::vector<Faults *> faults;
    if (m_state.faults.appliesTo(request.command()))
        faults.push_back(&m_state.faults);
    if (ModuleCommands::addressesModule(request.command())) {
        ModuleState *module = m_state.module(request.argument(0));
        if (module && module->faults.appliesTo(request.command()))
            faults.push_back(&module->faults);
    }
    return faults;
}

bool RequestDispatcher::lostOnTheWay(const Request &request, const std::vector<Faults *> &faults)
{
    // The order matters: a silent or dropped request returns before answerThisTry, so it isn't
    // counted as a try, and the module's faults stay untouched once the controller's have lost the
    // request.
    for (Faults *f : faults) {
        if (f->silent || Faults::take(f->drop) || !answerThisTry(*f, request.text()))
            return true;
        // A request without an argument reads as page -1, so the check for a non-negative
        // silentPage keeps it from matching.
        if (request.command() == kLogPage && f->silentPage >= 0 && request.argument(0) == f->silentPage)
            return true;
    }
    return false;
}

Reply RequestDispatcher::carryOut(const Request &request, const std::vector<Faults *> &faults)
{
    // Answering here skips the handler, so the command has no effect; the text still passes
    // through deliver and its faults.
    if (const auto notReady = notReadyText(request.command())) {
        for (Faults *f : faults)
            if (Faults::take(f->notReady))
                return Reply::text(*notReady);
    }
    if (ModuleCommands::handles(request.command()))
        return ModuleCommands(m_state, m_context).handle(request);
    if (ProgramCommands::handles(request.command()))
        return ProgramCommands(m_state, m_context).handle(request);
    // Takes whatever neither of the other two handlers claims.
    return ControllerCommands(m_state, m_context).handle(request);
}

std::vector<Outgoing> RequestDispatcher::deliver(const Reply &good, const std::vector<Faults *> &faults)
{
    if (!good.sends())
        return {};
    Reply reply = good;
    bool zeroLengthFirst = false;
    bool otherPort = false;
    bool oversize = false;
    // Within one set of faults, replacement comes first, so the cuts and additions act on the
    // replacement text. A module's replacement in turn overwrites what the controller's faults did
    // to the bytes.
    for (Faults *f : faults) {
        if (Faults::take(f->replace))
            reply.bytes = f->replacement;
        if (Faults::take(f->shortReply))
            ReplyShaper::shorten(reply, f->shortKeep);
        if (Faults::take(f->longReply))
            ReplyShaper::lengthen(reply, f->longAdd);
        if (Faults::take(f->malformed))
            ReplyShaper::corrupt(reply, f->malformedAt);
        // take stands left of the || so that it runs for each set of faults, even when the flag is
        // already true.
        zeroLengthFirst = Faults::take(f->zeroLengthFirst) || zeroLengthFirst;
        otherPort = Faults::take(f->otherPort) || otherPort;
        oversize = Faults::take(f->oversize) || oversize;
        // Delays add up: a reply delay of 10 with knobs of 20 and 5 gives 35.
        reply.delay += f->delay;
    }
    std::vector<Outgoing> sends;
    if (zeroLengthFirst)
        sends.push_back({std::string(), reply.destinationPort, otherPort, reply.delay});
    sends.push_back({oversize ? ReplyShaper::oversize(reply) : reply.datagram(), reply.destinationPort, otherPort,
                     reply.delay});
    // The copy is never oversized, but it keeps the other changes, the port choice and the delay.
    if (reply.copyToSourcePort)
        sends.push_back({reply.datagram(), std::nullopt, otherPort, reply.delay});
    return sends;
}

bool RequestDispatcher::wellFormed(const Request &request)
{
    if (!m_context.strict)
        return true;
    // The shape of command 84 is checked against the module's output count; -1 stands for a count
    // that isn't known.
    int outputs = -1;
    if (request.command() == 84) {
        const ModuleState *module = m_state.module(request.argument(0));
        outputs = module ? module->outputs() : -1;
    }
    return StrictShape::matches(request.text(), outputs);
}

} // namespace vireloom::sim
