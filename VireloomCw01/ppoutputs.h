#pragma once
// "Outputs -- Template : Temperature (v1.0)": the outputs the ranges turn on and off. Leaving it
// puts every chosen output into one list of every range and drops the others from them.

#include "networkvariablespage.h"

namespace vireloom {

class PpOutputs : public NetworkVariablesPage {
    Q_OBJECT

public:
    explicit PpOutputs(PSheet& sheet);

    bool OnKillActive() override;
    void Store() override;

protected:
    void Load() override;
};

} // namespace vireloom
