#pragma once

class QWidget;

namespace vireloom {

/// \brief What the Control Panel needs of each modeless view it owns (Remote I/O, History, Process).
///
/// The panel shows, hides and raises the view's window and forwards refresh requests to it.
class PanelView {
public:
    virtual ~PanelView() = default;
    /// The view's top-level window.
    virtual QWidget* window() = 0;
    /// Refresh what is shown; bit 1 of \a kind: the controller list changed, rebuild tabs and rows.
    virtual void OnRefresh(int kind) = 0;
};

} // namespace vireloom
