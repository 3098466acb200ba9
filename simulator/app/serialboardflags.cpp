/*
 * Reads the two flags that give controllers a serial port and make it misbehave, and gathers them
 * in one entry per controller index. Each flag fills its own half of the entry, the link or the
 * faults, so they may come in either order. The upper limit of an index is tested only by check,
 * which has to run once the number of controllers is known.
 */
#include "serialboardflags.h"

#include <charconv>

namespace vireloom::sim {

namespace {

bool readNumber(const std::string &text, int &value)
{
    // The number must fill the whole text: "3" passes, while "3x", " 3", "+3" and an empty text
    // fail.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

} // namespace

bool SerialBoardFlags::handles(const std::string &flag)
{
    return flag == "--serial-board" || flag == "--serial-fault";
}

bool SerialBoardFlags::take(const std::string &flag, const std::string &value, std::string &error)
{
    // Anything but --serial-board is treated as a fault, so handles must have accepted the flag
    // first.
    return flag == "--serial-board" ? takeBoard(value, error) : takeFault(value, error);
}

bool SerialBoardFlags::check(int controllerCount, std::string &error) const
{
    for (const auto &[index, board] : m_boards) {
        // Negative indexes were refused when the flags were read, so only the upper end is left to
        // test.
        if (index >= controllerCount) {
            error = "--serial-board: no controller " + std::to_string(index);
            return false;
        }
    }
    return true;
}

// "I" or "I=LINK".
bool SerialBoardFlags::takeBoard(const std::string &value, std::string &error)
{
    const size_t equals = value.find('=');
    int index = -1;
    // Without an equals sign the position is npos and substr gives the whole text, so "2" and
    // "2=/tmp/port" both read index 2.
    if (!readNumber(value.substr(0, equals), index) || index < 0) {
        error = "--serial-board wants INDEX or INDEX=LINK, not " + value;
        return false;
    }
    // Repeating the flag for one index replaces the link, and leaves its faults alone.
    m_boards[index].link = equals == std::string::npos ? std::string() : value.substr(equals + 1);
    return true;
}

// "I.KNOB" or "I.drop-echo=K"; the board itself comes with --serial-board.
bool SerialBoardFlags::takeFault(const std::string &value, std::string &error)
{
    const size_t dot = value.find('.');
    int index = -1;
    if (dot == std::string::npos || !readNumber(value.substr(0, dot), index) || index < 0) {
        error = "--serial-fault wants INDEX.KNOB, not " + value;
        return false;
    }
    const std::string knob = value.substr(dot + 1);
    // A reference into the stored entry, so several faults for one controller add up over repeated
    // flags.
    SerialFaults &faults = m_boards[index].faults;
    // The drop-echo case does its work inside its condition, which is why its body is empty:
    // readNumber writes the number after the 10 characters of "drop-echo=" straight into
    // dropEchoAt. "drop-echo=5" stores 5; "drop-echo=-1" fails the last test and ends in the error
    // below.
    if (knob == "silent") {
        faults.silent = true;
    } else if (knob == "wrong-id") {
        faults.wrongIdentification = true;
    } else if (knob == "bad-check") {
        faults.corruptCheckByte = true;
    } else if (knob == "plus-line") {
        faults.plusLine = true;
    } else if (knob == "reject-writes") {
        faults.rejectWrites = true;
    } else if (knob.rfind("drop-echo=", 0) == 0 && readNumber(knob.substr(10), faults.dropEchoAt) &&
               faults.dropEchoAt >= 0) {
    } else {
        error = "--serial-fault: unknown knob " + knob + " (see --help)";
        return false;
    }
    return true;
}

const char *SerialBoardFlags::helpText()
{
    // Begins with two blanks and ends with a line break because CommandLine::helpText sets it
    // between its own flag lines.
    return R"(  --serial-board I[=LINK]
                         give controller I a serial port: a pseudo-terminal speaking the serial
                         set-up protocol, sharing the controller's settings block; announced as
                         "serial I PATH" (PATH: LINK, a symbolic link made to the terminal, when
                         given; else the terminal itself) before "ready" (repeatable)
  --serial-fault I.KNOB  a fault of controller I's serial board: silent (answers nothing),
                         wrong-id (another identification word), bad-check (the block read
                         carries a wrong check byte), drop-echo=K (byte K of a written block is
                         not echoed), plus-line (a "+" line before the answer to a write),
                         reject-writes (a written block is answered but not stored)
)";
}

} // namespace vireloom::sim
