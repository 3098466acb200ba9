/*
 * Lays out the program editor and runs each button's work on the text in m_edit, the one place
 * where the program is held. The constructor builds the controls and leaves the first controller
 * exchange to AfterFirstPaint, which calls FirstRead. The clock panel and the execution switch
 * share m_transport and m_failures, while upload and symbol check are given m_network and a
 * download makes a transport of its own. Text from the controller and text from a file both enter
 * through ReplaceText, and the flags of an upload go on to the switch.
 */
#include "dlgconfigurecode.h"

#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>
#include <QTextCursor>
#include <QVBoxLayout>

#include "VireloomCode.h"
#include "VireloomCodeWizard.h"
#include "controller/controllerclockpanel.h"
#include "controller/controllertitlelabel.h"
#include "controller/programexecutionswitch.h"
#include "core/access/accesslevel.h"
#include "core/product/helptopics.h"
#include "core/program/programdownload.h"
#include "core/program/programfile.h"
#include "core/program/programupload.h"
#include "core/program/symbolcheck.h"
#include "udpdownloadtransport.h"
#include "widgets/afterfirstpaint.h"
#include "widgets/filedialog.h"
#include "widgets/helppages.h"
#include "widgets/messagebox.h"
#include "widgets/waitcursor.h"

namespace vireloom {

namespace {

const QString kFileFilter = QStringLiteral("Vireloom program files (*.qpf);;All files (*)");
const QString kFileSuffix = QStringLiteral("qpf");
const QString kFileError = QStringLiteral("Cannot open program file.");
const QString kFileErrorCaption = QStringLiteral("Vireloom : error");
const QString kDownloadCaption = QStringLiteral("Vireloom - download program");

} // namespace

// Members are initialised in the order the header declares them, so m_transport can take
// m_addressText and m_failures can take m_services.logEvent. Declaring either source below its
// user would hand over an unconstructed object. The parameters have been moved from by then, so
// the members are read instead. The network is kept as a reference and must outlive the dialog.
DlgConfigureCode::DlgConfigureCode(std::string name, std::string addressText, Moorwarden& network,
                                   ProgramEditorServices services, QWidget* parent)
    : QDialog(parent)
    , m_name(std::move(name))
    , m_addressText(std::move(addressText))
    , m_network(network)
    , m_services(std::move(services))
    , m_transport(m_addressText)
    , m_failures(this, FailureTable(), m_services.logEvent)
{
    setObjectName(QStringLiteral("dlgConfigureCode"));
    setWindowTitle(QStringLiteral("Vireloom Configure Controller Code"));
    BuildControls();
    // FirstRead uses m_clock, m_edit and m_switch, so BuildControls has to come first.
    new AfterFirstPaint(this, [this] { FirstRead(); });
}

DlgConfigureCode::~DlgConfigureCode() = default;

// Touches no member, so the constructor can call it while the members are still being initialised.
DialogFailureTable DlgConfigureCode::FailureTable()
{
    using F = DialogFailure;
    using Road = DialogFailureTable::Entry::Road;
    const QString caption = QStringLiteral("Vireloom");
    const QString clock = QStringLiteral("Cannot read the RTC (DlgConfigureCode::ReadRTC).");
    const QString time =
        QStringLiteral("Cannot update the controller time.\r\n\r\nThe controller may be busy.  Please try again.");
    const QString execution = QStringLiteral(
        "Cannot change the program execution settings.\r\n\r\nThe controller may be busy.  Please try again.");
    DialogFailureTable table;
    table.Set(F::ReadClockExchange, {Road::MessageBox, caption, clock});
    // The same clock text takes a different road here: a failed exchange opens a box, a failure in
    // the reply only writes to the event log and needs no caption.
    table.Set(F::ReadClockReply, {Road::EventLog, {}, clock});
    table.Set(F::WriteClockReply, {Road::MessageBox, caption, time});
    table.Set(F::SwitchReadReply, {Road::MessageBox, caption, execution});
    table.Set(F::SwitchWriteReply, {Road::MessageBox, caption, execution});
    return table;
}

void DlgConfigureCode::BuildControls()
{
    auto* title = new ControllerTitleLabel(m_name, m_addressText, this);

    // The panel is given a reference, either to the clock from the services or to the dialog's own
    // m_systemClock, so a clock passed in must stay alive while the dialog is open.
    const Clock& pcClock = m_services.pcClock ? *m_services.pcClock : m_systemClock;
    m_clock = new ControllerClockPanel(m_transport, m_failures, pcClock, this);

    auto* layout = new QGridLayout(this);
    layout->addWidget(title, 0, 0, 1, 3);
    layout->addWidget(BuildExecutionGroup(), 1, 0, Qt::AlignTop);
    layout->addWidget(BuildOperationsGroup(), 1, 1, Qt::AlignTop);
    layout->addWidget(m_clock, 1, 2, Qt::AlignTop);
    layout->addWidget(BuildProgramGroup(), 2, 0, 1, 3);
    // Row 2 takes all the extra height, so enlarging the window enlarges the program edit and not
    // the groups above it.
    layout->setRowStretch(2, 1);
    layout->addLayout(BuildButtonRow(), 3, 0, 1, 3);
    resize(760, 560);
}

QGroupBox* DlgConfigureCode::BuildExecutionGroup()
{
    auto* group = new QGroupBox(QStringLiteral("Program execution"), this);
    group->setObjectName(QStringLiteral("executionGroup"));
    m_switch = new ProgramExecutionSwitch(m_transport, m_failures, group);
    // The lambda looks at m_services when the switch asks, not now. With an empty checkAccess the
    // first operand already gives false; calling the empty function would throw
    // std::bad_function_call.
    m_switch->SetAccessCheck(
        [this] { return m_services.checkAccess && m_services.checkAccess(AccessLogProgram); });
    // Decided once, while the dialog is built. OnPeek tests openPeek again before it calls it.
    m_switch->SetPeekAvailable(static_cast<bool>(m_services.openPeek),
                               QStringLiteral("The peek dialog is not available in this version."));
    connect(m_switch, &ProgramExecutionSwitch::peekRequested, this, &DlgConfigureCode::OnPeek);
    auto* row = new QHBoxLayout(group);
    row->addWidget(m_switch);
    return group;
}

// The grid has three rows and two columns: the wizard and the file buttons on the left, the check
// and the controller transfers on the right. "Read from controller" at 2, 1 is therefore the
// bottom right button.
QGroupBox* DlgConfigureCode::BuildOperationsGroup()
{
    auto* group = new QGroupBox(QStringLiteral("Operations"), this);
    group->setObjectName(QStringLiteral("operationsGroup"));
    auto* grid = new QGridLayout(group);
    grid->addWidget(AddButton(QStringLiteral("Code wizard"), QStringLiteral("codeWizardButton"),
                              &DlgConfigureCode::OnCodeWizard, group), 0, 0);
    grid->addWidget(AddButton(QStringLiteral("Read from file"), QStringLiteral("readFromFileButton"),
                              &DlgConfigureCode::OnReadFromFile, group), 1, 0);
    grid->addWidget(AddButton(QStringLiteral("Save to file"), QStringLiteral("saveToFileButton"),
                              &DlgConfigureCode::OnSaveToFile, group), 2, 0);
    grid->addWidget(AddButton(QStringLiteral("Check program"), QStringLiteral("checkProgramButton"),
                              &DlgConfigureCode::OnCheckProgram, group), 0, 1);
    grid->addWidget(AddButton(QStringLiteral("Download to controller"), QStringLiteral("downloadButton"),
                              &DlgConfigureCode::OnDownload, group), 1, 1);
    grid->addWidget(AddButton(QStringLiteral("Read from controller"), QStringLiteral("readFromControllerButton"),
                              &DlgConfigureCode::OnReadFromController, group), 2, 1);
    return group;
}

QGroupBox* DlgConfigureCode::BuildProgramGroup()
{
    auto* group = new QGroupBox(QStringLiteral("Controller program"), this);
    group->setObjectName(QStringLiteral("programGroup"));
    m_edit = new QPlainTextEdit(group);
    m_edit->setObjectName(QStringLiteral("programEdit"));
    // Each program line stays on one row of the edit; a long one scrolls sideways instead of being
    // broken.
    m_edit->setLineWrapMode(QPlainTextEdit::NoWrap);
    // A readable fixed-pitch face at the desktop's size.
    m_edit->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // Asked for before the window is shown. Qt keeps the request and gives the edit the focus when
    // the window becomes active, so typing goes into the program.
    m_edit->setFocus();
    auto* column = new QVBoxLayout(group);
    column->addWidget(m_edit);
    return group;
}

// The row is created without a parent; BuildControls adds it to the dialog's grid, which then owns
// it.
QLayout* DlgConfigureCode::BuildButtonRow()
{
    auto* row = new QHBoxLayout;
    row->addWidget(AddButton(QStringLiteral("&Help"), QStringLiteral("helpButton"), &DlgConfigureCode::OnHelp, this));
    row->addStretch();
    auto* close = new QPushButton(QStringLiteral("Close"), this);
    close->setObjectName(QStringLiteral("closeButton"));
    // Enter presses Close unless the focused widget takes the key itself, as the edit does for a
    // new line. Close goes through accept, so exec returns Accepted.
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    row->addWidget(close);
    // Esc ends the dialog through the hidden Cancel of the dialog itself (QDialog::reject).
    return row;
}

QPushButton* DlgConfigureCode::AddButton(const QString& text, const QString& name,
                                         void (DlgConfigureCode::*handler)(), QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    // Push buttons in a QDialog are auto-default and would take over Enter when focused. Switching
    // that off leaves Close as the default button.
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, this, handler);
    return button;
}

// A failed read leaves the dialog open: its text or message tells the user what to try.
void DlgConfigureCode::FirstRead()
{
    // The result is dropped on purpose of the sequence: the program is read even when the clock
    // was not, and firstReadFinished follows in both cases.
    ReadRTC();
    OnReadFromController();
    emit firstReadFinished();
}

int DlgConfigureCode::ReadRTC()
{
    return m_clock->ReadRTC();
}

// Replaced as one edit step, so the user's text comes back with Undo.
void DlgConfigureCode::ReplaceText(const QString& text)
{
    // QPlainTextEdit::setPlainText would clear the undo history. Inserting over a selection of the
    // whole document keeps it.
    QTextCursor cursor(m_edit->document());
    cursor.select(QTextCursor::Document);
    cursor.insertText(text);
    // The insertion went through a separate cursor, so the edit's own one is placed here and a
    // long program shows from its top.
    m_edit->moveCursor(QTextCursor::Start);
}

void DlgConfigureCode::OnReadFromController()
{
    ProgramUpload::Result result;
    {
        // The wait cursor lives only in this block and is gone before a message box can open;
        // result is declared outside so that it survives the block.
        const WaitCursor waiting;
        result = ProgramUpload(m_network).Run(m_name, m_addressText);
    }
    // This is the one outcome that keeps the user's text. After any other one the edit is replaced
    // by whatever text the upload returned.
    if (result.outcome == ProgramUpload::Outcome::ControllerMissing) {
        MessageBox::warning(this, QStringLiteral("Vireloom - Error"), QStringLiteral("Cannot contact the controller."));
        return;
    }
    ReplaceText(ProgramFile::EditText(result.text));
    // Flags the controller never told leave the switch as it was.
    if (result.flags >= 0)
        m_switch->ShowProgramFlags(result.flags);
}

void DlgConfigureCode::OnDownload()
{
    ProgramDownload::Result result;
    {
        const WaitCursor waiting;
        // Made anew for each download and separate from m_transport, because ProgramDownload sends
        // its requests through the DownloadTransport interface. It has to live until Run returns.
        UdpDownloadTransport transport(m_addressText);
        result = ProgramDownload(transport).Run(m_edit->toPlainText(), this);
    }
    using Outcome = ProgramDownload::Outcome;
    // Started ends without a message, and the two program errors have boxes of their own. The
    // remaining outcomes share the warning below the switch; as there is no default, an outcome
    // added later would reach that warning too.
    switch (result.outcome) {
    case Outcome::Started:
        return;
    case Outcome::NotCompiled:
        MessageBox::show(this, MessageBox::Icon::NoIcon, kDownloadCaption, result.compilerMessage);
        return;
    case Outcome::TooLong:
        MessageBox::show(this, MessageBox::Icon::NoIcon, kDownloadCaption,
                         QStringLiteral("Error : Program is too long."));
        return;
    case Outcome::ExchangeFailed:
    case Outcome::WriteRejected:
    case Outcome::StartRejected:
        break;
    }
    // A silent end would look like success: an unanswered request is told as a refused one.
    MessageBox::warning(this, QStringLiteral("Vireloom - Download program"),
                        QStringLiteral("Encountered problems while downloading the program.\r\n\r\n"
                                       "The controller may be busy.  Please try again."));
}

// Works in two stages: the syntax check needs only the text, and the symbol check, which asks the
// controller, runs only after a syntax check without errors.
void DlgConfigureCode::OnCheckProgram()
{
    QString message;
    const int errors = Code_CheckSyntax(m_edit->toPlainText(), message);
    // The message is shown in both cases and only the icon differs: 0 errors gives Information, 2
    // errors gives Warning and ends the check at the test below.
    MessageBox::show(this, errors == 0 ? MessageBox::Icon::Information : MessageBox::Icon::Warning,
                     QStringLiteral("Vireloom - check program"), message);
    if (errors != 0)
        return;
    QStringList inputs, outputs, reserved, variables;
    // This call is given no program text, only lists to fill, so it depends on the
    // Code_CheckSyntax call above. Keep that order. Of the four lists, inputs and outputs go on to
    // the symbol check.
    Code_GetVariables(inputs, outputs, reserved, variables);
    std::optional<std::vector<SymbolCheck::Fault>> faults;
    {
        const WaitCursor waiting;
        faults = SymbolCheck(m_network).Run(m_name, m_addressText, inputs, outputs);
    }
    const QString errorCaption = QStringLiteral("Vireloom - error");
    // No value and an empty list mean different things: no value says that the check could not be
    // made, an empty list says that it found no fault.
    if (!faults) {
        MessageBox::warning(this, errorCaption, QStringLiteral("Cannot communicate with the controller."));
        return;
    }
    // Each fault gets its own box, one after the other: three faults give three warnings and no
    // success message.
    for (const SymbolCheck::Fault& fault : *faults)
        MessageBox::warning(this, errorCaption, SymbolCheck::Message(fault));
    if (faults->empty())
        MessageBox::show(this, MessageBox::Icon::Information, QStringLiteral("Vireloom - success"),
                         QStringLiteral("All symbols are verified."));
}

void DlgConfigureCode::OnReadFromFile()
{
    const QString path = FileDialog::OpenFileName(this, QStringLiteral("Read from file"), kFileFilter, kFileSuffix);
    // An empty path means that no file was chosen, and the edit stays as it is.
    if (path.isEmpty())
        return;
    const std::optional<QString> text = ProgramFile::Read(path);
    // Without a value the edit is left alone. An empty string does count as text and would empty
    // the edit.
    if (!text) {
        MessageBox::critical(this, kFileErrorCaption, kFileError);
        return;
    }
    ReplaceText(*text);
}

void DlgConfigureCode::OnSaveToFile()
{
    const QString path = FileDialog::SaveFileName(this, QStringLiteral("Save to file"), kFileFilter, kFileSuffix);
    // With an empty path the first operand is false and nothing is written. A failed write shows
    // the same message as a failed read, and the edit keeps its text.
    if (!path.isEmpty() && !ProgramFile::Write(path, m_edit->toPlainText()))
        MessageBox::critical(this, kFileErrorCaption, kFileError);
}

void DlgConfigureCode::OnCodeWizard()
{
    // Must come before the run call, which takes no arguments and so depends on what is handed
    // over here.
    VireloomDLL_CW_Initialize(this, m_services.codeWizard, m_services.codeWizardFolder, m_services.logFolder);
    VireloomDLL_CW_Run();
}

void DlgConfigureCode::OnPeek()
{
    if (m_services.openPeek)
        m_services.openPeek(this, m_name, m_addressText);
}

void DlgConfigureCode::OnHelp()
{
    HelpPages::Open(this, HelpTopics::ProgramEditor);
}

} // namespace vireloom
