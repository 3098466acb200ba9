/*
 * Answers the requests that store, start and inspect a controller's program, working directly on
 * the ControllerState it was given. The command number picks one method, which returns the Reply;
 * a rejected request leaves the state as it was. Code pages and names are written first, then
 * writeProgramState() takes the page count and runOrStop() has Firmware start or stop the program.
 * A parameter write can hold back the peek for some requests, and the peek blocks are kept in the
 * runtime so that one reading can span several requests.
 */
#include "programcommands.h"

#include "firmware.h"
#include "peeklayout.h"
#include "replytext.h"

#include <algorithm>

namespace vireloom::sim {

namespace {

// With names cut to 28 characters, 64 groups take at most 64 * 30 = 1920 bytes.
constexpr int kParameterBlock = 64;
constexpr size_t kMaxNames = 1024;
// 64 names of a block of 42, each with its "<>", must fit one 2048-byte reply.
constexpr size_t kMaxProgramName = 28;
constexpr uint8_t kRunning = 0x01;

} // namespace

ProgramCommands::ProgramCommands(ControllerState &state, const CommandContext &context)
    : m_state(state), m_context(context)
{
}

bool ProgramCommands::handles(int command)
{
    switch (command) {
    case 32: case 33: case 38: case 39: case 42: case 44: case 45: case 46: case 47: return true;
    default: return false;
    }
}

/*! \brief Carries out \a request and builds the controller's answer. */
Reply ProgramCommands::handle(const Request &request)
{
    // Ask handles() first: the default branch serves 47, but would also treat a number missing
    // from both lists as a peek. A new command belongs in both switches.
    switch (request.command()) {
    case 32: return programState();
    case 33: return writeProgramState(request);
    case 38: return codePage(request);
    case 39: return writeCodePage(request);
    case 42: return parameterBlock(request);
    case 44: return writeProgramName(request);
    case 45: return parameter(request);
    case 46: return writeParameter(request);
    default: return peek(request);
    }
}

// "<F N S0 ... SN-1>" in hexadecimal; the sum knob sends only each sum's low byte.
Reply ProgramCommands::programState()
{
    // Asked once, before the loop, so a single use of the knob covers the sums of all pages in
    // this reply: 0x1234 then goes out as 0x34.
    const bool lowBytes = knob(m_state.faults.corruptPageSum, 32);
    std::vector<long> numbers = {m_state.programFlags, m_state.programPages};
    for (int page = 0; page < m_state.programPages; ++page)
        numbers.push_back(static_cast<long>(m_state.pageSum(page) & (lowBytes ? 0xFFu : ~0u)));
    return Reply::text(ReplyText::hexGroup(numbers));
}

// "<33 f>" sets the flags, bit 0 running or stopping; "<33 f N>" also announces N pages.
Reply ProgramCommands::writeProgramState(const Request &request)
{
    const size_t count = request.argumentCount();
    if (count != 1 && count != 2)
        return Reply::rejected();
    if (count == 2) {
        // Checked before anything is stored. The value is a count, not an index, so kCodePages
        // itself is allowed.
        const long pages = request.argument(1);
        if (pages < 0 || pages > ControllerState::kCodePages)
            return Reply::rejected();
        m_state.programPages = static_cast<int>(pages);
    }
    const auto flags = static_cast<uint8_t>(request.argument(0) & 0xFF);
    // The three-number form with bit 0 set follows a download: the new pages are started afresh.
    if (count == 2 && (flags & kRunning))
        Firmware(m_state).stop();
    return runOrStop(flags);
}

Reply ProgramCommands::runOrStop(uint8_t flags)
{
    // Whether the program was running is read before programFlags is overwritten, because the
    // choices below depend on the state before the request. An ignored stop puts the running bit
    // back and still answers OK. The knob is consulted only while the program runs, so stopping a
    // stopped program does not use up its count.
    Firmware firmware(m_state);
    const bool wasRunning = firmware.running();
    if (!(flags & kRunning)) {
        const bool ignored = wasRunning && knob(m_state.faults.ignoreStop, 33);
        m_state.programFlags = static_cast<uint8_t>(flags | (ignored ? kRunning : 0));
        if (!ignored)
            firmware.stop();
        return Reply::ok();
    }
    // The other flag bits are stored at once, the running bit is held back. A program that already
    // runs gets it back without a restart; otherwise start() is entered with the bit clear.
    m_state.programFlags = static_cast<uint8_t>(flags & ~kRunning);
    if (wasRunning) {
        m_state.programFlags |= kRunning;
        return Reply::ok();
    }
    // Nothing unverified runs: refused pages leave the program stopped.
    return firmware.start() ? Reply::ok() : Reply::text(ReplyText::refused());
}

Reply ProgramCommands::codePage(const Request &request) const
{
    // Any page of the code memory can be read, including those beyond programPages. The reply is
    // page number, page size and sum, followed by the bytes.
    const long page = request.argument(0);
    if (page < 0 || page >= ControllerState::kCodePages)
        return Reply::rejected();
    std::vector<long> numbers = {page, ControllerState::kCodePageSize,
                                 static_cast<long>(m_state.pageSum(static_cast<int>(page)))};
    for (uint8_t byte : m_state.code[static_cast<size_t>(page)])
        numbers.push_back(byte);
    return Reply::text(ReplyText::hexGroup(numbers));
}

Reply ProgramCommands::writeCodePage(const Request &request)
{
    const long page = request.argument(0);
    const auto &args = request.arguments();
    // Needs the page number and exactly one full page of bytes. The size is tested before the
    // range from begin() + 1 is formed, and every byte is checked before the first is copied, so a
    // page is never half written.
    if (page < 0 || page >= ControllerState::kCodePages || args.size() != 1 + ControllerState::kCodePageSize
        || !std::all_of(args.begin() + 1, args.end(), Request::isByte))
        return Reply::rejected();
    std::transform(args.begin() + 1, args.end(), m_state.code[static_cast<size_t>(page)].begin(),
                   [](long byte) { return static_cast<uint8_t>(byte); });
    // Lets the next start know that the variables begin afresh; a program already running keeps
    // its verified copy.
    m_state.runtime.pagesWritten = true;
    return Reply::ok();
}

Reply ProgramCommands::parameterBlock(const Request &request) const
{
    const long block = request.argument(0);
    if (block < 0)
        return Reply::rejected();
    std::string text;
    const auto &names = m_state.programNames;
    // With 100 names, block 1 covers indexes 64 to 99 and returns 36 groups. A block past the last
    // name leaves the text empty and gets the "nothing ready" reply.
    for (size_t i = static_cast<size_t>(block) * kParameterBlock;
         i < names.size() && i < static_cast<size_t>(block + 1) * kParameterBlock; ++i)
        text += ReplyText::group(names[i]);
    return Reply::text(text.empty() ? ReplyText::nothingReady() : text);
}

// An empty name ends the list: the download closes it with one at index = count.
Reply ProgramCommands::writeProgramName(const Request &request)
{
    const long index = request.argument(0);
    if (index < 0 || index >= static_cast<long>(kMaxNames))
        return Reply::rejected();
    auto &names = m_state.programNames;
    const std::string name = request.nameFrom(1).substr(0, kMaxProgramName);
    if (name.empty()) {
        // Only ever shortens the list: with 5 names, an empty name at index 3 keeps 0 to 2, and
        // one at index 9 changes nothing.
        names.resize(std::min(names.size(), static_cast<size_t>(index)));
    } else {
        // Names may arrive in any order. Writing index 4 into a list of 2 grows it to 5, with 2
        // and 3 empty until they are written.
        names.resize(std::max(names.size(), static_cast<size_t>(index) + 1));
        names[static_cast<size_t>(index)] = name;
    }
    return Reply::ok();
}

Reply ProgramCommands::parameter(const Request &request) const
{
    const long index = request.argument(0);
    if (index < 0 || index >= ControllerState::kParameters)
        return Reply::rejected();
    // Sent in decimal and with its sign, unlike the hexadecimal groups of the state and page
    // replies.
    return Reply::text(ReplyText::group(std::to_string(m_state.parameters[static_cast<size_t>(index)])));
}

Reply ProgramCommands::writeParameter(const Request &request)
{
    const long index = request.argument(0);
    if (request.argumentCount() != 3 || index < 0 || index >= ControllerState::kParameters
        || !Request::isByte(request.argument(1)) || !Request::isByte(request.argument(2)))
        return Reply::rejected();
    // The low byte comes first: 44 and 1 give 1 * 256 + 44 = 300, while 255 and 255 give 65535,
    // stored as -1.
    const auto value = static_cast<uint16_t>(request.argument(2) * 256 + request.argument(1));
    m_state.parameters[static_cast<size_t>(index)] = static_cast<int16_t>(value);
    // Reloads the count of peeks that will be answered "nothing ready" after this change.
    m_state.peekNotReadyLeft = m_state.peekNotReadyAfterChange;
    return Reply::ok();
}

// Block 0 takes a fresh text; the later blocks are cut from that same text.
Reply ProgramCommands::peek(const Request &request)
{
    const long block = request.argument(0);
    if (block < 0 || block >= PeekLayout::kBlocks)
        return Reply::rejected();
    // A request for any valid block uses up one of these answers, not just one for block 0.
    if (m_state.peekNotReadyLeft > 0) {
        --m_state.peekNotReadyLeft;
        return Reply::text(ReplyText::nothingReady());
    }
    std::vector<std::string> &blocks = m_state.runtime.peekBlocks;
    // A later block asked for before any block 0 also builds the text, as there is none to cut
    // from.
    if (block == 0 || blocks.empty())
        blocks = PeekLayout::blocks(m_state, m_state.faults.parametersAtBlockStart);
    const auto index = static_cast<size_t>(block);
    return Reply::text(index < blocks.size() ? blocks[index] : PeekLayout::kPastTheEnd);
}

// A knob of the controller for this command: acts while its count lasts.
bool ProgramCommands::knob(int &count, int command) const
{
    // The command is tested first, so one the faults do not apply to leaves the count untouched.
    return m_state.faults.appliesTo(command) && Faults::take(count);
}

} // namespace vireloom::sim
