#pragma once
// The flag word of a record refresh.

namespace vireloom {

enum RefreshFlags : int {
    RefreshInformation = 0x100,  ///< request 17: the controller's module list
    RefreshModuleConfig = 0x200, ///< request 96 per module
    RefreshModuleValues = 0x400, ///< request 97 per module
    RefreshModuleNames = 0x800,  ///< request 79 per module
    RefreshLogInfo = 0x1000,     ///< request 34 and the logged-variable names (40)
    RefreshAllModules = 0x8000,  ///< every controller / every module; without it one in turn
};

/// What the poll thread asks of every controller.
inline constexpr int RefreshPoll = 0x8F00;

} // namespace vireloom
