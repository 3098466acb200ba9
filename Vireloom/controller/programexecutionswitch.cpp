/*
 * Shows whether the controller's program runs and switches it between Stop and Run. Reads and
 * clicks both end in Select(), which sets the remembered selection, the two buttons and Peek
 * together. A click must pass the host's access check before the request goes out; failures go to
 * the host's reporter.
 */
#include "programexecutionswitch.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QPushButton>

#include "dialogfailurereporter.h"

namespace vireloom {

// The reporter is kept by reference, so it must outlive every read and click handled here.
ProgramExecutionSwitch::ProgramExecutionSwitch(DialogTransport& transport, const DialogFailureReporter& failures,
                                               QWidget* parent)
    : QWidget(parent)
    , m_requests(transport)
    , m_failures(failures)
{
    setObjectName(QStringLiteral("programExecutionSwitch"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    m_stop = AddButton(QStringLiteral("Stop"), QStringLiteral("stopButton"));
    m_run = AddButton(QStringLiteral("Run"), QStringLiteral("runButton"));
    m_stop->setCheckable(true);
    m_run->setCheckable(true);
    m_group = new QButtonGroup(this);
    // The button ids are the Selection values, which lets OnStopRun() compare the clicked id with
    // RunSelected directly.
    m_group->addButton(m_stop, StopSelected);
    m_group->addButton(m_run, RunSelected);
    // idClicked comes only from user clicks, so Select() can set the buttons without sending a
    // request.
    connect(m_group, &QButtonGroup::idClicked, this, &ProgramExecutionSwitch::OnStopRun);
    m_peek = AddButton(QStringLiteral("Peek"), QStringLiteral("peekButton"));
    connect(m_peek, &QPushButton::clicked, this, &ProgramExecutionSwitch::peekRequested);
    UpdatePeek();
}

QPushButton* ProgramExecutionSwitch::AddButton(const QString& text, const QString& name)
{
    auto* button = new QPushButton(text, this);
    button->setObjectName(name);
    button->setAutoDefault(false);
    layout()->addWidget(button);
    return button;
}

void ProgramExecutionSwitch::SetAccessCheck(std::function<bool()> check)
{
    m_accessCheck = std::move(check);
}

void ProgramExecutionSwitch::SetPeekAvailable(bool available, const QString& tip)
{
    m_peekAvailable = available;
    m_peek->setToolTip(available ? QString() : tip);
    UpdatePeek();
}

int ProgramExecutionSwitch::ReadProgramState()
{
    int flags = 0;
    if (!m_failures.Passed(m_requests.ReadProgramFlags(flags)))
        return 0;
    ShowProgramFlags(flags);
    return 1;
}

void ProgramExecutionSwitch::ShowProgramFlags(int flags)
{
    // Only bit 0 counts: flags 3 select Run, flags 2 select Stop.
    Select((flags & 1) != 0 ? RunSelected : StopSelected);
}

void ProgramExecutionSwitch::OnStopRun(int id)
{
    // A refused check leaves everything as it was before the click: nothing was asked or changed.
    if (!m_accessCheck || !m_accessCheck()) {
        // The click has already checked the other button, so the remembered selection is shown
        // again; before the first read that means neither button.
        Select(m_selection);
        return;
    }
    const bool run = id == RunSelected;
    // Peek follows the wanted state before anything is sent; on a failure the buttons stay as the
    // user set them.
    Select(run ? RunSelected : StopSelected);
    bool written = false;
    // The outcome is not needed here, as Passed() is called for its report of a failure.
    m_failures.Passed(m_requests.SwitchProgram(run, written));
}

void ProgramExecutionSwitch::Select(Selection selection)
{
    m_selection = selection;
    // An exclusive group cannot show neither button; before the first read there is no state.
    m_group->setExclusive(selection != NoneSelected);
    // In an exclusive group Qt ignores unchecking the checked button. Going from Stop to Run, this
    // line therefore changes nothing, and checking Run below releases Stop.
    m_stop->setChecked(selection == StopSelected);
    m_run->setChecked(selection == RunSelected);
    UpdatePeek();
}

void ProgramExecutionSwitch::UpdatePeek()
{
    m_peek->setEnabled(m_peekAvailable && m_selection == RunSelected);
}

} // namespace vireloom
