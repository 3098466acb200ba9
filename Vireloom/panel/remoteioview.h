#pragma once

#include "panelview.h"

namespace vireloom {

/// \brief The Remote I/O window as the Control Panel sees it.
class RemoteIoView : public virtual PanelView {
public:
    /// The application's status text changed; the window reads it from the application.
    virtual void OnStatusText() = 0;
};

} // namespace vireloom
