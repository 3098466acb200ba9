#pragma once

namespace vireloom {

class Moorwarden;

/// \brief What the Process window needs of the program: the records, the mode, and the Control
/// Panel's bookkeeping of its windows.
class ProcessHost {
public:
    virtual ~ProcessHost() = default;
    virtual Moorwarden& Manager() = 0;
    /// \brief Full Control Panel mode: the window is neither sized nor minimised nor closed by its frame.
    virtual bool FullMode() const = 0;
    /// \brief The user closed the window: it is not brought back with the others.
    virtual void ProcessClosed() = 0;
    /// \brief Shows and hides the Control Panel's windows (bits 1 Remote I/O, 2 History, 4 Process), posted.
    virtual void ShowWindows(int showMask, int hideMask) = 0;
};

} // namespace vireloom
