#pragma once
// "Vireloom Configure Controller": one controller's clock, its program's Stop and Run, and its
// logging interval with how long the log memory lasts at it. Every change reaches the controller
// at once through its own request; nothing is stored and no record is touched. The first read
// runs once the dialog is on screen; when one of its reads fails the dialog ends with -1.
//
//     DlgConfigureController dialog(name, addressText, services);
//     dialog.exec();

#include <QDialog>

#include <string>

#include "configurecontrollerservices.h"
#include "core/logging/logintervalrequests.h"
#include "core/time/systemclock.h"
#include "dialogfailurereporter.h"
#include "udpdialogtransport.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLayout;
class QPushButton;

namespace vireloom {

class ControllerClockPanel;
class ProgramExecutionSwitch;

class DlgConfigureController : public QDialog {
    Q_OBJECT

public:
    /// The name is shown in the title line; every request goes to \a addressText as entered.
    DlgConfigureController(std::string name, std::string addressText, ConfigureControllerServices services,
                           QWidget* parent = nullptr);
    ~DlgConfigureController() override;

    /// \brief How this dialog tells each failure: "Cannot communicate with the controller." and a
    /// tag naming the step, caption "Vireloom - Configure Controller".
    static DialogFailureTable FailureTable();

    /// \brief The controller's clock into the pickers (request 8); 1, or 0 after its message.
    int ReadRTC();
    /// \brief The program state into Stop, Run and Peek (request 32); 1, or 0 after its message.
    int ReadProgramState();
    /// \brief The logging interval and the capacity text (request 34); 1, or 0 after its message.
    int ReadLogState();

signals:
    /// The first read has run and succeeded; the dialog now waits for the user.
    void firstReadFinished();

private:
    void BuildControls();
    QGroupBox* BuildProgramGroup();
    QGroupBox* BuildLoggingGroup();
    QLayout* BuildButtonRow();
    QPushButton* AddButton(const QString& text, const QString& name, void (DlgConfigureController::*handler)(),
                           QWidget* parent);
    void OfferOpener(QPushButton* button, const ControllerDialogOpener& opener, const QString& missingTip);

    void FirstRead();
    void OnIntervalChosen(int index);
    void ShowInterval(int index);
    void OnPeek();
    void OnProgramAdvanced();
    void OnLoggingAdvanced();
    void OnHelp();
    bool LogProgramAccess() const;

    std::string m_name;
    std::string m_addressText;
    ConfigureControllerServices m_services;
    SystemClock m_systemClock;
    UdpDialogTransport m_transport;
    DialogFailureReporter m_failures;
    LogIntervalRequests m_logRequests;
    int m_shownInterval = -1;

    ControllerClockPanel* m_clock = nullptr;
    ProgramExecutionSwitch* m_switch = nullptr;
    QComboBox* m_interval = nullptr;
    QLabel* m_capacity = nullptr;
    QPushButton* m_programAdvanced = nullptr;
    QPushButton* m_loggingAdvanced = nullptr;
};

} // namespace vireloom
