#pragma once

#include <memory>

namespace vireloom {

class DlgControlPanel;
class HistoryView;
class ProcessView;
class RemoteIoView;

/// \brief Builds the Control Panel's windows: its three views, the setup wizard and the Reports window.
///
/// A view that does not exist yet is answered with none; the panel then goes without it.
class PanelViewFactory {
public:
    virtual ~PanelViewFactory() = default;
    /// The Remote I/O window, created hidden ("Vireloom Monitor and Remote I/O").
    virtual std::unique_ptr<RemoteIoView> createRemoteIo(DlgControlPanel& panel) = 0;
    /// The History window, created hidden ("Vireloom Controller Logs").
    virtual std::unique_ptr<HistoryView> createHistory(DlgControlPanel& panel) = 0;
    /// The Process window, created hidden ("Vireloom Process View").
    virtual std::unique_ptr<ProcessView> createProcess(DlgControlPanel& panel) = 0;
    /// Runs the setup wizard ("Vireloom Setup Wizard", first page 0) modally over the panel.
    virtual void runSetupWizard(DlgControlPanel& panel) = 0;
    /// Runs the Reports window modally, without a parent.
    virtual void runReports() = 0;
};

} // namespace vireloom
