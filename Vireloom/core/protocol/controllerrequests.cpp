/*
 * Builds the text of each controller request from its command number and arguments. Short requests
 * are formatted in one call; those with a longer payload are opened, filled number by number and
 * closed here, so every such path must add its own ending. Names travel as character codes through
 * one helper. Byte order and the blanks before the closing bracket differ between commands, so one
 * command's layout cannot be reused for another.
 */
#include "controllerrequests.h"

#include "controllerprotocolcommand.h"
#include "requesttext.h"

namespace vireloom {

namespace {

// Works on its own copy of the opened request. The closing text comes from the caller because the
// final 0 and bracket are spaced differently: "0>", " 0>" or "0 >".
std::string nameRequest(std::string request, std::string_view name, std::string_view closing)
{
    RequestText::appendNameCodes(request, name);
    return request + std::string(closing);
}

} // namespace

std::string ControllerRequests::identify() { return RequestText::format(CmdIdentify); }
std::string ControllerRequests::readEepromPage(int page) { return RequestText::format(CmdReadEepromPage, {page}); }
std::string ControllerRequests::readClock() { return RequestText::format(CmdReadClock); }

std::string ControllerRequests::writeClock(const ClockReading& clock)
{
    std::string request = RequestText::openPayload(CmdWriteClock, {});
    // The order of the fields is the order in which they are sent. The year goes out as an offset,
    // 2024 as 24, and no field is checked for range here.
    for (int field : {clock.year - 2000, clock.month, clock.day, clock.dayOfWeek, clock.hour, clock.minute,
                      clock.second})
        RequestText::appendNumber(request, field);
    return request + ">";
}

std::string ControllerRequests::readIdentity() { return RequestText::format(CmdReadIdentity); }
std::string ControllerRequests::readInformation() { return RequestText::format(CmdReadInformation); }
std::string ControllerRequests::readModuleList3() { return RequestText::format(CmdReadModuleList3); }
std::string ControllerRequests::synchronizeModules() { return RequestText::format(CmdSynchronizeModules); }
std::string ControllerRequests::readModuleList12() { return RequestText::format(CmdReadModuleList12); }
std::string ControllerRequests::readAlarmState() { return RequestText::format(CmdReadAlarmState, {1}); }

std::string ControllerRequests::readCodeOptions() { return RequestText::format(CmdReadCodeOptions); }

// Sends the flags without a page count, cut to their low byte.
std::string ControllerRequests::writeCodeOptions(int flags)
{
    return RequestText::format(CmdWriteCodeOptions, {flags & 0xFF});
}

// Unlike the form with flags alone, this one sends the flags unmasked, so the caller must keep
// them in range.
std::string ControllerRequests::writeCodeOptions(int flags, int pageCount)
{
    return RequestText::format(CmdWriteCodeOptions, {flags, pageCount});
}

// Only bit 0 changes, so the flags passed in should be those the controller last reported: 6 with
// run gives 7, and 7 without run gives 6.
std::string ControllerRequests::switchProgram(int flagsRead, bool run)
{
    return writeCodeOptions((flagsRead & ~1) | (run ? 1 : 0));
}

std::string ControllerRequests::readLogOptions() { return RequestText::format(CmdReadLogOptions); }

std::optional<std::string> ControllerRequests::writeLogInterval(int flagsRead, int intervalIndex)
{
    // Nothing is returned when the interval is already set, so the caller has no request to send.
    if ((flagsRead & 7) == (intervalIndex & 7))
        return std::nullopt;
    // The upper five flag bits are kept and the low three replaced: flags 0x85 with index 3 give
    // 0x83. An index above 7 wraps, 10 becoming 2.
    return RequestText::format(CmdWriteLogOptions, {((flagsRead & 0xF8) | (intervalIndex & 7)) & 0xFF});
}

std::string ControllerRequests::writeLogOptions(int flags, int loggedCount)
{
    // The count goes high byte first, so 256 is sent as 1 and 0.
    return RequestText::format(CmdWriteLogOptions, {flags, (loggedCount >> 8) & 0xFF, loggedCount & 0xFF});
}

std::string ControllerRequests::resetLog() { return RequestText::format(CmdResetLog); }
std::string ControllerRequests::logNow() { return RequestText::format(CmdLogNow); }
std::string ControllerRequests::readCodePage(int page) { return RequestText::format(CmdReadCodePage, {page}); }

// The span's fixed extent makes a whole page a condition of the call; the page number itself is
// not checked.
std::string ControllerRequests::writeCodePage(int page, std::span<const uint8_t, 256> bytes)
{
    std::string request = RequestText::openPayload(CmdWriteCodePage, {page});
    for (uint8_t byte : bytes)
        RequestText::appendNumber(request, byte);
    return request + ">";
}

std::string ControllerRequests::readLogVariableName(int index)
{
    return RequestText::format(CmdReadLogVariableName, {index});
}

std::string ControllerRequests::writeLogVariableName(int index, std::string_view name)
{
    // No blank is added before the final 0, unlike for program variable names.
    return nameRequest(RequestText::openPayload(CmdWriteLogVariableName, {index}), name, "0>");
}

std::string ControllerRequests::readParameterBlock(int block)
{
    return RequestText::format(CmdReadParameterBlock, {block});
}

std::string ControllerRequests::writeProgramVariableName(int index, std::string_view name)
{
    return nameRequest(RequestText::openPayload(CmdWriteProgramVariableName, {index}), name, " 0>");
}

std::string ControllerRequests::readParameter(int parameter)
{
    return RequestText::format(CmdReadParameter, {parameter});
}

std::string ControllerRequests::writeParameter(int parameter, int value)
{
    // The low byte goes first here, the reverse of the log count and the module outputs: 300 is
    // sent as 44 and 1. Bits above the low 16 are dropped.
    return RequestText::format(CmdWriteParameter, {parameter, value & 0xFF, (value >> 8) & 0xFF});
}

std::string ControllerRequests::peek(int block) { return RequestText::format(CmdPeek, {block}); }

// The factory switch selects a different command number; the argument is the module in both cases.
std::string ControllerRequests::resetModule(int module, bool factory)
{
    return RequestText::format(factory ? CmdResetModuleToFactory : CmdResetModule, {module});
}

std::string ControllerRequests::readModuleConfig(int module)
{
    return RequestText::format(CmdReadModuleConfig, {module});
}

std::string ControllerRequests::writeModuleConfig(int module, std::span<const uint8_t, 32> bytes)
{
    std::string request = RequestText::openPayload(CmdWriteModuleConfig, {module});
    for (uint8_t byte : bytes)
        RequestText::appendNumber(request, byte);
    return request + ">";
}

std::string ControllerRequests::writeModuleName(int module, std::string_view name)
{
    // The name's terminating NUL travels as its own "0 ", then the blank-less ">".
    return nameRequest(RequestText::openPayload(CmdWriteModuleName, {module}), name, "0 >");
}

std::string ControllerRequests::writeModuleVariableName(int module, int point, std::string_view name)
{
    // Two numbers precede the name, the module and then the point within it.
    return nameRequest(RequestText::openPayload(CmdWriteModuleVariableName, {module, point}), name, "0>");
}

std::string ControllerRequests::readModuleVariableNames(int module)
{
    return RequestText::format(CmdReadModuleVariableNames, {module});
}

std::string ControllerRequests::refreshIo() { return RequestText::format(CmdRefreshIo); }
std::string ControllerRequests::readModuleIo(int module) { return RequestText::format(CmdReadModuleIo, {module}); }

std::string ControllerRequests::writeModuleOutputs(int module, std::span<const int> outputValues)
{
    std::string request = RequestText::openPayload(CmdWriteModuleOutputs, {module});
    // Each value takes two numbers, high byte first: 1000 becomes 3 and 232, and -1 becomes 255
    // and 255. The span's length decides how many outputs are sent, and an empty span leaves only
    // the module number.
    for (int value : outputValues) {
        RequestText::appendNumber(request, (value >> 8) & 0xFF);
        RequestText::appendNumber(request, value & 0xFF);
    }
    return request + ">";
}

std::string ControllerRequests::readModuleConfigCompact(int module)
{
    return RequestText::format(CmdReadModuleConfigCompact, {module});
}

std::string ControllerRequests::readModuleIoCompact(int module)
{
    return RequestText::format(CmdReadModuleIoCompact, {module});
}

} // namespace vireloom
