#pragma once

#include "serialfaults.h"

#include <map>
#include <string>

namespace vireloom::sim {

// The serial boards asked for on the command line: --serial-board I[=LINK] and
// --serial-fault I.KNOB[=VALUE].
class SerialBoardFlags {
public:
    struct Board {
        std::string link;
        SerialFaults faults;
    };

    static bool handles(const std::string &flag);
    bool take(const std::string &flag, const std::string &value, std::string &error);
    // False with \a error when a board names a controller the network does not have.
    bool check(int controllerCount, std::string &error) const;
    const std::map<int, Board> &boards() const { return m_boards; }

    static const char *helpText();

private:
    bool takeBoard(const std::string &value, std::string &error);
    bool takeFault(const std::string &value, std::string &error);

    std::map<int, Board> m_boards;
};

} // namespace vireloom::sim
