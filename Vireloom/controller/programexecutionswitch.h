#pragma once
// The program execution switch of the configuration dialogs: Stop and Run (one group of push-like
// radio buttons) and Peek, enabled only while the program runs. A click asks the controller for
// its program flags (request 32) and writes them (request 33) only when the program is not yet
// in the wanted state. The host places it, gives it the access check of level 4 and opens the
// peek dialog on peekRequested().

#include <QString>
#include <QWidget>

#include <functional>

#include "core/controller/clockpanelrequests.h"

class QButtonGroup;
class QPushButton;

namespace vireloom {

class DialogFailureReporter;
class DialogTransport;

class ProgramExecutionSwitch : public QWidget {
    Q_OBJECT

public:
    ProgramExecutionSwitch(DialogTransport& transport, const DialogFailureReporter& failures, QWidget* parent);

    /// \brief The check a click must pass before anything is sent; without one every click is refused.
    void SetAccessCheck(std::function<bool()> check);
    /// \brief Whether the host can open a peek dialog; when it cannot, Peek stays disabled with \a tip.
    void SetPeekAvailable(bool available, const QString& tip = {});
    /// \brief Reads the program flags (request 32) and shows them; 1, or 0 after the host's report.
    int ReadProgramState();
    /// \brief Selects Run when bit 0 of \a flags is set, else Stop, and enables Peek with it.
    void ShowProgramFlags(int flags);

signals:
    void peekRequested();

private:
    enum Selection { NoneSelected = -1, StopSelected = 0, RunSelected = 1 };

    void OnStopRun(int id);
    void Select(Selection selection);
    void UpdatePeek();
    QPushButton* AddButton(const QString& text, const QString& name);

    ClockPanelRequests m_requests;
    const DialogFailureReporter& m_failures;
    std::function<bool()> m_accessCheck;
    Selection m_selection = NoneSelected;
    bool m_peekAvailable = true;
    QButtonGroup* m_group = nullptr;
    QPushButton* m_stop = nullptr;
    QPushButton* m_run = nullptr;
    QPushButton* m_peek = nullptr;
};

} // namespace vireloom
