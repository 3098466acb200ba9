#pragma once

#include "controllerstate.h"
#include "simclock.h"

namespace vireloom::sim {

// The controller's program firmware: it verifies the downloaded pages before it starts them,
// and scans the started program once a second of the simulator's clock, binding the program's
// inputs and outputs to module points by name. A program that fails verification stays
// stopped; nothing unverified ever runs.
class Firmware {
public:
    static constexpr int kScanSeconds = 1;
    // A clock that jumps far ahead is not caught up scan by scan.
    static constexpr int kMaxCatchUpScans = 60;

    explicit Firmware(ControllerState &state) : m_state(state) {}

    bool start();
    void stop();
    bool running() const;
    void catchUp(SimClock::TimePoint now);
    void scan();

private:
    void readPoints();

    ControllerState &m_state;
};

} // namespace vireloom::sim
