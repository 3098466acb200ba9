/*
 * Answers the requests that concern the controller itself. handle picks a method by command
 * number; the method reads or changes the shared ControllerState and returns a Reply, which may
 * also carry a delay or another destination port. Bad arguments get either a rejection or no
 * answer at all, depending on the command. The log commands share the interval, the logged count,
 * the names and logCheckedUpTo, which ControllerState::catchUpLog relies on later, so a change to
 * one of them often needs a matching change to another.
 */
#include "controllercommands.h"

#include "modulebus.h"
#include "replytext.h"

#include <algorithm>

namespace vireloom::sim {

namespace {

constexpr int kPagesInMemory = LogMemory::kPages;
// Bits 3 to 6, between the interval in bits 0 to 2 and the wrap state in bit 7, so the parts that
// logFlags joins do not overlap.
constexpr int kKeptLogBits = 0x78;

// An empty version is written as "?", so the group still has its six fields.
std::string moduleGroup(const ModuleState &m)
{
    const std::string version = m.version.empty() ? "?" : m.version;
    return ReplyText::group(m.name + ' ' + std::to_string(m.type) + '.' + std::to_string(m.revision) + ' '
                            + ReplyText::hid(m.hid) + ' ' + std::to_string(m.inputs()) + ' '
                            + std::to_string(m.outputs()) + ' ' + version);
}

// Blanks go only between HIDs. An empty list still gives a group, so request 20 has two groups in
// any case.
std::string hidList(const std::vector<const ModuleState *> &modules)
{
    std::string text;
    for (const ModuleState *m : modules) {
        if (!text.empty())
            text += ' ';
        text += ReplyText::hid(m->hid);
    }
    return ReplyText::group(text);
}

} // namespace

ControllerCommands::ControllerCommands(ControllerState &state, const CommandContext &context)
    : m_state(state), m_context(context)
{
}

/*! \brief Carries out \a request and builds the controller's answer. */
Reply ControllerCommands::handle(const Request &request)
{
    switch (request.command()) {
    case 1: return discovery();
    case 5: return logPage(request);
    case 8: return readClock();
    case 9: return writeClock(request);
    case 16: return identity();
    case 17: return moduleInformation();
    case 18: return detectedModules();
    case 19: return rescanModules();
    case 20: return bothHidLists();
    case 24: return Reply::text(ReplyText::group(std::to_string(m_state.alarm)));
    case 34: return logOptions();
    case 35: return writeLogOptions(request);
    case 36: return resetLog();
    case 37: return logNow();
    case 40: return loggedName(request);
    case 41: return writeLoggedName(request);
    default: return m_context.answerUnknown ? Reply::rejected() : Reply::none();
    }
}

// The answer goes to the PC's listener port, not to the scanning socket.
Reply ControllerCommands::discovery() const
{
    Reply reply = Reply::text("Vireloom " + m_state.name);
    reply.destinationPort = m_context.discoveryAnswerPort;
    reply.copyToSourcePort = m_context.discoveryCopyToSource;
    return reply;
}

// A page outside the memory gets no answer rather than a rejection.
Reply ControllerCommands::logPage(const Request &request)
{
    const long page = request.argument(0);
    if (page < 0 || page >= kPagesInMemory)
        return Reply::none();
    // The settings are stored before the page is read; the other way round the page would date
    // from before the store.
    m_state.storeSettings();
    return Reply::binary(m_state.memory.page(static_cast<int>(page)));
}

Reply ControllerCommands::readClock() const
{
    const auto time = m_context.wallTime;
    const auto day = std::chrono::floor<std::chrono::days>(time);
    const std::chrono::year_month_day date(day);
    const std::chrono::hh_mm_ss clock(time - day);
    // c_encoding counts from Sunday as 0, so the answer has Sunday as 1 and Saturday as 7.
    const unsigned weekday = std::chrono::weekday(day).c_encoding() + 1;
    const long numbers[] = {static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                            static_cast<unsigned>(date.day()), static_cast<long>(weekday),
                            clock.hours().count(), clock.minutes().count(), static_cast<long>(clock.seconds().count())};
    return Reply::text(ReplyText::decimalGroup(numbers));
}

// Takes year, month, day, weekday, hour, minute and second. The weekday (argument 3) is not read,
// and the year has two digits here, 24 for 2024, although readClock answers with the full year.
Reply ControllerCommands::writeClock(const Request &request)
{
    if (request.argumentCount() != 7)
        return Reply::rejected();
    using namespace std::chrono;
    const year_month_day date{year(2000 + static_cast<int>(request.argument(0))),
                              month(static_cast<unsigned>(request.argument(1))),
                              day(static_cast<unsigned>(request.argument(2)))};
    const long hour = request.argument(4), minute = request.argument(5), second = request.argument(6);
    // date.ok() refuses days such as 30 February, but it would accept years of other centuries, so
    // the two-digit year has its own check.
    if (request.argument(0) < 0 || request.argument(0) > 99 || !date.ok() || hour < 0 || hour > 23 || minute < 0
        || minute > 59 || second < 0 || second > 59)
        return Reply::rejected();
    const SimClock::TimePoint wanted = sys_days(date) + hours(hour) + minutes(minute) + seconds(second);
    // The jump is added to the offset already there: 60 s before and a jump of 240 s give 300 s.
    m_state.clockOffset += wanted - m_context.wallTime;
    // Without this, catchUpLog would log the skipped time: two hours forward at a 5-minute
    // interval would write 24 records.
    m_state.logCheckedUpTo = wanted;
    return Reply::ok();
}

// Three lines "key : value"; the version is one token and the HID whole hexadecimal.
Reply ControllerCommands::identity() const
{
    return Reply::text("Name : " + m_state.name + "\r\nVersion : " + m_state.version + "\r\nHID : "
                       + ReplyText::hid(m_state.hid) + "\r\n");
}

// One group per registered module; a board without one answers "<>", not an empty datagram.
Reply ControllerCommands::moduleInformation()
{
    std::string text;
    for (ModuleState &m : m_state.modules) {
        // The order of the tests matters, because take uses the counters up. While emptyGroupAfter
        // lasts, emptyGroup is not touched: with AFTER 2 and COUNT 1, two requests get the whole
        // group, the third "<>" and the fourth the whole group again.
        const bool empty = m.faults.appliesTo(17) && !Faults::take(m.faults.emptyGroupAfter)
                        && Faults::take(m.faults.emptyGroup);
        text += empty ? ReplyText::nothingReady() : moduleGroup(m);
    }
    return Reply::text(text.empty() ? ReplyText::nothingReady() : text);
}

// Lists present modules only, registered or not, so a module pulled out is missing here while
// request 17 still has it. The emptyGroup counters are not used up.
Reply ControllerCommands::detectedModules() const
{
    std::string text;
    for (const ModuleState *m : m_state.detectedModules())
        text += moduleGroup(*m);
    Reply reply = Reply::text(text.empty() ? ReplyText::nothingReady() : text);
    reply.delay = m_state.busTimings.detect;
    return reply;
}

// The controller is busy for the whole rescan: the answer comes at its end, nothing else before.
Reply ControllerCommands::rescanModules()
{
    // The rescan takes effect at once; only its answer is delayed. A controller's own rescan time
    // wins over the network's, even when it is 0.
    ModuleBus(m_state).rescan();
    Reply reply = Reply::ok();
    reply.delay = m_state.busTimings.rescan.value_or(m_context.rescanTime);
    // Uses the steady clock, so setting the controller's clock does not change how long it stays
    // busy.
    m_state.busyUntil = std::chrono::steady_clock::now() + reply.delay;
    return reply;
}

Reply ControllerCommands::bothHidLists() const
{
    std::vector<const ModuleState *> master;
    for (const ModuleState &m : m_state.modules)
        master.push_back(&m);
    // Detected modules come first, registered ones second: a new arrival is only in the first
    // list, a module pulled out only in the second.
    Reply reply = Reply::text(hidList(m_state.detectedModules()) + hidList(master));
    reply.delay = m_state.busTimings.lists;
    return reply;
}

Reply ControllerCommands::logOptions() const
{
    const LogMemory &memory = m_state.memory;
    const long numbers[] = {m_state.logFlags(), m_state.loggedCount, memory.start(), memory.end(),
                            memory.writeAddress()};
    return Reply::text(ReplyText::hexGroup(numbers));
}

// Bit 7 of the write is ignored: the wrap state is the controller's own.
Reply ControllerCommands::writeLogOptions(const Request &request)
{
    const size_t count = request.argumentCount();
    if (count != 1 && count != 3)
        return Reply::rejected();
    const long flags = request.argument(0);
    if (count == 3) {
        // The count comes as high and low byte: 1 and 44 make 300. It is used only after both have
        // passed the byte check, and a rejected request changes nothing.
        const long variables = request.argument(1) * 256 + request.argument(2);
        if (!Request::isByte(request.argument(1)) || !Request::isByte(request.argument(2))
            || variables > m_state.maxLoggedVariables())
            return Reply::rejected();
        // Another count means records of another length, so the log is reset; writing the same
        // count again keeps it.
        if (variables != m_state.loggedCount) {
            m_state.loggedCount = static_cast<int>(variables);
            m_state.memory.reset(true);
        }
        // Names past the count are dropped. Added ones are empty, and loggedValue gives kError for
        // them.
        m_state.loggedNames.resize(static_cast<size_t>(variables));
    }
    const int interval = static_cast<int>(flags & 0x07);
    // Minutes that passed under the old interval are not logged afterwards under the new one.
    if (interval != m_state.logInterval)
        m_state.logCheckedUpTo = m_context.wallTime;
    m_state.logInterval = interval;
    m_state.logFlagBits = static_cast<int>(flags & kKeptLogBits);
    return Reply::ok();
}

// Clears the records only; interval, count and names stay.
Reply ControllerCommands::resetLog()
{
    m_state.memory.reset(true);
    return Reply::ok();
}

// The inputs are read first so that the record holds present values. logCheckedUpTo stays as it
// is, so the regular records still come when due.
Reply ControllerCommands::logNow()
{
    m_state.refreshInputs(m_context.wallTime);
    m_state.takeLogRecord(m_context.wallTime);
    return Reply::ok();
}

Reply ControllerCommands::loggedName(const Request &request) const
{
    const long index = request.argument(0);
    // The count and the list of names can differ in length, since writeLoggedName extends only the
    // list; both limits are needed.
    if (index < 0 || index >= m_state.loggedCount || index >= static_cast<long>(m_state.loggedNames.size()))
        return Reply::text(ReplyText::nothingReady());
    return Reply::text(ReplyText::group(m_state.loggedNames[static_cast<size_t>(index)]));
}

Reply ControllerCommands::writeLoggedName(const Request &request)
{
    const long index = request.argument(0);
    // The limit is what a record can hold, not the present count, so a name may be written before
    // the count is raised.
    if (index < 0 || index >= m_state.maxLoggedVariables())
        return Reply::rejected();
    auto &names = m_state.loggedNames;
    // The list grows but never shrinks here: writing index 4 into two names makes five, with 2 and
    // 3 empty.
    names.resize(std::max(names.size(), static_cast<size_t>(index) + 1));
    names[static_cast<size_t>(index)] = request.nameFrom(1);
    return Reply::ok();
}

} // namespace vireloom::sim
