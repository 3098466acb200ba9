#pragma once
// "Vireloom Configure Controller Data Logging": one controller's logging interval, written as soon
// as it is chosen; the variables it logs, chosen by double-click and written on OK after the user
// was offered to save the log and the log was reset; and its clock. The first read runs once
// the dialog is on screen. Nothing is lost on the way: the log is reset only after a save the
// user asked for succeeded, the list is written only after a reset that succeeded, and the
// dialog stays open when one of them failed.
//
//     DlgConfigureLog dialog(name, addressText, services);
//     if (dialog.exec() == QDialog::Accepted) ...

#include <QDialog>

#include <string>
#include <vector>

#include "configurelogservices.h"
#include "controller/dialogfailurereporter.h"
#include "controller/udpdialogtransport.h"
#include "core/logging/loggedvariableselection.h"
#include "core/logging/loggedvariablewriter.h"
#include "core/logging/logintervalrequests.h"
#include "core/time/systemclock.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLayout;
class QPushButton;

namespace vireloom {

class ControllerClockPanel;
class LoggedVariableList;

class DlgConfigureLog : public QDialog {
    Q_OBJECT

public:
    /// The History window's rebuild after a log reset: every part of its view.
    static constexpr int RebuildAfterReset = 15;

    /// The name is shown in the title line; every request goes to \a addressText as entered.
    DlgConfigureLog(std::string name, std::string addressText, ConfigureLogServices services,
                    QWidget* parent = nullptr);
    ~DlgConfigureLog() override;

    /// \brief How this dialog tells each failing step of the clock and the interval: boxes for
    /// the log settings, event-log lines for the clock.
    static DialogFailureTable FailureTable();

    /// \brief The controller's clock into the pickers (request 8); 1, or 0 after its event-log line.
    int ReadRTC();
    /// \brief The pickers' time to the controller (request 9); 1, or 0 after its event-log line.
    int WriteRTC();
    /// \brief The interval and the capacity text (request 34); 1, or 0 after its message.
    int ReadLogSettings();
    /// \brief Refreshes the controller's records, then shows its variables and rebuilds the
    /// current selection; 1, or 0 when the controller cannot be found (the list then unchanged).
    int FillVariableList();
    /// \brief Sends the current selection when it differs from the names the record holds; 0 when
    /// nothing was to send, 1 once the controller took it (the record then holds it), -1 after a
    /// failure and its message (the record unchanged).
    int WriteLoggedVariables();
    /// \brief Empties the log of the controller of record \a index (request 36, the program's own
    /// exchange); 0 after "<OK>" and the History window's rebuild, -1 after its message.
    int ResetLog(int index);

    const std::vector<std::string>& asReadSelection() const { return m_asRead; }
    const std::vector<std::string>& currentSelection() const { return m_selection.Current(); }

public slots:
    void accept() override;

signals:
    /// The first read has run; the dialog now waits for the user.
    void firstReadFinished();

private:
    void BuildControls();
    QGroupBox* BuildIntervalGroup();
    QGroupBox* BuildVariablesGroup();
    QLayout* BuildButtonRow();
    QPushButton* AddButton(const QString& text, const QString& name, void (DlgConfigureLog::*handler)());

    void FirstRead();
    void OnIntervalChosen(int index);
    void OnRefresh();
    void OnVariableDblClk(int row, int column);
    void OnHelp();
    bool SaveAndResetLog();
    int FindRecord() const;

    std::string m_name;
    std::string m_addressText;
    ConfigureLogServices m_services;
    SystemClock m_systemClock;
    UdpDialogTransport m_transport;
    DialogFailureReporter m_failures;
    LogIntervalRequests m_logRequests;
    LoggedVariableWriter m_writer;
    LoggedVariableSelection m_selection;
    std::vector<std::string> m_asRead;
    bool m_firstReadDone = false;

    ControllerClockPanel* m_clock = nullptr;
    QComboBox* m_interval = nullptr;
    QLabel* m_capacity = nullptr;
    LoggedVariableList* m_variables = nullptr;
};

} // namespace vireloom
