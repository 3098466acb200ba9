/*
 * Lets the user set a controller's clock, logging interval and logged variables. After the first
 * paint the clock, the log settings and the variable list are read in that order, and the
 * selection found then is kept in m_asRead. Interval changes are written at once, while variable
 * changes collect in m_selection until OK or Refresh. OK compares the selection with m_asRead, and
 * if it differs, offers to save the log, resets it and then sends the list. The network manager's
 * record supplies the modules and logged names and is updated after a successful write.
 */
#include "dlgconfigurelog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "controller/controllerclockpanel.h"
#include "controller/controllertitlelabel.h"
#include "controller/logintervalwidgets.h"
#include "core/logging/logcapacity.h"
#include "core/logging/logintervaltexts.h"
#include "core/product/helptopics.h"
#include "core/protocol/controllerreplies.h"
#include "core/protocol/controllerrequests.h"
#include "core/protocol/latin1.h"
#include "core/records/moorwarden.h"
#include "core/records/refreshflags.h"
#include "core/records/userinputhold.h"
#include "loggedvariablelist.h"
#include "widgets/afterfirstpaint.h"
#include "widgets/helppages.h"
#include "widgets/messagebox.h"
#include "widgets/waitcursor.h"

namespace vireloom {

namespace {

constexpr int kResetTimeoutMs = 3000;
constexpr int kResetTries = 3;
// The fill's refresh: the controller's information, its log information with the logged names,
// and every module's variable names; then each module's configuration.
constexpr int kControllerRefresh = RefreshAllModules | RefreshLogInfo | RefreshModuleNames | RefreshInformation;
// A controller added for the dialog is refreshed with the whole network, everything of it.
constexpr int kListRefresh = RefreshAllModules | RefreshLogInfo | RefreshModuleNames | RefreshModuleValues
    | RefreshModuleConfig | RefreshInformation;

const QString kCaption = QStringLiteral("Vireloom");
const QString kBusy = QStringLiteral("\r\n\r\nThe controller may be busy.  Please try again.");
const QString kCannotRead = QStringLiteral("Cannot read controller data logging settings.") + kBusy;
const QString kCannotModify = QStringLiteral("Cannot modify controller data logging settings.") + kBusy;
const QString kCannotReadParameters = QStringLiteral("Cannot read log parameters from the controller.");
const QString kCannotUpdateList = QStringLiteral("Cannot update the logged variable list.") + kBusy;

} // namespace

// The later members are built from m_addressText and m_services, because the parameters of those
// names have already been moved from.
DlgConfigureLog::DlgConfigureLog(std::string name, std::string addressText, ConfigureLogServices services,
                                 QWidget* parent)
    : QDialog(parent)
    , m_name(std::move(name))
    , m_addressText(std::move(addressText))
    , m_services(std::move(services))
    , m_transport(m_addressText)
    , m_failures(this, FailureTable(), m_services.logEvent)
    , m_logRequests(m_transport)
    , m_writer(m_transport)
{
    setObjectName(QStringLiteral("dlgConfigureLog"));
    setWindowTitle(QStringLiteral("Vireloom Configure Controller Data Logging"));
    BuildControls();
    // The dialog is on screen before the controller is asked anything.
    new AfterFirstPaint(this, [this] { FirstRead(); });
}

DlgConfigureLog::~DlgConfigureLog() = default;

// The request transport of this program shows no failure of its own, so an unanswered exchange
// is told in the same words as a bad reply: a write that did not happen never passes unnoticed.
DialogFailureTable DlgConfigureLog::FailureTable()
{
    using F = DialogFailure;
    using Road = DialogFailureTable::Entry::Road;
    DialogFailureTable table;
    const auto box = [&table](F failure, const QString& text) {
        table.Set(failure, {Road::MessageBox, kCaption, text});
    };
    const auto eventLine = [&table](F failure, const char* text) {
        table.Set(failure, {Road::EventLog, QString(), QString::fromLatin1(text)});
    };
    box(F::ReadLogExchange, kCannotRead);
    box(F::ReadLogReply, kCannotRead);
    // Failed reads in this group get the "cannot modify" text as well, since they belong to a
    // change of the interval.
    for (F failure : {F::IntervalReadExchange, F::IntervalReadReply, F::IntervalWriteExchange, F::IntervalWriteReply})
        box(failure, kCannotModify);
    // Clock failures become lines in the event log instead of message boxes.
    eventLine(F::ReadClockExchange, "Cannot read the RTC (DlgConfigureLog::ReadRTC).");
    eventLine(F::ReadClockReply, "Cannot read from the RTC (DlgConfigureLog::ReadRTC).");
    eventLine(F::WriteClockExchange, "Cannot write to the RTC (DlgConfigureLog::ReadRTC).");
    eventLine(F::WriteClockReply, "Cannot write to the RTC (DlgConfigureLog::ReadRTC).");
    return table;
}

void DlgConfigureLog::BuildControls()
{
    auto* title = new ControllerTitleLabel(m_name, m_addressText, this);

    // Without a clock from the services the dialog's own m_systemClock is used.
    const Clock& pcClock = m_services.pcClock ? *m_services.pcClock : m_systemClock;
    m_clock = new ControllerClockPanel(m_transport, m_failures, pcClock, this);

    auto* layout = new QGridLayout(this);
    layout->addWidget(title, 0, 0, 1, 2);
    layout->addWidget(BuildIntervalGroup(), 1, 0);
    layout->addWidget(m_clock, 1, 1, Qt::AlignTop);
    layout->addWidget(BuildVariablesGroup(), 2, 0, 1, 2);
    layout->addLayout(BuildButtonRow(), 3, 0, 1, 2);
    layout->setRowStretch(2, 1);
}

QGroupBox* DlgConfigureLog::BuildIntervalGroup()
{
    auto* group = new QGroupBox(QStringLiteral("Data logging / interval"), this);
    group->setObjectName(QStringLiteral("intervalGroup"));
    m_interval = NewIntervalCombo(group);
    // activated comes from the user's choice and not from setCurrentIndex, so ReadLogSettings can
    // set the box without starting a write to the controller.
    connect(m_interval, &QComboBox::activated, this, &DlgConfigureLog::OnIntervalChosen);

    m_capacity = NewCapacityLabel(group);

    auto* layout = new QVBoxLayout(group);
    layout->addWidget(m_interval);
    layout->addWidget(m_capacity);
    return group;
}

QGroupBox* DlgConfigureLog::BuildVariablesGroup()
{
    auto* group = new QGroupBox(QStringLiteral("Variables"), this);
    group->setObjectName(QStringLiteral("variablesGroup"));
    m_variables = new LoggedVariableList(group);
    m_variables->setMinimumSize(450, 220);
    connect(m_variables, &LoggedVariableList::cellDoubleClicked, this, &DlgConfigureLog::OnVariableDblClk);
    auto* hint = new QLabel(QStringLiteral("Double click on the used variable names to toggle log states."), group);
    hint->setObjectName(QStringLiteral("variablesHint"));

    auto* layout = new QVBoxLayout(group);
    layout->addWidget(m_variables);
    layout->addWidget(hint);
    return group;
}

QLayout* DlgConfigureLog::BuildButtonRow()
{
    auto* row = new QHBoxLayout;
    row->addWidget(AddButton(QStringLiteral("Refresh"), QStringLiteral("refreshButton"), &DlgConfigureLog::OnRefresh));
    row->addWidget(AddButton(QStringLiteral("&Help"), QStringLiteral("helpButton"), &DlgConfigureLog::OnHelp));
    row->addStretch();
    QPushButton* ok = AddButton(QStringLiteral("OK"), QStringLiteral("okButton"), &DlgConfigureLog::accept);
    ok->setDefault(true);
    row->addWidget(ok);
    row->addWidget(AddButton(QStringLiteral("Cancel"), QStringLiteral("cancelButton"), &DlgConfigureLog::reject));
    return row;
}

QPushButton* DlgConfigureLog::AddButton(const QString& text, const QString& name, void (DlgConfigureLog::*handler)())
{
    auto* button = new QPushButton(text, this);
    button->setObjectName(name);
    // An auto-default button takes over the Enter key when it has the focus. Switching this off
    // for each button leaves Enter to OK, which BuildButtonRow makes the default.
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, this, handler);
    return button;
}

// The results are not looked at: a read that failed has said so and left its controls alone.
void DlgConfigureLog::FirstRead()
{
    if (m_firstReadDone)
        return;
    // Set before the reads, so a call that arrives while they run returns at once.
    m_firstReadDone = true;
    {
        const UserInputHold hold;
        const WaitCursor waiting;
        ReadRTC();
        ReadLogSettings();
        FillVariableList();
        // The baseline for accept. OnRefresh does not move it, so a selection that differs from
        // this first read still leads to the save question and the reset.
        m_asRead = m_selection.Current();
    }
    // Emitted after the block has ended, when the input hold and the wait cursor are already
    // released.
    emit firstReadFinished();
}

int DlgConfigureLog::ReadRTC()
{
    return m_clock->ReadRTC();
}

int DlgConfigureLog::WriteRTC()
{
    return m_clock->WriteRTC();
}

// Returns 1 when the settings were read and shown. On a failure it returns 0 with the interval box
// and the capacity label untouched.
int DlgConfigureLog::ReadLogSettings()
{
    LogOptions options;
    if (!m_failures.Passed(m_logRequests.ReadLogState(options)))
        return 0;
    const int index = options.intervalIndex();
    m_interval->setCurrentIndex(index);
    // Without the log area's start and end there is no capacity to tell.
    const auto text = LogCapacityText(options, index);
    // An empty text clears the capacity left from an earlier read.
    m_capacity->setText(text ? CapacityLabelText(*text) : QString());
    return 1;
}

void DlgConfigureLog::OnIntervalChosen(int index)
{
    // A negative index means no entry; the first one is then shown and written in its place.
    if (index < 0) {
        index = 0;
        m_interval->setCurrentIndex(0);
    }
    const UserInputHold hold;
    LogOptions options;
    bool written = false;
    // Reading back after a write shows the interval and capacity the controller now reports. When
    // nothing was written there is nothing new to read.
    if (m_failures.Passed(m_logRequests.ChangeInterval(index, options, written)) && written)
        ReadLogSettings();
}

// Gives -1 without a network manager. An index of 0 or more therefore also proves that the manager
// is set, and WriteLoggedVariables dereferences the pointer on that ground.
int DlgConfigureLog::FindRecord() const
{
    return m_services.network ? m_services.network->FindController(m_name, m_addressText) : -1;
}

// Refreshes the controller's record and refills the selection and the list from it. It returns 1
// when the list was shown; on 0 the selection and the rows stay as they were.
int DlgConfigureLog::FillVariableList()
{
    if (!m_services.network)
        return 0;
    Moorwarden& network = *m_services.network;
    const UserInputHold hold;
    const WaitCursor waiting;
    int index = FindRecord();
    if (index >= 0) {
        network.GetController(index).Update(kControllerRefresh);
    } else {
        // A controller the manager does not know is added and polled with the network, then
        // searched for again, since its index is not known before that.
        std::string entry;
        Moorwarden::FormatEntry(entry, m_name, m_addressText);
        network.AddController(entry);
        network.Poll(kListRefresh);
        index = FindRecord();
    }
    if (index < 0) {
        MessageBox::warning(this, QStringLiteral("Vireloom - error"),
                            QStringLiteral("Cannot communicate with the controller."));
        return 0;
    }
    Controller& record = network.GetController(index);
    // What the refreshes could not read stays as the records hold it.
    for (int module = 0; module < record.ModuleCountNow(); ++module)
        record.Module(module).Update(RefreshModuleConfig);
    // Taken after the module updates, so that it includes what they read.
    const std::optional<ControllerSnapshot> snapshot = network.Snapshot(index);
    if (!snapshot)
        return 0;
    m_selection.Fill(snapshot->modules, snapshot->loggedNames);
    m_variables->Show(m_selection.Rows());
    return 1;
}

// Changes the selection and the shown state; nothing is sent to the controller until OK or
// Refresh.
void DlgConfigureLog::OnVariableDblClk(int row, int column)
{
    switch (m_selection.Toggle(row, column)) {
    case LoggedVariableSelection::Toggled::NotUsed:
        MessageBox::warning(this, kCaption,
                            QStringLiteral("Variable \"%1\" is not being used.\r\n\r\nUse the \"Configure I/O\" dialog "
                                           "to activate this variable.")
                                .arg(latin1(m_selection.Rows()[static_cast<size_t>(row)].variable)));
        break;
    case LoggedVariableSelection::Toggled::LoggedOn: m_variables->ShowLogged(row, true); break;
    case LoggedVariableSelection::Toggled::LoggedOff: m_variables->ShowLogged(row, false); break;
    case LoggedVariableSelection::Toggled::Ignored: break;
    }
}

// Returns 1 when the list was written, 0 when the record already has these names and -1 when it
// could not be written. accept closes the dialog on 0 as well as on 1.
int DlgConfigureLog::WriteLoggedVariables()
{
    const int index = FindRecord();
    if (index < 0)
        return -1;
    Moorwarden& network = *m_services.network;
    std::vector<std::string> recordNames;
    network.GetController(index).GetLoggedNames(recordNames);
    // The comparison is with the record's present names, not with m_asRead, so a list already sent
    // by Refresh is not sent again.
    if (LoggedVariableSelection::SameNames(recordNames, m_selection.Current()))
        return 0;
    const std::optional<ControllerSnapshot> snapshot = network.Snapshot(index);
    if (!snapshot)
        return -1;
    // The same ordered list is sent and then stored in the record, which keeps the two in step.
    const std::vector<std::string> ordered = LoggedVariableSelection::OrderedList(snapshot->modules,
                                                                                  m_selection.Current());
    const UserInputHold hold;
    switch (m_writer.Send(ordered)) {
    case LoggedVariableWriter::Result::Written:
        // Only now: the History window labels the log's columns with these names.
        network.GetController(index).SetLoggedNames(ordered);
        return 1;
    case LoggedVariableWriter::Result::FlagsUnread: MessageBox::warning(this, kCaption, kCannotReadParameters); break;
    case LoggedVariableWriter::Result::BatchUnanswered:
    case LoggedVariableWriter::Result::NotUpdated: MessageBox::warning(this, kCaption, kCannotUpdateList); break;
    }
    return -1;
}

// Returns 0 for success and -1 for failure, unlike the read methods here, where 0 means failure.
int DlgConfigureLog::ResetLog(int index)
{
    if (!m_services.network || !m_services.network->IsValidIndex(index) || !m_services.transact)
        return -1;
    const std::string address = m_services.network->GetController(index).AddressText();
    std::string reply;
    int answered = 0;
    {
        const UserInputHold hold;
        const WaitCursor waiting;
        // The inner block ends right after the exchange, so the input hold and the wait cursor are
        // gone before a warning box waits for the user.
        answered = m_services.transact(address, ControllerRequests::resetLog(), reply, kResetTimeoutMs, kResetTries);
    }
    // An answer alone is not enough: its content has to be the controller's OK as well.
    if (answered <= 0 || !ControllerReplies::isOk(reply)) {
        MessageBox::warning(this, kCaption, kCannotModify);
        return -1;
    }
    // The History window is told after the confirmed reset, when its view of the old records no
    // longer holds.
    if (m_services.rebuildHistory)
        m_services.rebuildHistory(RebuildAfterReset);
    return 0;
}

void DlgConfigureLog::OnRefresh()
{
    // FillVariableList creates its own hold and wait cursor while these are alive, so both types
    // have to allow nesting.
    const UserInputHold hold;
    const WaitCursor waiting;
    ReadRTC();
    // A changed selection goes to the controller at once, without the question and the reset.
    WriteLoggedVariables();
    // Read after the write, because a changed list changes the record size and with it the
    // capacity to show.
    ReadLogSettings();
    // Comes last because it takes the logged names from the record; run before the write, it would
    // replace the user's toggles with the old names.
    FillVariableList();
}

// A changed list changes the controller's record size: its log is saved (when the user wants)
// and reset before the list goes out, and whatever fails on the way keeps the dialog open with
// nothing lost, so the user can try again or cancel.
void DlgConfigureLog::accept()
{
    // An unchanged selection skips the question and the reset. If the reset succeeds but the write
    // below fails, m_asRead still differs, so the next OK asks about saving again.
    if (!LoggedVariableSelection::SameNames(m_asRead, m_selection.Current()) && !SaveAndResetLog())
        return;
    if (WriteLoggedVariables() < 0)
        return;
    QDialog::accept();
}

bool DlgConfigureLog::SaveAndResetLog()
{
    const int index = FindRecord();
    if (index < 0) {
        MessageBox::warning(this, QStringLiteral("Vireloom - error"),
                            QStringLiteral("Cannot communicate with the controller."));
        return false;
    }
    // "No" goes straight on to the reset, which drops the log unsaved. "Yes" goes on only after
    // the export has returned 1.
    const bool save = MessageBox::askYesNo(this, QStringLiteral("Vireloom - Save existing log?"),
                                           QStringLiteral("The list of logged variables has changed.\r\n\r\nDo you "
                                                          "want to save the current log before implementing these "
                                                          "changes?"));
    // Only a log saved whole may be dropped; the export has told the user why it was not.
    if (save && (!m_services.exportLog || m_services.exportLog(index) != 1))
        return false;
    return ResetLog(index) == 0;
}

void DlgConfigureLog::OnHelp()
{
    HelpPages::Open(this, HelpTopics::ConfigureLog);
}

} // namespace vireloom
