#pragma once
// What the module synchronisation changes in its dialog, and the records it refreshes.

#include <string>

namespace vireloom {

class SynchronisationView {
public:
    virtual ~SynchronisationView() = default;
    virtual void SetHeading(const std::string& text) = 0;
    virtual void SetResultText(const std::string& text) = 0;
    virtual void EnableModuleList(bool enabled) = 0;
    virtual void EnableSynchronize(bool enabled) = 0;
    /// \brief Redraws the module list from the synchronisation's state.
    virtual void FillModuleList() = 0;
    /// \brief Refreshes the controller's module records from a complete module information reply.
    virtual void AdoptModuleInformation(const std::string& informationReply) = 0;
};

} // namespace vireloom
