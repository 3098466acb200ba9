#pragma once

namespace vireloom {

/// \brief Where the application's "save the log first" reaches the History window: the Control
/// Panel, which holds it, while it lives.
class HistoryExporter {
public:
    virtual ~HistoryExporter() = default;
    /// \brief Writes the controller's whole log to a file the user names: 1 when every record is in
    /// the file, 0 when nothing was written (no such controller, access refused, cancelled), -1 when
    /// the log could not be saved whole. Only 1 allows the log to be dropped.
    virtual int ExportHistoryLog(int controllerIndex) = 0;
};

} // namespace vireloom
