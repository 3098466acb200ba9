/*
 * Edits the settings block of a controller board over a serial port. The first show starts a short
 * timer, and Open then picks a port and calls Identify, which reads the block once the board
 * answers. The raw bytes stay in m_image, the decoded settings in m_asRead and newly typed
 * passwords in m_passwordsToWrite; a write encodes the controls over m_image and sends that.
 * m_blockRead gates writing, so a read must succeed first. Closing compares the controls with
 * m_asRead to decide whether to ask about unsaved changes.
 */
#include "dlgsetupcontroller.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cstring>
#include <vector>

#include "access/dlgpassword.h"
#include "core/product/helptopics.h"
#include "core/records/moorwarden.h"
#include "core/serial/controllernamefilter.h"
#include "core/serial/serialports.h"
#include "core/serial/serialsetupservices.h"
#include "widgets/helppages.h"
#include "widgets/ipaddressedit.h"
#include "widgets/messagebox.h"
#include "widgets/waitcursor.h"

namespace vireloom {

namespace {

using Block = ControllerSettingsBlock;

// Time between the first show event and Open, during which the event loop can paint the window.
constexpr int OpeningDelayMs = 100;

const QString SerialErrorCaption = QStringLiteral("Vireloom error : serial communications");
const QString CommunicationFailure =
    QStringLiteral("Cannot communicate with the controller.\r\n\r\nPlease check connections and try again.");

// The board's texts are single-byte Latin-1 strings; a character outside that set does not survive
// this conversion.
std::string Latin1(const QString& text)
{
    return text.toLatin1().toStdString();
}

// The bytes are zeroed before clear(), which by itself just sets the length to 0 and leaves the
// old text in the buffer. explicit_bzero is used because a plain memset on memory that is not read
// again may be optimized away.
void Wipe(std::string& text)
{
    explicit_bzero(text.data(), text.size());
    text.clear();
}

} // namespace

DlgSetupController::DlgSetupController(SerialSetupServices& services, QWidget* parent)
    : QDialog(parent), m_services(services)
{
    setWindowTitle(QStringLiteral("Vireloom Setup Controller Security"));
    // No close box: Close is the way out, with its prompt.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // The controls must exist before UpdateDependentEnables below, which dereferences the edits,
    // check boxes and buttons.
    BuildControls();
    m_openTimer.setSingleShot(true);
    m_openTimer.setInterval(OpeningDelayMs);
    connect(&m_openTimer, &QTimer::timeout, this, &DlgSetupController::Open);
    UpdateDependentEnables();
}

// Covers a window destroyed without passing through done(); after done() this merely clears again.
DlgSetupController::~DlgSetupController()
{
    ForgetSecrets();
}

// The window is on screen before the first wait on the serial port.
void DlgSetupController::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Show events can come more than once, for example after the window is hidden and shown again.
    // The flag keeps a later one from running Open again and replacing the user's edits.
    if (!m_opened) {
        m_opened = true;
        m_openTimer.start();
    }
}

// Esc and the window's close request run the close prompt; they never write on their own.
void DlgSetupController::reject()
{
    // QDialog::reject is not called, so Cancel in the prompt keeps the window open, and any other
    // way through ends with the Accepted result.
    OnClose();
}

// Whatever ends the window gives the port back and lets no password linger in memory.
void DlgSetupController::done(int result)
{
    // A window closed before the delay has run out must not have Open start work on the port
    // afterwards.
    m_openTimer.stop();
    m_session.ClosePort();
    ForgetSecrets();
    QDialog::done(result);
}

void DlgSetupController::BuildControls()
{
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(BuildConnectionGroup());
    auto* middle = new QHBoxLayout;
    middle->addWidget(BuildSettingsGroup());
    auto* right = new QVBoxLayout;
    right->addWidget(BuildOptionsGroup());
    right->addWidget(BuildOperationsGroup());
    right->addStretch();
    middle->addLayout(right);
    layout->addLayout(middle);
    layout->addLayout(BuildBottomRow());
}

QGroupBox* DlgSetupController::BuildConnectionGroup()
{
    auto* group = new QGroupBox(QStringLiteral("Connection"), this);
    auto* grid = new QGridLayout(group);
    m_portList = new QComboBox(group);
    m_portList->setObjectName(QStringLiteral("portList"));
    // activated fires on a user's choice, not on setCurrentIndex, so the selection made in Open
    // does not run OnPortChosen.
    connect(m_portList, &QComboBox::activated, this, &DlgSetupController::OnPortChosen);
    m_status = new QLineEdit(group);
    m_status->setObjectName(QStringLiteral("statusLine"));
    m_status->setReadOnly(true);
    grid->addWidget(new QLabel(QStringLiteral("PC serial port :"), group), 0, 0);
    grid->addWidget(m_portList, 0, 1);
    grid->addWidget(AddButton(QStringLiteral("Re&try"), QStringLiteral("retryButton"), &DlgSetupController::Identify),
                    0, 2);
    grid->addWidget(new QLabel(QStringLiteral("Status : "), group), 1, 0);
    grid->addWidget(m_status, 1, 1, 1, 2);
    grid->setColumnStretch(1, 1);
    return group;
}

QGroupBox* DlgSetupController::BuildSettingsGroup()
{
    auto* group = new QGroupBox(QStringLiteral("Current controller settings"), this);
    auto* grid = new QGridLayout(group);
    m_nameEdit = new QLineEdit(group);
    m_nameEdit->setObjectName(QStringLiteral("nameEdit"));
    // Typing stops at the longest text the settings block allows, and a longer name set by code is
    // cut as well.
    m_nameEdit->setMaxLength(static_cast<int>(Block::MaxTextLength));
    connect(m_nameEdit, &QLineEdit::textChanged, this, &DlgSetupController::OnNameChanged);
    grid->addWidget(new QLabel(QStringLiteral("Name :"), group), 0, 0);
    grid->addWidget(m_nameEdit, 0, 1);
    // Labels, object names, edits and Settings::addresses share one index, so the order here must
    // follow the address order of the block. Row 0 holds the name, which puts address a on row a +
    // 1: the IP address at index 0 goes to row 1, the notify address at index 3 to row 4.
    const std::array<QString, Block::AddressCount> labels = {QStringLiteral("IP address :"), QStringLiteral("Gateway :"),
                                                             QStringLiteral("Subnet mask :"), QStringLiteral("Notify :")};
    const std::array<QString, Block::AddressCount> names = {QStringLiteral("ipAddressEdit"), QStringLiteral("gatewayEdit"),
                                                            QStringLiteral("subnetMaskEdit"), QStringLiteral("notifyEdit")};
    for (size_t a = 0; a < m_addressEdits.size(); ++a) {
        m_addressEdits[a] = new IpAddressEdit(group);
        m_addressEdits[a]->setObjectName(names[a]);
        grid->addWidget(new QLabel(labels[a], group), static_cast<int>(a) + 1, 0);
        grid->addWidget(m_addressEdits[a], static_cast<int>(a) + 1, 1);
    }
    return group;
}

QGroupBox* DlgSetupController::BuildOptionsGroup()
{
    auto* group = new QGroupBox(QStringLiteral("Options"), this);
    auto* box = new QVBoxLayout(group);
    m_localOnly = new QCheckBox(QStringLiteral("Respond only to local network requests."), group);
    m_localOnly->setObjectName(QStringLiteral("localOnlyCheck"));
    m_notify = new QCheckBox(QStringLiteral("Send notification messages."), group);
    m_notify->setObjectName(QStringLiteral("notifyCheck"));
    m_security = new QCheckBox(QStringLiteral("Use password security."), group);
    m_security->setObjectName(QStringLiteral("securityCheck"));
    for (QCheckBox* check : {m_localOnly, m_notify, m_security}) {
        // clicked is not emitted by setChecked, so code that sets the boxes itself, as a read
        // does, has to call UpdateDependentEnables afterwards.
        connect(check, &QCheckBox::clicked, this, &DlgSetupController::UpdateDependentEnables);
        box->addWidget(check);
    }
    m_setPassword =
        AddButton(QStringLiteral("Set &Password"), QStringLiteral("setPasswordButton"), &DlgSetupController::OnSetPassword);
    box->addWidget(m_setPassword, 0, Qt::AlignLeft);
    return group;
}

QGroupBox* DlgSetupController::BuildOperationsGroup()
{
    auto* group = new QGroupBox(QStringLiteral("Operations"), this);
    auto* row = new QHBoxLayout(group);
    m_stop = AddButton(QStringLiteral("Stop"), QStringLiteral("stopButton"), &DlgSetupController::OnStop);
    m_reset = AddButton(QStringLiteral("Reset"), QStringLiteral("resetButton"), &DlgSetupController::OnReset);
    row->addWidget(m_stop);
    row->addWidget(m_reset);
    return group;
}

QLayout* DlgSetupController::BuildBottomRow()
{
    auto* row = new QHBoxLayout;
    row->addWidget(AddButton(QStringLiteral("&Read from controller"), QStringLiteral("readButton"),
                             &DlgSetupController::OnRead));
    m_write = AddButton(QStringLiteral("Write to controller"), QStringLiteral("writeButton"), &DlgSetupController::OnWrite);
    row->addWidget(m_write);
    row->addStretch();
    row->addWidget(AddButton(QStringLiteral("&Help"), QStringLiteral("helpButton"), &DlgSetupController::OnHelp));
    m_close = AddButton(QStringLiteral("Close"), QStringLiteral("closeButton"), &DlgSetupController::OnClose);
    // Enter in an edit presses Close, and with it the prompt about changes, rather than a button
    // that talks to the board.
    m_close->setDefault(true);
    row->addWidget(m_close);
    return row;
}

// Buttons start as children of the dialog and are reparented when their layout is installed in a
// group. Auto-default is off because a dialog's push buttons otherwise become the default when
// focused, and Enter would trigger them.
QPushButton* DlgSetupController::AddButton(const QString& text, const QString& name,
                                           void (DlgSetupController::*handler)())
{
    auto* button = new QPushButton(text, this);
    button->setObjectName(name);
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, this, handler);
    return button;
}

// The port list, the port stored last time (or the first one found), then the board on it.
void DlgSetupController::Open()
{
    m_portList->clear();
    std::vector<std::string> names;
    if (SerialPorts::ListSerialPorts(names) == 0) {
        MessageBox::warning(this, QStringLiteral("Vireloom"), QStringLiteral("An available serial port is not found"));
    } else {
        for (const std::string& name : names)
            m_portList->addItem(QString::fromLatin1(name));
        // The stored number is clamped and turned into a port name to look up in the list. If that
        // port is not present now, findText gives -1 and the first entry is taken. The fallback is
        // not stored; just a choice by the user is.
        const int stored = SerialPorts::ClampPort(m_services.StoredSerialPort());
        const int index = m_portList->findText(QString::fromLatin1(SerialPorts::PortName(stored)), Qt::MatchExactly);
        m_portList->setCurrentIndex(index < 0 ? 0 : index);
        m_port = SerialPorts::ParsePortNumber(Latin1(m_portList->currentText()));
        // The outcome is not looked at here: Identify asks the session through Connect and shows a
        // failure in the status line.
        m_session.OpenPort(m_port);
        Identify();
    }
    UpdateDependentEnables();
    m_nameEdit->setFocus();
    // Emitted on both paths, also when no port was found or the board did not answer, so it tells
    // that the opening ended, not that it succeeded.
    emit openingFinished();
}

// Runs at opening, after a port change and from Retry. It works in three stages: the port must
// connect, the board must identify itself, then its settings are read. The first two failures show
// in the status line alone and return early, leaving the controls untouched; a failed read shows a
// message box.
void DlgSetupController::Identify()
{
    if (!m_session.Connect()) {
        SetStatus(QStringLiteral("Not connected !  Port does not exist or port is in use..."));
        return;
    }
    SetStatus(QStringLiteral("Checking... Please wait..."));
    std::string version;
    bool identified = false;
    {
        // The inner block ends the wait cursor before the read that follows, which sets its own.
        const WaitCursor cursor;
        identified = m_session.Identify(version) == SerialBoardSession::Identification::Identified;
    }
    if (!identified) {
        SetStatus(QStringLiteral("Valid port -- but not communicating with the board !"));
        return;
    }
    m_identified = true;
    SetStatus(QStringLiteral("Connected (version %1)").arg(QString::fromLatin1(version)));
    ReadFromController();
}

// Replaces the edits in the window with the board's settings. The read goes into a local block
// first, so a failure leaves m_image, m_asRead and the controls as they were, and an earlier good
// block can still be edited and written.
bool DlgSetupController::ReadFromController()
{
    Block::Bytes block{};
    bool read = false;
    {
        const WaitCursor cursor;
        read = m_session.ReadBlock(block);
    }
    if (!read) {
        ShowCommunicationFailure();
        return false;
    }
    m_image = block;
    // The local copy holds the passwords too, so it is zeroed as soon as the member has the bytes.
    explicit_bzero(block.data(), block.size());
    m_blockRead = true;
    // The false keeps m_image, which has just been filled and is decoded on the next line; the old
    // decoded settings and pending passwords are wiped before they are replaced.
    ForgetSecrets(false);
    m_asRead = Block::Decode(m_image);
    // Until the user sets others, a write sends back the passwords the board already has.
    m_passwordsToWrite = m_asRead.passwords;
    ShowSettings(m_asRead);
    // The close prompt compares with the name as the edit shows it.
    m_asRead.name = Latin1(m_nameEdit->text());
    UpdateDependentEnables();
    return true;
}

// Only over a block read from the board on this port: its bytes that the window does not edit
// are the board's own and go back unchanged.
bool DlgSetupController::WriteToController()
{
    if (!m_blockRead)
        return false;
    // The progress text overwrites the status line during the write; the saved text, such as the
    // connected version, is put back at the end.
    const QString status = m_status->text();
    SetControlsEnabled(false);
    Settings wanted = SettingsFromControls();
    // Encoding goes into the image read from the board, not into an empty one, which is how the
    // bytes outside the edited settings are kept.
    Block::Encode(wanted, m_image);
    bool written = false;
    {
        const WaitCursor cursor;
        written = m_session.WriteBlock(m_image, [this](int byte, int lastByte) {
            SetStatus(QStringLiteral("Writing byte %1 of %2...  Please wait...").arg(byte).arg(lastByte));
        });
    }
    // On success the written settings become the new reference, so closing right afterwards does
    // not ask again. On failure m_asRead keeps the old values, and the edits still count as
    // unsaved.
    if (written) {
        // Saved before the wipe below, because ForgetNeighbour needs the address the board had
        // until now. It is called just when the address changed.
        const uint32_t oldAddress = m_asRead.addresses[Block::IpAddress];
        m_asRead.Wipe();
        m_asRead = wanted;
        if (oldAddress != wanted.addresses[Block::IpAddress])
            m_services.ForgetNeighbour(oldAddress);
    } else {
        ShowCommunicationFailure();
    }
    wanted.Wipe();
    SetStatus(status);
    // Levels opened with the old passwords must not stay open.
    m_services.Records().ForgetAccess();
    // This enables the dependent controls as well, so UpdateDependentEnables has to come after it
    // to turn off those whose check box is clear.
    SetControlsEnabled(true);
    UpdateDependentEnables();
    return written;
}

void DlgSetupController::OnRead()
{
    ReadFromController();
}

void DlgSetupController::OnWrite()
{
    WriteToController();
}

void DlgSetupController::OnStop()
{
    RunBoardCommand(&SerialBoardSession::Stop);
}

void DlgSetupController::OnReset()
{
    RunBoardCommand(&SerialBoardSession::Reset);
}

// Shared by Stop and Reset, which differ just in the session method passed in. A command the board
// does not acknowledge gives the same message as a failed read or write.
void DlgSetupController::RunBoardCommand(bool (SerialBoardSession::*command)())
{
    bool acknowledged = false;
    {
        const WaitCursor cursor;
        acknowledged = (m_session.*command)();
    }
    if (!acknowledged)
        ShowCommunicationFailure();
}

// Nothing is sent here: the passwords go to the board with the next write.
void DlgSetupController::OnSetPassword()
{
    DlgPassword dialog(this);
    dialog.SetCaption(QStringLiteral("Vireloom - Set Passwords"));
    dialog.SetEnableMask(7);
    const auto& read = m_asRead.passwords;
    dialog.SetPasswords(QString::fromLatin1(read[Block::ReadValues]), QString::fromLatin1(read[Block::WriteValues]),
                        QString::fromLatin1(read[Block::LogProgram]));
    if (dialog.exec() == QDialog::Accepted) {
        // The pending passwords are zeroed before the assignment, which could otherwise release
        // their buffers with the text still in them. Cancelling the dialog leaves them as they
        // were.
        ForgetPasswordsToWrite();
        m_passwordsToWrite = {Latin1(dialog.ReadPassword()), Latin1(dialog.WritePassword()),
                              Latin1(dialog.LogProgramPassword())};
    }
    // Empties the dialog's password fields on both outcomes, before it is destroyed.
    dialog.SetPasswords(QString(), QString(), QString());
}

void DlgSetupController::OnHelp()
{
    HelpPages::Open(this, HelpTopics::SerialSetup);
}

void DlgSetupController::OnClose()
{
    // The prompt needs an open port, an identified board and a block that was read, since without
    // these a write could not take place. ControlsDiffer comes last and so copies the settings,
    // passwords included, only when the rest holds.
    if (m_session.Connected() && m_identified && m_blockRead && ControlsDiffer()) {
        const QMessageBox::StandardButton answer = MessageBox::show(
            this, MessageBox::Icon::Question, QStringLiteral("Vireloom -- set up controller"),
            QStringLiteral("Do you want to write the changes to the controller before closing this dialog?"),
            QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
        if (answer == QMessageBox::Cancel)
            return;
        if (answer == QMessageBox::Yes)
            WriteToController();
    }
    accept();
}

// Another port is another board: what was read from the last one is forgotten.
void DlgSetupController::OnPortChosen(int index)
{
    const int port = SerialPorts::ParsePortNumber(Latin1(m_portList->itemText(index)));
    // Choosing the current port again changes nothing, so edits not yet written are kept. A text
    // that yields no port number is ignored too.
    if (port < 0 || port == m_port)
        return;
    m_port = port;
    m_services.StoreSerialPort(port);
    // The old board is forgotten before the new port is tried. If Identify then fails, m_blockRead
    // stays false and the old board's image cannot be written to the new one.
    ForgetBoard();
    m_session.OpenPort(port);
    Identify();
    // Needed here because Identify returns early when the port or board fails, without updating
    // the buttons; this turns Write off in that case.
    UpdateDependentEnables();
}

// Runs for typed and pasted text and for names set by code, including the one read from the board.
// Its own setText calls it again, and that call returns at once when the filter has nothing more
// to remove.
void DlgSetupController::OnNameChanged(const QString& text)
{
    const QString filtered = ControllerNameFilter::Filtered(text);
    if (filtered == text)
        return;
    QApplication::beep();
    m_nameEdit->setText(filtered);
    // setText moves the cursor, so its place is set explicitly, at the end of the filtered name.
    m_nameEdit->setCursorPosition(static_cast<int>(filtered.size()));
}

// Setting the name passes through OnNameChanged, so the edit can end up with a different text from
// the one on the board. ReadFromController therefore takes the name back from the edit after this
// call.
void DlgSetupController::ShowSettings(const Settings& settings)
{
    for (size_t a = 0; a < m_addressEdits.size(); ++a)
        m_addressEdits[a]->SetAddress(settings.addresses[a]);
    m_notify->setChecked((settings.options & Block::OptionNotify) != 0);
    m_localOnly->setChecked((settings.options & Block::OptionLocalOnly) != 0);
    m_security->setChecked((settings.options & Block::OptionPasswordSecurity) != 0);
    m_nameEdit->setText(QString::fromLatin1(settings.name));
}

// Collects what a write would send. The passwords have no control in this window and come from
// m_passwordsToWrite. The result holds them in plain text, so callers wipe it when done.
DlgSetupController::Settings DlgSetupController::SettingsFromControls() const
{
    Settings settings;
    settings.name = Latin1(m_nameEdit->text());
    settings.passwords = m_passwordsToWrite;
    for (size_t a = 0; a < m_addressEdits.size(); ++a)
        settings.addresses[a] = m_addressEdits[a]->Address();
    // Builds the options from the check boxes alone: with notification and password security
    // ticked, the value is OptionNotify | OptionPasswordSecurity and no other bit is set.
    settings.options = static_cast<uint16_t>((m_notify->isChecked() ? Block::OptionNotify : 0) |
                                             (m_localOnly->isChecked() ? Block::OptionLocalOnly : 0) |
                                             (m_security->isChecked() ? Block::OptionPasswordSecurity : 0));
    return settings;
}

bool DlgSetupController::ControlsDiffer() const
{
    Settings shown = SettingsFromControls();
    Settings asRead = m_asRead;
    // Bits outside KnownOptions are dropped from the copy before comparing. A board with such a
    // bit set would otherwise look edited, as the check boxes cannot reproduce it, and closing
    // would ask about changes nobody made.
    asRead.options &= Block::KnownOptions;
    const bool differ = !(shown == asRead);
    shown.Wipe();
    asRead.Wipe();
    return differ;
}

// Clearing m_blockRead makes WriteToController refuse until the next good read. The Write button
// follows only at the next UpdateDependentEnables, and the controls keep showing the old values.
void DlgSetupController::ForgetBoard()
{
    m_identified = false;
    m_blockRead = false;
    explicit_bzero(m_image.data(), m_image.size());
}

// The image holds the passwords in encoded form, so it counts as a secret; a caller that still
// needs it passes false.
void DlgSetupController::ForgetSecrets(bool image)
{
    if (image)
        explicit_bzero(m_image.data(), m_image.size());
    m_asRead.Wipe();
    ForgetPasswordsToWrite();
}

void DlgSetupController::ForgetPasswordsToWrite()
{
    for (std::string& password : m_passwordsToWrite)
        Wipe(password);
}

// During a write only Stop and Reset stay usable.
void DlgSetupController::SetControlsEnabled(bool enabled)
{
    // Goes by control type and leaves group boxes out, because disabling a group box disables its
    // children and would take Stop and Reset with it.
    for (QWidget* child : findChildren<QWidget*>()) {
        if (child != m_stop && child != m_reset && child->parentWidget() != nullptr &&
            (qobject_cast<QPushButton*>(child) || qobject_cast<QLineEdit*>(child) || qobject_cast<QCheckBox*>(child) ||
             qobject_cast<QComboBox*>(child)))
            child->setEnabled(enabled);
    }
    // The status line is a QLineEdit and was disabled by the loop; it is turned on again because
    // it shows the progress of the write.
    m_status->setEnabled(true);
}

// Derives three enabled states from the check boxes and m_blockRead, so it can be called again at
// any time after the controls are built. It has to follow whatever changes those values in code.
void DlgSetupController::UpdateDependentEnables()
{
    m_addressEdits[Block::NotifyAddress]->setEnabled(m_notify->isChecked());
    m_setPassword->setEnabled(m_security->isChecked());
    m_write->setEnabled(m_blockRead);
}

// Painted at once: the status tells of waits that hold the user-interface thread.
void DlgSetupController::SetStatus(const QString& text)
{
    m_status->setText(text);
    m_status->repaint();
}

void DlgSetupController::ShowCommunicationFailure()
{
    MessageBox::show(this, MessageBox::Icon::Critical, SerialErrorCaption, CommunicationFailure);
}

} // namespace vireloom
