#pragma once

namespace vireloom::sim {

// Fault knobs of a board on its serial port. Each stays on until changed.
struct SerialFaults {
    bool silent = false;              // answers nothing, not even the attention "+"
    bool wrongIdentification = false; // "v" is answered with another board's word
    bool corruptCheckByte = false;    // "x" sends the block with a check byte one off
    int dropEchoAt = -1;              // byte k (from 0) of a written block is not echoed
    bool plusLine = false;            // a written block is answered "+" before the final line
    bool rejectWrites = false;        // a written block is answered but not stored
};

} // namespace vireloom::sim
