#pragma once

class QWidget;

namespace vireloom {

class ControllerDirectory;
class HistoryExporter;

/// \brief What the Control Panel needs of the application object. The question parent of the
/// shut-down is the only widget it names, and only to hand it on.
class ControlPanelHost {
public:
    virtual ~ControlPanelHost() = default;
    /// True when the command line asked for full Control Panel mode ("a").
    virtual bool isFullMode() const = 0;
    /// Progress of the start-up timer: 0 before the first tick, then 1 and 3.
    virtual int startupPhase() const = 0;
    virtual void setStartupPhase(int phase) = 0;
    /// Hides the start-up splash.
    virtual void hideSplash() = 0;
    /// The controller records.
    virtual ControllerDirectory& controllers() = 0;
    /// The shut-down sequence, asking its question over \a parent; 1 when the program may end.
    virtual int ShutDown(QWidget* parent) = 0;
    /// The Control Panel hands itself over while it lives (none at its end), so that the
    /// application's log export reaches the History window it holds.
    virtual void SetHistoryExporter(HistoryExporter* exporter) = 0;
};

} // namespace vireloom
