#pragma once
// Every request the system sends to a controller, as exact text. Module numbers count from 1,
// variable and point numbers from 0. Names are bytes (Latin-1), sent one signed decimal each.

#include "clockreading.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace vireloom {

/// \brief The request builders of the command catalogue.
class ControllerRequests {
public:
    static std::string identify();                       ///< <1>
    static std::string readEepromPage(int page);         ///< <5 p>
    static std::string readClock();                      ///< <8>
    /// <9 YY MM DD W hh mm ss > with YY the year minus 2000.
    static std::string writeClock(const ClockReading& clock);
    static std::string readIdentity();                   ///< <16>
    static std::string readInformation();                ///< <17>
    static std::string readModuleList3();                ///< <18>
    static std::string synchronizeModules();             ///< <19>
    static std::string readModuleList12();               ///< <20>
    static std::string readAlarmState();                 ///< <24 1>

    static std::string readCodeOptions();                ///< <32>
    /// <33 f>, f kept to 8 bits.
    static std::string writeCodeOptions(int flags);
    /// <33 f N>: with f 0 before a download of N pages, 1 after it.
    static std::string writeCodeOptions(int flags, int pageCount);
    /// The run/stop switch: the flags read by request 32 with bit 0 set to \a run.
    static std::string switchProgram(int flagsRead, bool run);

    static std::string readLogOptions();                 ///< <34>
    /// <35 f>: the low 8 bits of the flags read by 34 with bits 0..2 replaced by the interval
    /// index; nothing when the index did not change.
    static std::optional<std::string> writeLogInterval(int flagsRead, int intervalIndex);
    /// <35 F hi lo>: the flags and the new number of logged variables as high and low byte.
    static std::string writeLogOptions(int flags, int loggedCount);
    static std::string resetLog();                       ///< <36>
    static std::string logNow();                         ///< <37>

    static std::string readCodePage(int page);           ///< <38 p>
    /// <39 p b0 ... b255 >, bytes unsigned.
    static std::string writeCodePage(int page, std::span<const uint8_t, 256> bytes);
    static std::string readLogVariableName(int index);   ///< <40 i>
    /// <41 i c ... 0>
    static std::string writeLogVariableName(int index, std::string_view name);
    static std::string readParameterBlock(int block);    ///< <42 k>
    /// <44 i c ...  0> (two blanks before the 0)
    static std::string writeProgramVariableName(int index, std::string_view name);
    static std::string readParameter(int parameter);     ///< <45 p>
    /// <46 p lo hi> of the 16-bit value.
    static std::string writeParameter(int parameter, int value);
    static std::string peek(int block);                  ///< <47 k>

    /// <64 m>, or <65 m> to revert the module to its factory settings as well.
    static std::string resetModule(int module, bool factory);
    static std::string readModuleConfig(int module);     ///< <72 m>
    /// <73 m b0 ... b31 >
    static std::string writeModuleConfig(int module, std::span<const uint8_t, 32> bytes);
    /// <74 m c ... 0 >
    static std::string writeModuleName(int module, std::string_view name);
    /// <76 m k c ... 0>
    static std::string writeModuleVariableName(int module, int point, std::string_view name);
    static std::string readModuleVariableNames(int module); ///< <79 m>
    static std::string refreshIo();                      ///< <80>, no module number
    static std::string readModuleIo(int module);         ///< <83 m>
    /// <84 m hi lo ... >, one pair per output point (beeper first); -1 is on, 0x8001 leaves it.
    static std::string writeModuleOutputs(int module, std::span<const int> outputValues);
    static std::string readModuleConfigCompact(int module); ///< <96 m>
    static std::string readModuleIoCompact(int module);     ///< <97 m>
};

} // namespace vireloom
