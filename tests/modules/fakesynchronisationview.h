/*
 * Stands in for the synchronisation dialog in tests by keeping the last heading, result text and
 * enabled states, counting list fills and collecting the adopted replies in order.
 */
#pragma once
// Records what the module synchronisation did to its dialog and to the records.

#include "core/modules/synchronisationview.h"

#include <string>
#include <vector>

namespace vireloom::test {

class FakeSynchronisationView : public SynchronisationView {
public:
    void SetHeading(const std::string& text) override { heading = text; }
    void SetResultText(const std::string& text) override { resultText = text; }
    void EnableModuleList(bool enabled) override { listEnabled = enabled; }
    void EnableSynchronize(bool enabled) override { synchronizeEnabled = enabled; }
    void FillModuleList() override { ++fills; }
    void AdoptModuleInformation(const std::string& reply) override { adopted.push_back(reply); }

    std::string heading;
    std::string resultText;
    // The two flags start out opposite, so a test sees a call that disables the list or enables
    // Synchronize.
    bool listEnabled = true;
    bool synchronizeEnabled = false;
    int fills = 0;
    std::vector<std::string> adopted;
};

} // namespace vireloom::test
