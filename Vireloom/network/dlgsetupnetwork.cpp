/*
 * Edits a list of controller entries that is the window's own copy: filled from the services at
 * opening, changed by Add, Remove, file reading and the LAN scan, and handed back by Close. The
 * list widget and m_entries run in parallel, row for row, so a change to one must be made to the
 * other. Actions that query a controller take turns through m_state: tryBegin admits one, and
 * FinishAction starts those that had to wait. List changes mostly lead to a queued refresh, which
 * shows the selected controller's identity and sets the buttons.
 */
#include "dlgsetupnetwork.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

#include "core/access/accesslevel.h"
#include "core/network/controllerlistfile.h"
#include "core/network/lanscan.h"
#include "core/network/scanpacing.h"
#include "core/network/scansocket.h"
#include "core/product/helptopics.h"
#include "core/protocol/latin1.h"
#include "core/protocol/pcaddress.h"
#include "core/records/controllerentry.h"
#include "core/records/moorwarden.h"
#include "dlgaddcontroller.h"
#include "dlgiprange.h"
#include "scanrequestsocket.h"
#include "widgets/filedialog.h"
#include "widgets/helppages.h"
#include "widgets/messagebox.h"
#include "widgets/waitcursor.h"

namespace vireloom {

namespace {

const QString Caption = QStringLiteral("Vireloom Setup Network");
const QString ErrorCaption = QStringLiteral("Vireloom : error");
const QString FileFilter = QStringLiteral("Vireloom configuration files (*.qcf);;All files (*)");
const QString FileSuffix = QStringLiteral("qcf");
const QString NoAnswer = QStringLiteral("Error : Cannot communicate with this controller!");
// Limits what SelectedEntries returns: with 20 rows selected its callers see 16. OnRemove still
// deletes the selected rows beyond that, since it walks the list itself.
constexpr int MaxSelectionRead = 16;

QString DisplayText(const std::string& reply)
{
    // Each CR LF pair becomes one newline; a CR or LF standing alone is kept.
    return latin1(reply).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

} // namespace

DlgSetupNetwork::DlgSetupNetwork(SetupNetworkServices services, QWidget* parent)
    : QDialog(parent), m_services(std::move(services))
{
    setWindowTitle(Caption);
    BuildControls();
    // Must come before UpdateButtons, which asks m_scan whether a scan is running.
    OpenRequestSocket();
    if (m_services.controllerList) {
        for (const std::string& entry : m_services.controllerList())
            AddEntry(latin1(entry), false);
    }
    UpdateButtons(0);
    // One refresh for the whole list, which is why the entries above are added without one. It is
    // queued, so the first controller is contacted from the event loop and not while the window is
    // being constructed.
    PostRefreshControllerInfo();
}

DlgSetupNetwork::~DlgSetupNetwork() = default;

void DlgSetupNetwork::BuildControls()
{
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("controllerList"));
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // A selection change runs the refresh directly, not queued. Code that changes the list itself
    // blocks the widget's signals to keep this from firing halfway.
    connect(m_list, &QListWidget::itemSelectionChanged, this, &DlgSetupNetwork::OnRefreshControllerInfo);
    connect(m_list, &QListWidget::itemDoubleClicked, this, &DlgSetupNetwork::OnModules);
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("scanProgress"));
    // The bar counts in thousandths, whatever the number of addresses; OnScanProgress scales to
    // this.
    m_progress->setRange(0, 1000);
    m_progress->hide();
    auto* listGroup = new QGroupBox(QStringLiteral("List of Controllers"), this);
    auto* listLayout = new QVBoxLayout(listGroup);
    listLayout->addWidget(m_list);
    listLayout->addWidget(m_progress);

    m_information = new QPlainTextEdit(this);
    m_information->setObjectName(QStringLiteral("informationText"));
    m_information->setReadOnly(true);
    auto* infoGroup = new QGroupBox(QStringLiteral("Information on Selected Controller"), this);
    auto* infoLayout = new QVBoxLayout(infoGroup);
    infoLayout->addWidget(m_information);
    infoLayout->addWidget(AddButton(QStringLiteral("Retry"), QStringLiteral("retryButton"), &DlgSetupNetwork::OnRetry),
                          0, Qt::AlignRight);

    auto* side = new QVBoxLayout;
    side->addWidget(AddButton(QStringLiteral("Add"), QStringLiteral("addButton"), &DlgSetupNetwork::OnAdd));
    m_remove = AddButton(QStringLiteral("Remove"), QStringLiteral("removeButton"), &DlgSetupNetwork::OnRemove);
    side->addWidget(m_remove);
    m_scanButton = AddButton(QStringLiteral("Scan"), QStringLiteral("scanButton"), &DlgSetupNetwork::OnScan);
    side->addWidget(m_scanButton);
    side->addWidget(AddButton(QStringLiteral("Read from file"), QStringLiteral("readFileButton"),
                              &DlgSetupNetwork::OnReadFile));
    side->addWidget(AddButton(QStringLiteral("Save to file"), QStringLiteral("saveFileButton"),
                              &DlgSetupNetwork::OnSaveFile));
    side->addStretch();

    m_controller = AddButton(QStringLiteral("Controller"), QStringLiteral("controllerButton"),
                             &DlgSetupNetwork::OnController);
    m_modules = AddButton(QStringLiteral(" I/O Modules"), QStringLiteral("modulesButton"), &DlgSetupNetwork::OnModules);
    // Without the service the button stays visible and its tooltip says why; UpdateButtons keeps
    // it disabled.
    if (!m_services.openModules)
        m_modules->setToolTip(QStringLiteral("The I/O module configuration is not available in this version."));
    auto* close = AddButton(QStringLiteral("Close"), QStringLiteral("closeButton"), &DlgSetupNetwork::OnClose);
    close->setDefault(true);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(QStringLiteral("Configure :"), this));
    bottom->addWidget(m_controller);
    bottom->addWidget(m_modules);
    bottom->addStretch();
    bottom->addWidget(AddButton(QStringLiteral("&Help"), QStringLiteral("helpButton"), &DlgSetupNetwork::OnHelp));
    bottom->addWidget(close);

    auto* grid = new QGridLayout(this);
    grid->addLayout(side, 0, 0);
    grid->addWidget(listGroup, 0, 1);
    grid->addWidget(infoGroup, 0, 2);
    grid->addLayout(bottom, 1, 0, 1, 3);
    grid->setColumnStretch(1, 3);
    grid->setColumnStretch(2, 2);
    resize(720, 360);
}

QPushButton* DlgSetupNetwork::AddButton(const QString& text, const QString& name, void (DlgSetupNetwork::*handler)())
{
    auto* button = new QPushButton(text, this);
    button->setObjectName(name);
    // Push buttons in a QDialog are auto-default, so Enter would press whichever has the focus.
    // With that off, Enter goes to Close, the default button.
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, this, handler);
    return button;
}

// Without a request socket the window still opens; a scan then fails at its first request.
void DlgSetupNetwork::OpenRequestSocket()
{
    ScanRequestSocket opened = ScanRequestSocket::Open(this);
    m_pcAddress = opened.pcAddress;
    std::unique_ptr<ScanSocket> socket = std::move(opened.socket);
    // Created once and used for each scan. UpdateButtons and done() use it without a null test, so
    // it has to live as long as the window.
    m_scan = std::make_unique<LanScan>(std::move(socket));
    connect(m_scan.get(), &LanScan::controllerFound, this, &DlgSetupNetwork::OnControllerFound);
    connect(m_scan.get(), &LanScan::progressed, this, &DlgSetupNetwork::OnScanProgress);
    connect(m_scan.get(), &LanScan::finished, this, &DlgSetupNetwork::OnScanFinished);
    connect(m_scan.get(), &LanScan::sendFailed, this, &DlgSetupNetwork::OnScanFailed);
}

int DlgSetupNetwork::AddEntry(const QString& text, bool refresh)
{
    // m_entries picks the row; a negative one means that nothing was inserted, and the widget is
    // then left alone too. With 5 entries and row 2 as the answer, the text enters both at row 2
    // and the method returns 6, the new count and not the row.
    const int row = m_entries.add(text);
    if (row >= 0) {
        const QSignalBlocker quiet(m_list);
        m_list->insertItem(row, text);
    }
    if (refresh)
        PostRefreshControllerInfo();
    return m_entries.count();
}

void DlgSetupNetwork::done(int result)
{
    // Set first, so that refreshes and waiting actions still in the event queue do nothing once
    // the window is closing. QDialog's accept() and reject() both lead here, so the scan is
    // stopped whichever way the window ends.
    m_leaving = true;
    m_scan->stop();
    EndScanDisplay();
    QDialog::done(result);
}

// --- the information refresh ------------------------------------------------------------------

void DlgSetupNetwork::PostRefreshControllerInfo()
{
    // Queued, so the refresh starts after the calling handler has returned and its signal blockers
    // are gone. Calls are not merged: two posts give two refreshes.
    QMetaObject::invokeMethod(this, &DlgSetupNetwork::OnRefreshControllerInfo, Qt::QueuedConnection);
}

/// \brief The identity of the one selected controller, or a hint; the buttons that need a single
/// selection follow it. A refresh that arrives while a request runs waits for it.
void DlgSetupNetwork::OnRefreshControllerInfo()
{
    // m_leaving is tested first, so that a closing window does not begin an action. Once tryBegin
    // has succeeded, each path must reach FinishAction, or later actions would go on waiting.
    if (m_leaving || !m_state.tryBegin(Action::Refresh))
        return;
    QStringList selected = SelectedEntries();
    // A list with entries does not stay without a selection: after the selected rows are removed,
    // for example, row 0 is selected and its controller is queried.
    if (selected.isEmpty() && m_entries.count() > 0) {
        SelectFirst();
        selected = SelectedEntries();
    }
    UpdateButtons(static_cast<int>(selected.size()));
    if (selected.isEmpty())
        m_information->setPlainText(
            QStringLiteral("Add modules by reading from a file, scanning the LAN, or manually adding IP addresses."));
    else if (selected.size() == 1)
        ShowInformationOf(selected.first());
    else
        m_information->setPlainText(QStringLiteral("Select a single controller view its properties."));
    FinishAction();
}

// The request that ran is over: what waited meanwhile runs next, each from the event loop.
void DlgSetupNetwork::FinishAction()
{
    // end() closes the current action before any waiting one starts. The signal below is emitted
    // even when the text did not change, as after a cancelled Add.
    for (Action action : m_state.end())
        RunLater(action);
    emit informationUpdated();
}

void DlgSetupNetwork::RunLater(Action action)
{
    // With this as the timer's context, the call is dropped if the window is destroyed first;
    // m_leaving covers a window that is closed but still exists. The handlers call tryBegin again,
    // so an action may have to wait once more: a Refresh that fires while the Add dialog is open
    // is held back until Add has finished.
    QTimer::singleShot(0, this, [this, action] {
        if (m_leaving)
            return;
        if (action == Action::Refresh)
            OnRefreshControllerInfo();
        else if (action == Action::Add)
            OnAdd();
        else
            OnRetry();
    });
}

void DlgSetupNetwork::ShowInformationOf(const QString& entry)
{
    // Callers must have begun an action, as this makes a request. A missing network manager and a
    // result of zero or less both end in the NoAnswer text. The name and address outputs are
    // needed for the call but not used here.
    m_information->setPlainText(QStringLiteral("Contacting controller..."));
    const WaitCursor wait;
    std::string name;
    std::string address;
    std::string reply;
    if (m_services.network && m_services.network->QueryControllerName(latin1Bytes(entry), name, address, reply) > 0)
        m_information->setPlainText(DisplayText(reply));
    else
        m_information->setPlainText(NoAnswer);
}

// The selected entries in list order, at most the first 16.
QStringList DlgSetupNetwork::SelectedEntries() const
{
    QStringList selected;
    for (int row = 0; row < m_list->count() && selected.size() < MaxSelectionRead; ++row) {
        // The text is taken from m_entries by the widget's row number, which relies on both having
        // the same rows in the same order.
        if (m_list->item(row)->isSelected())
            selected.append(m_entries.entries().at(row));
    }
    return selected;
}

void DlgSetupNetwork::SelectFirst()
{
    // Unblocked, the new selection would call OnRefreshControllerInfo from inside the refresh that
    // is running and ask for a second one.
    const QSignalBlocker quiet(m_list);
    m_list->setCurrentRow(0);
}

void DlgSetupNetwork::UpdateButtons(int selectedCount)
{
    // A running scan blocks a second scan and both configuration windows, but not Remove. The
    // modules button also needs its service, and OpenConfiguration relies on that when it calls
    // openModules without a test.
    const bool idle = !m_scan->isRunning();
    m_remove->setEnabled(selectedCount > 0);
    m_scanButton->setEnabled(idle);
    m_controller->setEnabled(idle && selectedCount == 1);
    m_modules->setEnabled(idle && selectedCount == 1 && static_cast<bool>(m_services.openModules));
}

// --- the list's buttons -----------------------------------------------------------------------

/// \brief A controller by its address: asked for its name, and listed even when it did not answer.
void DlgSetupNetwork::OnAdd()
{
    // Begun before the dialog opens and ended after the query, so a refresh that fires in the
    // dialog's event loop waits instead of sending its own request.
    if (!m_state.tryBegin(Action::Add))
        return;
    DlgAddController dialog(this);
    if (dialog.exec() == QDialog::Accepted) {
        // The entry keeps the text from the dialog, so a host name is stored as a host name; what
        // the query returns in target is not used.
        const QString address = dialog.Result();
        std::string name;
        std::string target;
        std::string reply;
        const WaitCursor wait;
        if (m_services.network && m_services.network->QueryControllerName(latin1Bytes(address), name, target, reply) > 0)
            m_information->setPlainText(DisplayText(reply));
        else
            m_information->setPlainText(NoAnswer);
        // The name is the controller's own, made fit for an entry; none gives "blank_name".
        AddEntry(latin1(ControllerEntry::Format(name, latin1Bytes(address))), true);
    }
    FinishAction();
}

void DlgSetupNetwork::OnRemove()
{
    const QStringList selected = SelectedEntries();
    if (selected.isEmpty()) {
        MessageBox::show(this, MessageBox::Icon::Information, Caption, QStringLiteral("Please select the modules to be removed"));
        return;
    }
    const QString question = selected.size() == 1
                                 ? QStringLiteral("Are you sure you want to remove this controller from the list ?")
                                 : QStringLiteral("Are you sure you want to remove these controllers from the list ?");
    if (!MessageBox::askYesNo(this, QStringLiteral("Vireloom : please confirm..."), question, MessageBox::Icon::Question,
                              QMessageBox::No))
        return;
    {
        // Keeps a refresh from running while the widget and m_entries differ by a row; the one
        // posted at the end covers all removals.
        const QSignalBlocker quiet(m_list);
        // Goes from the last row to the first, so that a removal does not shift rows still to be
        // visited. With rows 2 and 3 selected, removing 2 first would move 3 into its place, and
        // an upward loop would step over it.
        for (int row = m_list->count() - 1; row >= 0; --row) {
            if (m_list->item(row)->isSelected()) {
                // takeItem passes ownership to the caller, hence the delete.
                delete m_list->takeItem(row);
                m_entries.removeAt(row);
            }
        }
    }
    PostRefreshControllerInfo();
}

void DlgSetupNetwork::OnRetry()
{
    const QStringList selected = SelectedEntries();
    // The selection is tested first, so an empty one begins no action and leaves no Retry waiting.
    if (selected.isEmpty() || !m_state.tryBegin(Action::Retry))
        return;
    // With several entries selected only the first is contacted, whereas a refresh shows a hint
    // instead.
    ShowInformationOf(selected.first());
    FinishAction();
}

void DlgSetupNetwork::OnReadFile()
{
    const QString path = FileDialog::OpenFileName(this, QStringLiteral("Open"), FileFilter, FileSuffix);
    if (path.isEmpty())
        return;
    QStringList pieces;
    if (!ControllerListFile::load(path, pieces)) {
        MessageBox::critical(this, ErrorCaption, QStringLiteral("Cannot open configuration file."));
        return;
    }
    // The pieces join the entries already listed and do not replace them. One refresh follows for
    // all, not one for each piece.
    for (const QString& piece : pieces)
        AddEntry(piece, false);
    PostRefreshControllerInfo();
}

void DlgSetupNetwork::OnSaveFile()
{
    const QString path = FileDialog::SaveFileName(this, QStringLiteral("Save As"), FileFilter, FileSuffix);
    if (path.isEmpty())
        return;
    // Saves the list as it stands in the window, including changes that Close has not yet handed
    // over.
    if (!ControllerListFile::save(path, m_entries.entries()))
        MessageBox::critical(this, ErrorCaption, QStringLiteral("Cannot open configuration file."));
}

/// \brief The list becomes the application's, and the network manager's records are rebuilt from it.
void DlgSetupNetwork::OnClose()
{
    // Only this path hands the list over; leaving with Escape goes through reject() and drops the
    // changes.
    if (m_services.replaceControllerList)
        m_services.replaceControllerList(latin1Bytes(m_entries.entries()));
    accept();
}

void DlgSetupNetwork::OnController()
{
    OpenConfiguration(false);
}

void DlgSetupNetwork::OnModules()
{
    OpenConfiguration(true);
}

/// \brief The configuration of the one selected controller, when the network manager holds its
/// record (an entry added since the window opened is known only after Close) and access is open.
void DlgSetupNetwork::OpenConfiguration(bool modules)
{
    // A double click on the list also leads here and is not stopped by a disabled button, so the
    // button's state is tested as the common condition for both ways in.
    if (!(modules ? m_modules : m_controller)->isEnabled())
        return;
    const QStringList selected = SelectedEntries();
    // Read again because the buttons are updated only when a refresh runs, and that may still be
    // waiting while the selection has already changed.
    if (selected.size() != 1) {
        MessageBox::show(this, MessageBox::Icon::Information, Caption, QStringLiteral("Please select a single controller..."));
        return;
    }
    std::string name;
    std::string address;
    ControllerEntry::Parse(latin1Bytes(selected.first()), name, address);
    // An entry parsed without an address has its text in the name; the swap makes that text the
    // address and leaves the name empty.
    if (address.empty())
        std::swap(name, address);
    Moorwarden* network = m_services.network;
    // Without a network manager the index is -1, and the test below then stops before network is
    // dereferenced. An unknown controller or refused access ends the call without a message.
    const int index = network ? network->FindController(name, address) : -1;
    if (index < 0 || network->GetController(index).CheckAccess(AccessWriteValues | AccessLogProgram) == 0)
        return;
    if (modules)
        m_services.openModules(this, name, address, index);
    else if (m_services.openController)
        m_services.openController(this, name, address);
}

void DlgSetupNetwork::OnHelp()
{
    HelpPages::Open(this, HelpTopics::SetupNetwork);
}

// --- the LAN scan -----------------------------------------------------------------------------

void DlgSetupNetwork::OnScan()
{
    if (m_scan->isRunning())
        return;
    DlgIpRange rangeDialog(this);
    if (rangeDialog.exec() != QDialog::Accepted)
        return;
    const ScanRange range = rangeDialog.Range();
    if (range.widerThanOneBlock() && !ConfirmWideRange(range.addressCount()))
        return;
    // Disabled by hand, because UpdateButtons would still find the scan idle before start().
    m_scanButton->setEnabled(false);
    m_controller->setEnabled(false);
    m_modules->setEnabled(false);
    // The window stays usable while the sweep runs: a busy cursor, not the wait cursor.
    setCursor(Qt::BusyCursor);
    m_progress->setValue(0);
    m_progress->show();
    // Started last: should the scan end at once, EndScanDisplay has to find the cursor and bar
    // already set, or they would stay on afterwards.
    m_scan->start(range, m_pcAddress);
}

bool DlgSetupNetwork::ConfirmWideRange(uint64_t addresses)
{
    // Rounded up, so a sweep of 2100 ms is announced as 3 seconds and a very short one not as 0.
    // No is the default answer, so Enter alone does not start a wide scan.
    const qint64 seconds = std::chrono::ceil<std::chrono::seconds>(ScanPacing::durationOf(addresses)).count();
    return MessageBox::askYesNo(this, Caption,
                                QStringLiteral("The range holds %1 addresses, more than one subnet of 256.\r\n\r\n"
                                               "Scanning it takes about %2 seconds. Scan the whole range?")
                                    .arg(addresses)
                                    .arg(seconds),
                                MessageBox::Icon::Question, QMessageBox::No);
}

void DlgSetupNetwork::OnControllerFound(const QString& entry)
{
    // Added without a refresh, so that finds do not set off queries during the sweep;
    // OnScanFinished posts one for all of them.
    AddEntry(entry, false);
}

void DlgSetupNetwork::OnScanProgress(quint64 walked, quint64 total)
{
    // Multiplied before dividing, as whole numbers would otherwise give 0 until the end: 64 of 256
    // addresses give 64 * 1000 / 256 = 250, a quarter of the bar. A total of 0 shows a full bar
    // and avoids the division.
    m_progress->setValue(total == 0 ? 1000 : static_cast<int>(walked * 1000 / total));
    m_progress->setFormat(QStringLiteral("%1 of %2 addresses").arg(walked).arg(total));
}

void DlgSetupNetwork::OnScanFinished()
{
    EndScanDisplay();
    // Done at once because the posted refresh may have to wait for a running request, and the
    // buttons would stay disabled until then.
    UpdateButtons(static_cast<int>(SelectedEntries().size()));
    PostRefreshControllerInfo();
    emit scanEnded();
    // Counts the whole list, not this scan's finds: with an older entry listed, a scan that finds
    // nothing shows no box.
    if (m_entries.count() == 0)
        MessageBox::warning(this, QStringLiteral("Vireloom"),
                            QStringLiteral("Cannot find any controllers on the network.\r\n\r\n"
                                           "Please check the Ethernet connections and try again."));
}

void DlgSetupNetwork::OnScanFailed()
{
    EndScanDisplay();
    UpdateButtons(static_cast<int>(SelectedEntries().size()));
    // Emitted before the box, which holds this method until the user closes it.
    emit scanEnded();
    QApplication::beep();
    MessageBox::critical(this, ErrorCaption, QStringLiteral("Cannot connect a UDP socket"));
}

void DlgSetupNetwork::EndScanDisplay()
{
    // done() calls this too, even when no scan has run; both calls then change nothing.
    unsetCursor();
    m_progress->hide();
}

} // namespace vireloom
