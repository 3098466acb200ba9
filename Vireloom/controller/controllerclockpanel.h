#pragma once
// The controller clock panel of the configuration dialogs: two pickers that show a running
// controller clock, the clock read (request 8), the clock write (request 9) and "Set to PC time".
// The host dialog places it, starts the first read and says in its failure table how each
// failure is told.
//
//     ControllerClockPanel* clock = new ControllerClockPanel(transport, failures, pcClock, this);
//     if (!clock->ReadRTC()) ...

#include <QDateTime>
#include <QGroupBox>
#include <QTimer>

#include "core/controller/clockpanelrequests.h"

class QDateTimeEdit;
class QPushButton;

namespace vireloom {

class Clock;
class DialogFailureReporter;
class DialogTransport;

class ControllerClockPanel : public QGroupBox {
    Q_OBJECT

public:
    /// The clock ticks from construction on; \a pcClock gives the PC's time.
    ControllerClockPanel(DialogTransport& transport, const DialogFailureReporter& failures, const Clock& pcClock,
                         QWidget* parent);

    /// \brief Reads the controller's clock into the pickers; 1, or 0 after the host's report.
    int ReadRTC();
    /// \brief Writes the pickers' date and time to the controller; 1, or 0 after the host's report.
    int WriteRTC();
    /// \brief The running controller clock as the time picker holds it.
    QDateTime Shown() const;

private:
    void Tick();
    void SetToPcTime();
    void ShowClock(const QDateTime& clock);
    static QDateTimeEdit* BuildPicker(const QString& name, const QString& format, QWidget* parent);

    ClockPanelRequests m_requests;
    const DialogFailureReporter& m_failures;
    const Clock& m_pcClock;
    QDateTimeEdit* m_date = nullptr;
    QDateTimeEdit* m_time = nullptr;
    QPushButton* m_setToPcTime = nullptr;
    QTimer m_tick;
};

} // namespace vireloom
