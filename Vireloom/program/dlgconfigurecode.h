#pragma once
// "Vireloom Configure Controller Code": one controller's program as text. The user keeps it in
// program files, checks it against the variables of the controller's modules, downloads it and
// reads back what the controller holds, starts and stops it, sets the controller's clock and runs
// the code wizard. The text lives only in the edit; closing discards it. The first read (clock,
// then the program) runs once the dialog is on screen.
//
//     DlgConfigureCode editor(name, addressText, network, services);
//     editor.exec();

#include <QDialog>

#include <string>

#include "controller/dialogfailurereporter.h"
#include "controller/udpdialogtransport.h"
#include "core/time/systemclock.h"
#include "programeditorservices.h"

class QGroupBox;
class QLayout;
class QPlainTextEdit;
class QPushButton;

namespace vireloom {

class ControllerClockPanel;
class Moorwarden;
class ProgramExecutionSwitch;

class DlgConfigureCode : public QDialog {
    Q_OBJECT

public:
    /// Every request goes to \a addressText as entered; \a network holds the controller's record.
    DlgConfigureCode(std::string name, std::string addressText, Moorwarden& network, ProgramEditorServices services,
                     QWidget* parent = nullptr);
    ~DlgConfigureCode() override;

    /// \brief How the clock panel's and the execution switch's failures are told here.
    static DialogFailureTable FailureTable();

    /// \brief The controller's clock into the pickers (request 8); 1, or 0 after its report.
    int ReadRTC();
    /// \brief The program the controller holds, listed into the edit, and the switch from its flags.
    void OnReadFromController();
    /// \brief Compiles the edit's text and downloads it; the program starts once every write was confirmed.
    void OnDownload();
    /// \brief The syntax check, then every I/O symbol against the controller's module variables.
    void OnCheckProgram();
    void OnReadFromFile();
    void OnSaveToFile();
    /// \brief Hands the window, the services and the two folders to the code-wizard host and runs it.
    void OnCodeWizard();

signals:
    /// The first read has run; the dialog now waits for the user.
    void firstReadFinished();

private:
    void BuildControls();
    QGroupBox* BuildExecutionGroup();
    QGroupBox* BuildOperationsGroup();
    QGroupBox* BuildProgramGroup();
    QLayout* BuildButtonRow();
    QPushButton* AddButton(const QString& text, const QString& name, void (DlgConfigureCode::*handler)(),
                           QWidget* parent);
    void FirstRead();
    void ReplaceText(const QString& text);
    void OnPeek();
    void OnHelp();

    std::string m_name;
    std::string m_addressText;
    Moorwarden& m_network;
    ProgramEditorServices m_services;
    SystemClock m_systemClock;
    UdpDialogTransport m_transport;
    DialogFailureReporter m_failures;

    ControllerClockPanel* m_clock = nullptr;
    ProgramExecutionSwitch* m_switch = nullptr;
    QPlainTextEdit* m_edit = nullptr;
};

} // namespace vireloom
