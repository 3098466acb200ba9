#pragma once
// The reply parsers of the command catalogue. A parser that returns nothing means the read failed
// and the caller keeps what it had. Replies are the text as received, up to its first NUL.

#include "clockreading.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vireloom {

/// The reply of request 32: program flags (bit 0: it runs), code page count and page sums.
struct CodeOptions {
    int flags = 0;
    int pageCount = 0;
    std::vector<int64_t> pageSums;  ///< as many as the reply held after the first two numbers
};

/// The reply of request 34: log flags, logged-variable count and the log's geometry.
struct LogOptions {
    /// A record holds at most this many values; a larger count is no log this program can read.
    static constexpr int kMaxVariables = 256;

    int numbersRead = 0;  ///< how many of the five numbers the reply held; callers need 1, 2 or 5
    int flags = 0;
    int variableCount = 0;
    int64_t startAddress = 0;
    int64_t endAddress = 0;
    int64_t writeAddress = 0;

    int intervalIndex() const { return flags & 7; }
    bool wrapped() const { return (flags & 0x80) != 0; }
    int64_t recordSize() const { return 5 + 2 * int64_t{variableCount}; }
};

/// The reply of request 79: the names in point order, and whether a group reported a module error.
struct ModuleVariableNames {
    std::vector<std::string> names;
    bool moduleError = false;
};

/// \brief Parsers for the controllers' replies, one per command that the core reads.
class ControllerReplies {
public:
    static constexpr int kLogPageSize = 1024;

    static bool isOk(std::string_view reply) { return reply == "<OK>"; }
    static bool isModuleNotReady(std::string_view reply) { return reply == "< ! >"; }
    static bool isNothingReady(std::string_view reply) { return reply == "<>"; }
    /// Request 5: a page needs at least 1024 bytes; only those are used.
    static bool isCompleteLogPage(int bytesReceived) { return bytesReceived >= kLogPageSize; }

    /// \brief Request 8: exactly seven decimal numbers; month, day and time clamped into range.
    static std::optional<ClockReading> parseClock(std::string_view reply);
    /// \brief Requests 24 and 45: the one decimal number of the group; nothing when it holds none.
    static std::optional<int> parseSingleNumber(std::string_view reply);
    /// \brief Request 32 (hexadecimal): at least the flags and the page count.
    static std::optional<CodeOptions> parseCodeOptions(std::string_view reply);
    /// \brief Request 34 (hexadecimal): as many of the five numbers as the reply holds.
    static LogOptions parseLogOptions(std::string_view reply);
    /// \brief Request 38 (hexadecimal): exactly 259 numbers, of which the last 256 are the page.
    static std::optional<std::array<uint8_t, 256>> parseCodePage(std::string_view reply);
    /// \brief Request 40: the first token, with blank, "<", "!" and ">" as delimiters.
    static std::string parseLogVariableName(std::string_view reply);
    /// \brief Request 42: one name per group, up to 64; stops at an empty or unprintable group.
    static std::vector<std::string> parseParameterBlock(std::string_view reply);
    /// \brief Request 79: up to 16 names; a group that starts with "!" is a module error and ends the list.
    static ModuleVariableNames parseModuleVariableNames(std::string_view reply);
    /// \brief Request 96: exactly 32 numbers are needed (more are ignored), each kept to its low 8 bits.
    static std::optional<std::array<uint8_t, 32>> parseModuleConfigCompact(std::string_view reply);
    /// \brief Request 97: exactly 16 numbers are needed (more are ignored).
    static std::optional<std::array<int, 16>> parseModuleIoCompact(std::string_view reply);
};

} // namespace vireloom
