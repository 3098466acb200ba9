#pragma once

#include <QObject>
#include <QString>

namespace vireloom {

/// \brief What the core's threads have to tell the windows. Emitted from any thread; receivers
/// connect with a queued connection, so no worker ever touches or waits for a widget.
class ShellEvents : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

signals:
    /// \brief A line of the event log for the activity box (time text and entry text).
    void eventLineAppended(const QString& line);
    /// \brief The tray icon to show: 128 idle, 170 writing the data log, 171 polling.
    void trayIconRequested(int iconId);
    /// \brief A poll got answers; the Remote I/O window redraws.
    void pollFinished();
    /// \brief The status text changed; the receiver reads it from the application.
    void statusTextChanged();
    /// \brief The records changed (kind 1: miss counters); the windows redraw.
    void refreshViewRequested(int kind);
};

} // namespace vireloom
