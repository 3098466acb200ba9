/*
 * Lets a user see and change one controller's clock, program state and logging interval. The
 * constructor only builds the widgets; a deferred first read then fills them in the order clock,
 * program, log. The clock panel and the switch share one transport and one failure reporter with
 * the log requests made here, so they use the same address and report failures alike. Stop, Run,
 * an interval choice and both Advanced buttons pass the access check for log and program first.
 * After an advanced dialog the matching read is repeated, so the widgets follow what was changed
 * there.
 */
#include "dlgconfigurecontroller.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "controllerclockpanel.h"
#include "controllertitlelabel.h"
#include "core/access/accesslevel.h"
#include "core/logging/logcapacity.h"
#include "core/logging/logintervaltexts.h"
#include "core/product/helptopics.h"
#include "logintervalwidgets.h"
#include "programexecutionswitch.h"
#include "widgets/afterfirstpaint.h"
#include "widgets/helppages.h"

namespace vireloom {

namespace {

// The read path shows at most this many logged variables; an interval change shows the reply's.
constexpr int kReadVariableLimit = 256;

} // namespace

// Members are initialised in declaration order, so m_addressText is filled before m_transport
// takes it; the parameter has been moved from by then and must not be used. m_transport and
// m_failures must also exist before BuildControls() hands them to the child widgets.
DlgConfigureController::DlgConfigureController(std::string name, std::string addressText,
                                               ConfigureControllerServices services, QWidget* parent)
    : QDialog(parent)
    , m_name(std::move(name))
    , m_addressText(std::move(addressText))
    , m_services(std::move(services))
    , m_transport(m_addressText)
    , m_failures(this, FailureTable())
    , m_logRequests(m_transport)
{
    setObjectName(QStringLiteral("dlgConfigureController"));
    setWindowTitle(QStringLiteral("Vireloom Configure Controller"));
    BuildControls();
    // The read cannot run here directly: it may call done(-1), which would not end an exec() that
    // has not started yet.
    new AfterFirstPaint(this, [this] { FirstRead(); });
}

DlgConfigureController::~DlgConfigureController() = default;

DialogFailureTable DlgConfigureController::FailureTable()
{
    using F = DialogFailure;
    // The tag is the only text that differs between steps, so each must stay unique. For example,
    // the log read uses numbers 3 and 4 because 1 and 2 already belong to the interval read.
    return DialogFailureTable::Boxes(QStringLiteral("Vireloom - Configure Controller"),
                                     QStringLiteral("Cannot communicate with the controller.\r\n\r\n"),
                                     {
                                         {F::ReadClockExchange, QStringLiteral("(read RTC)")},
                                         {F::ReadClockReply, QStringLiteral("(read code info)")},
                                         {F::WriteClockExchange, QStringLiteral("(write RTC 1)")},
                                         {F::WriteClockReply, QStringLiteral("(write RTC 2)")},
                                         {F::ReadProgramExchange, QStringLiteral("(read code block)")},
                                         {F::ReadProgramReply, QStringLiteral("(read code options)")},
                                         {F::SwitchReadExchange, QStringLiteral("(read code options 1)")},
                                         {F::SwitchReadReply, QStringLiteral("(read code options 2)")},
                                         {F::SwitchWriteExchange, QStringLiteral("(write code options 1)")},
                                         {F::SwitchWriteReply, QStringLiteral("(write code options 2)")},
                                         {F::ReadLogExchange, QStringLiteral("(read log options 3)")},
                                         {F::ReadLogReply, QStringLiteral("(read log options 4)")},
                                         {F::IntervalReadExchange, QStringLiteral("(read log options 1)")},
                                         {F::IntervalReadReply, QStringLiteral("(read log options 2)")},
                                         {F::IntervalWriteExchange, QStringLiteral("(write log options 1)")},
                                         {F::IntervalWriteReply, QStringLiteral("(write log options 2)")},
                                     });
}

void DlgConfigureController::BuildControls()
{
    auto* title = new ControllerTitleLabel(m_name, m_addressText, this);

    // A clock passed in the services takes precedence; the dialog's own system clock serves when
    // that pointer is null.
    const Clock& pcClock = m_services.pcClock ? *m_services.pcClock : m_systemClock;
    m_clock = new ControllerClockPanel(m_transport, m_failures, pcClock, this);

    auto* layout = new QGridLayout(this);
    layout->addWidget(title, 0, 0, 1, 2);
    layout->addWidget(BuildProgramGroup(), 1, 0);
    layout->addWidget(BuildLoggingGroup(), 2, 0);
    // The clock panel spans rows 1 and 2, beside both groups, and keeps to the top when they are
    // taller.
    layout->addWidget(m_clock, 1, 1, 2, 1, Qt::AlignTop);
    layout->addLayout(BuildButtonRow(), 3, 0, 1, 2);
}

QGroupBox* DlgConfigureController::BuildProgramGroup()
{
    auto* group = new QGroupBox(QStringLiteral("Program"), this);
    group->setObjectName(QStringLiteral("programGroup"));
    m_switch = new ProgramExecutionSwitch(m_transport, m_failures, group);
    // The switch refuses every click until it has a check, so this must be set for Stop and Run to
    // work at all.
    m_switch->SetAccessCheck([this] { return LogProgramAccess(); });
    m_switch->SetPeekAvailable(static_cast<bool>(m_services.openPeek),
                               QStringLiteral("The peek dialog is not available in this version."));
    connect(m_switch, &ProgramExecutionSwitch::peekRequested, this, &DlgConfigureController::OnPeek);
    m_programAdvanced = AddButton(QStringLiteral("Advanced"), QStringLiteral("programAdvancedButton"),
                                  &DlgConfigureController::OnProgramAdvanced, group);
    // Without an opener the button stays visible but disabled, and its tooltip says why.
    OfferOpener(m_programAdvanced, m_services.openProgramEditor,
                QStringLiteral("The program editor is not available in this version."));

    auto* row = new QHBoxLayout(group);
    row->addWidget(m_switch);
    row->addWidget(m_programAdvanced);
    return group;
}

QGroupBox* DlgConfigureController::BuildLoggingGroup()
{
    auto* group = new QGroupBox(QStringLiteral("Data logging / interval"), this);
    group->setObjectName(QStringLiteral("loggingGroup"));
    m_interval = NewIntervalCombo(group);
    // The activated signal comes only from a user's pick, not from setCurrentIndex(). Showing an
    // interval that was just read therefore never writes it back to the controller.
    connect(m_interval, &QComboBox::activated, this, &DlgConfigureController::OnIntervalChosen);

    m_capacity = NewCapacityLabel(group);

    m_loggingAdvanced = AddButton(QStringLiteral("Advanced"), QStringLiteral("loggingAdvancedButton"),
                                  &DlgConfigureController::OnLoggingAdvanced, group);
    OfferOpener(m_loggingAdvanced, m_services.openDataLogging,
                QStringLiteral("The data-logging dialog is not available in this version."));

    auto* layout = new QGridLayout(group);
    layout->addWidget(m_interval, 0, 0);
    layout->addWidget(m_loggingAdvanced, 0, 1);
    layout->addWidget(m_capacity, 1, 0, 1, 2);
    return group;
}

QLayout* DlgConfigureController::BuildButtonRow()
{
    // The row has no parent yet; BuildControls() gives it one by adding it to the dialog's grid.
    auto* row = new QHBoxLayout;
    row->addWidget(AddButton(QStringLiteral("&Help"), QStringLiteral("helpButton"), &DlgConfigureController::OnHelp,
                             this));
    row->addStretch();
    QPushButton* close = AddButton(QStringLiteral("Close"), QStringLiteral("closeButton"), &QDialog::accept, this);
    // Close is the default button, so Enter leaves the dialog unless the focused widget uses the
    // key itself.
    close->setDefault(true);
    close->setFocus();
    row->addWidget(close);
    return row;
}

// The handler type also accepts QDialog::accept, since a pointer to a base class member converts
// to one of the derived class.
QPushButton* DlgConfigureController::AddButton(const QString& text, const QString& name,
                                               void (DlgConfigureController::*handler)(), QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    // Push buttons in a dialog are auto-default otherwise, and the one with the focus would take
    // over the default role from Close.
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, this, handler);
    return button;
}

void DlgConfigureController::OfferOpener(QPushButton* button, const ControllerDialogOpener& opener,
                                         const QString& missingTip)
{
    // An empty opener converts to false. The slots test the opener again before calling it,
    // because calling an empty one would throw.
    button->setEnabled(static_cast<bool>(opener));
    if (!opener)
        button->setToolTip(missingTip);
}

// Each read shows its own message first; the later reads are not tried.
void DlgConfigureController::FirstRead()
{
    // Each read returns 0 on failure, and the short circuit stops at the first one. If the clock
    // read succeeds and the program read fails, the log is not asked and one message appears.
    if (!ReadRTC() || !ReadProgramState() || !ReadLogState()) {
        // The result -1 differs from both Accepted (1) and Rejected (0), so the caller of exec()
        // can tell a failed first read from a normal close.
        done(-1);
        return;
    }
    emit firstReadFinished();
}

int DlgConfigureController::ReadRTC()
{
    return m_clock->ReadRTC();
}

int DlgConfigureController::ReadProgramState()
{
    return m_switch->ReadProgramState();
}

int DlgConfigureController::ReadLogState()
{
    LogOptions options;
    // On failure the combo box and the capacity text keep what they showed, as nothing has been
    // touched yet.
    if (!m_failures.Passed(m_logRequests.ReadLogState(options)))
        return 0;
    const int index = options.intervalIndex();
    // The interval is shown even when no capacity can be computed from the reply; the method still
    // returns 1 then.
    ShowInterval(index);
    // A reply without the log area's start and end leaves the capacity as it was.
    if (const auto text = LogCapacityText(options, index, kReadVariableLimit))
        m_capacity->setText(CapacityLabelText(*text));
    return 1;
}

// The combo box already shows the new item when this runs, so a refusal has to put the old one
// back. For example, with interval 2 shown and 5 picked, a refused check selects 2 again and sends
// nothing.
void DlgConfigureController::OnIntervalChosen(int index)
{
    if (!LogProgramAccess()) {
        ShowInterval(m_shownInterval);
        return;
    }
    // Recorded before the request, so the box and this field agree even when the request fails; a
    // later refusal then returns to this choice.
    m_shownInterval = index;
    LogOptions options;
    bool written = false;
    // The capacity text changes only after an interval was really written; otherwise it keeps
    // describing the last known state.
    if (!m_failures.Passed(m_logRequests.ChangeInterval(index, options, written)) || !written)
        return;
    if (const auto text = LogCapacityText(options, index))
        m_capacity->setText(CapacityLabelText(*text));
}

// Keeps the field and the combo box in step; -1 shows no interval.
void DlgConfigureController::ShowInterval(int index)
{
    m_shownInterval = index;
    m_interval->setCurrentIndex(index);
}

void DlgConfigureController::OnPeek()
{
    if (m_services.openPeek)
        m_services.openPeek(this, m_name, m_addressText);
}

void DlgConfigureController::OnProgramAdvanced()
{
    // The opener is tested before the access check, so nobody is asked for a password when there
    // is no editor to open.
    if (!m_services.openProgramEditor || !LogProgramAccess())
        return;
    m_services.openProgramEditor(this, m_name, m_addressText);
    // The switch and Peek show the state in which the editor left the program.
    ReadProgramState();
}

void DlgConfigureController::OnLoggingAdvanced()
{
    if (!m_services.openDataLogging || !LogProgramAccess())
        return;
    m_services.openDataLogging(this, m_name, m_addressText);
    // The interval may have been changed in that dialog. The result is ignored: unlike in
    // FirstRead(), a failed read here leaves this dialog open with its old values.
    ReadLogState();
}

void DlgConfigureController::OnHelp()
{
    HelpPages::Open(this, HelpTopics::ConfigureController);
}

// Without a check function the answer is no, so the changes guarded by it are refused rather than
// let through.
bool DlgConfigureController::LogProgramAccess() const
{
    return m_services.checkAccess && m_services.checkAccess(AccessLogProgram);
}

} // namespace vireloom
