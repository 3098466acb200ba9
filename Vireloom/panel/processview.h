#pragma once

#include "panelview.h"

namespace vireloom {

/// \brief The Process window (process view) as the Control Panel sees it.
///
/// When the user closes it, it calls DlgControlPanel::RemoveOpenView with DlgControlPanel::ViewProcess.
class ProcessView : public virtual PanelView {
public:
    /// Ends an open "Vireloom -- Modify parameters" dialog with Cancel.
    virtual void CloseModifyParametersDialog() = 0;
};

} // namespace vireloom
