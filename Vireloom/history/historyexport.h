#pragma once

#include <QString>

#include <functional>
#include <string>
#include <vector>

class QWidget;

namespace vireloom {

class Moorwarden;

/// The export of one controller's whole data log to a tab-delimited file the user names: the
/// access check, a fresh read of the log geometry, the save dialog, then every record from the
/// oldest to the newest. The records are read as one collection of the history window, which
/// shows the pages' progress and takes no command meanwhile.
class HistoryExport {
public:
    /// Runs the work as the window's collection of the controller's log.
    using Collection = std::function<void(int controllerIndex, const std::function<void()>& work)>;

    /// 1 when every record of the log is in the file; callers may then drop the log.
    static constexpr int kSaved = 1;
    /// Nothing was written: no such controller, access refused or the save dialog cancelled.
    static constexpr int kNotSaved = 0;
    /// The log could not be saved whole: its geometry not read, the file not opened or written,
    /// or a record not read (the file then holds the records before it).
    static constexpr int kFailed = -1;

    HistoryExport(Moorwarden& manager, QWidget* window, QString logFolder);

    /// \brief Exports the log of the controller; kSaved, kNotSaved or kFailed, after telling the user.
    int Run(int controllerIndex, const Collection& collect);

private:
    bool ReadGeometry(int controllerIndex, int& records);
    QString AskForPath(int controllerIndex) const;
    std::vector<std::string> HeadingNames(int controllerIndex);

    Moorwarden& m_manager;
    QWidget* m_window;
    QString m_logFolder;
};

} // namespace vireloom
