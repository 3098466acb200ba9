#pragma once

#include "panelview.h"

namespace vireloom {

/// \brief The History window (controller logs and graphs) as the Control Panel sees it.
///
/// When the user closes it, it calls DlgControlPanel::RemoveOpenView with DlgControlPanel::ViewHistory.
class HistoryView : public virtual PanelView {
public:
    /// Rebuilds the parts in \a mask (15: everything); below 1 on failure, after telling the user.
    virtual int Rebuild(int mask) = 0;
    /// Writes the whole log of the controller to a tab-delimited file the user picks: 1 every record
    /// saved, 0 nothing written (no such controller, access refused, cancelled), -1 not saved whole.
    virtual int ExportLog(int controllerIndex) = 0;
    /// Ends an open "Vireloom -- Format Y axis" dialog with Cancel.
    virtual void CloseFormatYDialog() = 0;
};

} // namespace vireloom
