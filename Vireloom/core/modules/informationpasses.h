#pragma once
// The passes of the module information (17) merged: a module's group that came back empty in
// one pass is taken from an earlier pass that had it, so no pass throws away what another read.

#include <string>
#include <vector>

namespace vireloom {

class InformationPasses {
public:
    /// \brief Takes one pass's reply; true when no position of this pass is left without its group.
    bool Add(const std::string& reply);

    /// \brief The number of groups of the last pass, empty ones included.
    int GroupCount() const { return m_groupCount; }
    /// \brief True when no position of the last pass is without its group.
    bool NoHoles() const;
    /// \brief True when the last pass had groups and every one of them is known.
    bool Complete() const { return m_groupCount > 0 && NoHoles(); }
    /// \brief The reply rebuilt from the merged groups of the last pass's positions; "<>" for a hole.
    std::string MergedReply() const;

private:
    std::vector<std::string> m_merged;
    int m_groupCount = 0;
};

} // namespace vireloom
