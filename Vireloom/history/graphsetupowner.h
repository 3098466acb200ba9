#pragma once

namespace vireloom {

/// \brief What the new-graph dialog asks of the history window that runs it.
class GraphSetupOwner {
public:
    virtual ~GraphSetupOwner() = default;
    /// \brief Shows the controller's tab and reads its log information again; 0 when it was not read.
    virtual int OnControllerChanged(int controllerIndex) = 0;
};

} // namespace vireloom
