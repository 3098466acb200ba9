/*
 * Names the numbers that select a controller command, in an unscoped enum so that a name passes as
 * an int without a cast. The numbers are part of the exchange with the controller, so changing one
 * sends a different command.
 */
#pragma once

namespace vireloom {

/// The numbered commands a controller understands; the command number is a request's first number.
enum ControllerProtocolCommand : int {
    CmdIdentify = 1,
    CmdReadEepromPage = 5,
    CmdReadClock = 8,
    CmdWriteClock = 9,
    CmdReadIdentity = 16,
    CmdReadInformation = 17,
    CmdReadModuleList3 = 18,
    CmdSynchronizeModules = 19,
    CmdReadModuleList12 = 20,
    CmdReadAlarmState = 24,
    CmdReadCodeOptions = 32,
    // Sent with the flags alone or with the flags and a page count.
    CmdWriteCodeOptions = 33,
    CmdReadLogOptions = 34,
    CmdWriteLogOptions = 35,
    CmdResetLog = 36,
    CmdLogNow = 37,
    CmdReadCodePage = 38,
    CmdWriteCodePage = 39,
    CmdReadLogVariableName = 40,
    CmdWriteLogVariableName = 41,
    CmdReadParameterBlock = 42,
    CmdWriteProgramVariableName = 44,
    CmdReadParameter = 45,
    CmdWriteParameter = 46,
    CmdPeek = 47,
    CmdResetModule = 64,
    CmdResetModuleToFactory = 65,
    CmdReadModuleConfig = 72,
    CmdWriteModuleConfig = 73,
    CmdWriteModuleName = 74,
    CmdWriteModuleVariableName = 76,
    CmdReadModuleVariableNames = 79,
    CmdRefreshIo = 80,
    CmdReadModuleIo = 83,
    CmdWriteModuleOutputs = 84,
    // Replies to 96 and 97 are read by position, 32 and 16 decimals.
    CmdReadModuleConfigCompact = 96,
    CmdReadModuleIoCompact = 97,
};

} // namespace vireloom
