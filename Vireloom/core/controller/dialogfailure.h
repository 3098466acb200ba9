#pragma once
// The steps of the clock panel, the program execution switch and the logging interval that can
// fail, each by its exchange or by its reply. Every host dialog tells each in its own words.

namespace vireloom {

enum class DialogFailure : int {
    None,
    ReadClockExchange,
    ReadClockReply,          ///< not exactly seven numbers
    WriteClockExchange,
    WriteClockReply,         ///< not "<OK>"
    ReadProgramExchange,
    ReadProgramReply,        ///< fewer than two numbers
    SwitchReadExchange,
    SwitchReadReply,         ///< no number
    SwitchWriteExchange,
    SwitchWriteReply,        ///< not "<OK>"
    ReadLogExchange,
    ReadLogReply,            ///< fewer than two numbers
    IntervalReadExchange,
    IntervalReadReply,       ///< no number
    IntervalWriteExchange,
    IntervalWriteReply,      ///< not "<OK>"
    Count
};

} // namespace vireloom
