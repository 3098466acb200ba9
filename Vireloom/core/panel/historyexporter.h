#pragma once

namespace vireloom {

/// \brief Where the application's "save the log first" and its rebuild after a log reset reach the
/// History window: the Control Panel, which holds it, while it lives.
class HistoryExporter {
public:
    virtual ~HistoryExporter() = default;
    /// \brief Writes the controller's whole log to a file the user names: 1 when every record is in
    /// the file, 0 when nothing was written (no such controller, access refused, cancelled), -1 when
    /// the log could not be saved whole. Only 1 allows the log to be dropped.
    virtual int ExportHistoryLog(int controllerIndex) = 0;
    /// \brief The History window rebuilds its view with the rebuild flags; its result, 0 when
    /// there is no History window.
    virtual int RebuildHistory(int flags) = 0;
};

} // namespace vireloom
