/*
 * Runs the modal window that reads one controller's I/O modules and lets the user register,
 * configure or reset them. The opener calls SetController first; the first show then starts a
 * delayed read, and a failure there closes the window. Reads and registrations go through
 * Synchronize, which hands control to m_synchronisation; that object works back on the window
 * through the SynchronisationView overrides. Configure and Reset Module call the plug-in for the
 * selected row's type and identify the module by row index plus one. Actions that write first pass
 * MayWrite, which relies on Record to match index and address.
 */
#include "dlgconfigureio.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <array>
#include <cstring>

#include "core/access/accesslevel.h"
#include "core/modules/modulelistmodel.h"
#include "core/modules/rowconfigurationstring.h"
#include "core/product/helptopics.h"
#include "core/protocol/latin1.h"
#include "core/records/controller.h"
#include "core/records/moorwarden.h"
#include "core/records/pluginbinding.h"
#include "core/records/recordhost.h"
#include "dlgresetmoduleoptions.h"
#include "pluginentry.h"
#include "udpmodulelistlink.h"
#include "vireloomplugin.h"
#include "widgets/helppages.h"
#include "widgets/messagebox.h"

namespace vireloom {

namespace {

constexpr int FirstReadDelayMs = 100;
// Synchronize, Configure and Reset Module change the controller's set-up: write values and log/program.
constexpr int AccessNeeded = AccessWriteValues | AccessLogProgram;
// Put back by OnSynchronize and OnResetModule once their work is over, whether it succeeded or
// failed.
constexpr const char* ReadyHeading = "I/O modules :";
using PluginBuffer = std::array<char, RowConfigurationString::BufferSize>;

// The text in a plug-in's buffer, NUL-terminated at the latest at its end.
PluginBuffer BufferOf(const std::string& text)
{
    // The braces zero the whole buffer and the copy stops one byte short of its end, so a NUL
    // always follows the text. Text that fills the buffer or exceeds it is cut without notice.
    PluginBuffer buffer{};
    std::memcpy(buffer.data(), text.data(), std::min(text.size(), buffer.size() - 1));
    return buffer;
}

// Ties the override cursor to a scope, so early returns restore it too. Qt stacks these overrides:
// the busy cursor of a Synchronize inside a module reset covers the wait cursor, which comes back
// afterwards. Copying is barred because a second destructor would pop one cursor too many.
class CursorOverride {
public:
    explicit CursorOverride(Qt::CursorShape shape) { QGuiApplication::setOverrideCursor(shape); }
    ~CursorOverride() { QGuiApplication::restoreOverrideCursor(); }
    CursorOverride(const CursorOverride&) = delete;
    CursorOverride& operator=(const CursorOverride&) = delete;
};

} // namespace

// Keeps a reference to the network, which must therefore outlive the dialog.
DlgConfigureIO::DlgConfigureIO(Moorwarden& network, QWidget* parent) : QDialog(parent), m_network(network)
{
    setWindowTitle(QStringLiteral("Vireloom Configure I/O"));
    BuildControls();
    resize(600, 380);
}

/// \brief Sets the controller the dialog works on, before it runs; every request goes to \a address.
void DlgConfigureIO::SetController(const std::string& name, const std::string& address, int index)
{
    m_name = name;
    // Serves twice: as the destination of every exchange and as the identity that Record compares
    // with the record at m_index.
    m_address = address;
    m_index = index;
}

QPushButton* DlgConfigureIO::AddButton(const QString& text, const QString& name, void (DlgConfigureIO::*handler)())
{
    auto* button = new QPushButton(text, this);
    button->setObjectName(name);
    // Buttons in a QDialog are auto-default unless told otherwise, and Enter would then press
    // whichever has the focus. With this off, Enter goes to Close, the one default button.
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, this, handler);
    return button;
}

void DlgConfigureIO::BuildControls()
{
    m_title = new QLabel(QStringLiteral("Controller : "), this);
    m_title->setObjectName(QStringLiteral("titleLabel"));
    m_heading = new QLabel(QStringLiteral("Master list of I/O modules :"), this);
    m_heading->setObjectName(QStringLiteral("headingLabel"));
    m_result = new QLabel(QStringLiteral("All I/O modules verified."), this);
    m_result->setObjectName(QStringLiteral("resultLabel"));
    m_result->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("moduleList"));
    m_list->setRootIsDecorated(false);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setAllColumnsShowFocus(true);
    m_list->header()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    connect(m_list, &QTreeWidget::itemSelectionChanged, this, &DlgConfigureIO::UpdateSelectionButtons);
    // A double click bypasses the Configure button and its enabled state, so OnConfigure has to
    // check the selection and the access itself.
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, [this] { OnConfigure(); });

    m_rescan = AddButton(QStringLiteral("Rescan"), QStringLiteral("rescanButton"), &DlgConfigureIO::OnRescan);
    m_resetModule = AddButton(QStringLiteral("Reset Module"), QStringLiteral("resetModuleButton"), &DlgConfigureIO::OnResetModule);
    m_synchronize = AddButton(QStringLiteral("Synchronize"), QStringLiteral("synchronizeButton"), &DlgConfigureIO::OnSynchronize);
    m_configure = AddButton(QStringLiteral("Configure"), QStringLiteral("configureButton"), &DlgConfigureIO::OnConfigure);
    QPushButton* help = AddButton(QStringLiteral("Help"), QStringLiteral("helpButton"), &DlgConfigureIO::OnHelp);
    QPushButton* close = AddButton(QStringLiteral("Close"), QStringLiteral("closeButton"), &QDialog::accept);
    close->setDefault(true);
    QPushButton* cancel = AddButton(QStringLiteral("Cancel"), QStringLiteral("cancelButton"), &DlgConfigureIO::reject);
    cancel->setVisible(false);
    m_resetModule->setEnabled(false);
    m_synchronize->setEnabled(false);
    m_configure->setEnabled(false);

    auto* headings = new QHBoxLayout;
    headings->addWidget(m_heading);
    headings->addStretch(1);
    headings->addWidget(m_result);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {m_rescan, m_resetModule, m_synchronize, m_configure})
        buttons->addWidget(button);
    buttons->addStretch(1);
    for (QPushButton* button : {help, close, cancel})
        buttons->addWidget(button);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_title);
    layout->addLayout(headings);
    layout->addWidget(m_list, 1);
    layout->addLayout(buttons);
}

// Qt may deliver more than one show event, for instance after a hide; m_opened lets only the first
// one start the read.
void DlgConfigureIO::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!m_opened) {
        m_opened = true;
        Open();
    }
}

// On screen first; the first read follows from a timer.
void DlgConfigureIO::Open()
{
    // The two-argument form of arg fills both places in one pass, so a controller name that
    // contains "%2" is shown as it is.
    m_title->setText(QStringLiteral("Controller \"%1\"  at IP address %2").arg(latin1(m_name), latin1(m_address)));
    SetHeading("Please wait while retrieving information about the I/O modules...");
    m_result->clear();
    m_synchronize->setEnabled(false);
    m_configure->setEnabled(false);
    m_resetModule->setEnabled(false);
    // The read occupies the user-interface thread, so the delay gives the event loop time to paint
    // the window and its waiting text. With this dialog as context, the timer is dropped if the
    // dialog is destroyed first.
    QTimer::singleShot(FirstReadDelayMs, this, &DlgConfigureIO::FirstRead);
}

void DlgConfigureIO::FirstRead()
{
    // The user can close the window during the delay; no exchange is started then, and the result
    // already set is kept.
    if (!isVisible())
        return;
    std::string message;
    if (Synchronize(0, message) == 0) {
        // The window closes at once: the user learns why rather than seeing it vanish.
        ShowFailure(message);
        done(FirstReadFailed);
        return;
    }
    emit firstReadFinished();
}

/// \brief Runs the module synchronisation on this dialog's controller; 1, or 0 with a message
/// (none when the user cancelled it).
int DlgConfigureIO::Synchronize(int flag, std::string& message)
{
    const CursorOverride cursor(Qt::BusyCursor);
    // Makes reject refuse to close the window while Run is using this object as its view and the
    // local link as its transport.
    m_running = true;
    UdpModuleListLink link(m_address);
    const int result = m_synchronisation.Run(link, flag, message);
    m_running = false;
    return result;
}

// Reads with flag 0, as the first read does, and so needs no write access. The selection may be
// gone once the list is rebuilt, so the buttons that depend on it are worked out again.
void DlgConfigureIO::OnRescan()
{
    std::string message;
    if (Synchronize(0, message) == 0)
        ShowFailure(message);
    UpdateSelectionButtons();
}

void DlgConfigureIO::OnSynchronize()
{
    // Comes before any change to the window, so a refusal leaves button and heading as they were.
    if (!MayWrite())
        return;
    // This handler does not enable the button again; only EnableSynchronize, called through the
    // view interface, can do that.
    m_synchronize->setEnabled(false);
    SetHeading("Please wait while synchronizing and verifying the I/O modules...");
    std::string message;
    if (Synchronize(1, message) == 0)
        ShowFailure(message);
    SetHeading(ReadyHeading);
}

// Passes the row to the plug-in as one configuration string and takes the module's name back from
// the same buffer. The row index counts from 0 and the plug-in's module number from 1, so the
// third row, index 2, is sent as 3.
void DlgConfigureIO::OnConfigure()
{
    const int row = SelectedRow();
    if (row < 0 || !MayWrite())
        return;
    const ModuleRow cells = RowAt(row);
    const auto configure = PluginEntry::Find<VireloomConfigureFn>(
        this, RowConfigurationString::TypeNumber(cells.cells[ModuleRow::Type]), "VireloomDLL_Configure");
    if (configure == nullptr)
        return;
    PluginBuffer buffer = BufferOf(RowConfigurationString::Build(m_name, m_address, row + 1, cells));
    const int result = configure(this, buffer.data());
    // The length is bounded by the buffer, so a plug-in that leaves no NUL cannot make the read
    // run past its end.
    const std::string name(buffer.data(), strnlen(buffer.data(), buffer.size()));
    // -1: the string held fewer than eight fields, and the buffer no name.
    if (result == -1 || name.empty())
        return;
    // Only this cell is updated, without a new read. RowAt takes its data from the list, so the
    // next Configure already sends the new name.
    m_list->topLevelItem(row)->setText(ModuleRow::Name, latin1(name));
    Controller* record = Record();
    std::string message;
    if (record != nullptr && record->CheckVariableNames(message) != 0)
        MessageBox::warning(this, QStringLiteral("Vireloom -- Configure I/O Modules"), latin1(message));
}

void DlgConfigureIO::OnResetModule()
{
    DlgResetModuleOptions options(this);
    // The options come first, so cancelling them never leads to an access check.
    if (options.exec() != QDialog::Accepted || !MayWrite())
        return;
    {
        const CursorOverride cursor(Qt::WaitCursor);
        m_resetModule->setEnabled(false);
        SetHeading("Please wait while resetting the module...");
        ResetSelectedModule(options.RevertFlag());
    }
    m_resetModule->setEnabled(true);
    SetHeading(ReadyHeading);
}

// The selected row's type picks the plug-in, and its index plus one tells that plug-in which
// module to reset.
void DlgConfigureIO::ResetSelectedModule(int option)
{
    const int row = SelectedRow();
    if (row < 0)
        return;
    const int type = RowConfigurationString::TypeNumber(RowAt(row).cells[ModuleRow::Type]);
    const QString note = QStringLiteral("\r\n\r\n(reset module -- %1)").arg(latin1(PluginBinding::FileName(type)));
    const auto reset = PluginEntry::Find<VireloomResetModuleFn>(this, type, "VireloomDLL_ResetModule", note);
    if (reset == nullptr)
        return;
    const PluginBuffer address = BufferOf(m_address);
    reset(address.data(), row + 1, option);
    // Option 0 only clears outputs and restarts, so the rows still hold. A revert also erases the
    // configuration and the name, so the modules are synchronized again with flag 1.
    if (option == 0)
        return;
    std::string message;
    if (Synchronize(1, message) == 0)
        ShowFailure(message);
}

void DlgConfigureIO::OnHelp()
{
    HelpPages::Open(this, HelpTopics::ConfigureIo);
}

// Also reached from the window's close box, since QDialog turns a close into a reject. Ending with
// EscapeResult instead of Qt's usual 0 gives the opener the documented value.
void DlgConfigureIO::reject()
{
    // Not while a synchronisation is on the stack: its Cancel stops it between exchanges.
    if (!m_running)
        done(EscapeResult);
}

void DlgConfigureIO::UpdateSelectionButtons()
{
    const bool selected = SelectedRow() >= 0;
    m_configure->setEnabled(selected);
    m_resetModule->setEnabled(selected);
}

// An empty message means the user cancelled, which needs no warning.
void DlgConfigureIO::ShowFailure(const std::string& message)
{
    if (!message.empty())
        MessageBox::warning(this, QStringLiteral("Vireloom"), latin1(message));
}

int DlgConfigureIO::SelectedRow() const
{
    const QList<QTreeWidgetItem*> selected = m_list->selectedItems();
    return selected.isEmpty() ? -1 : m_list->indexOfTopLevelItem(selected.first());
}

// Reverses FillModuleList by turning the displayed text back into Latin-1 bytes. The row must
// exist, because the item is used without a null check; callers rule out -1 first.
ModuleRow DlgConfigureIO::RowAt(int row) const
{
    ModuleRow cells;
    const QTreeWidgetItem* item = m_list->topLevelItem(row);
    for (int cell = 0; cell < ModuleRow::CellCount; ++cell)
        cells.cells[static_cast<size_t>(cell)] = latin1Bytes(item->text(cell));
    return cells;
}

// Whoever opened the window, what it writes is for a user who may write to this controller and
// change its set-up; once open, the levels stay open and nothing is asked again.
bool DlgConfigureIO::MayWrite()
{
    Controller* record = Record();
    // A missing or mismatched record counts as no permission, so the writing actions then quietly
    // do nothing.
    return record != nullptr && record->CheckAccess(AccessNeeded) > 0;
}

// The record at the dialog's index, when it still holds this controller: a stale index must
// never rewrite another controller's modules.
Controller* DlgConfigureIO::Record() const
{
    if (!m_network.IsValidIndex(m_index))
        return nullptr;
    Controller& record = m_network.GetController(m_index);
    std::string address;
    {
        // Held only while the address is copied; the comparison and the callers' use of the record
        // come after its release.
        const auto lock = m_network.ReadLock();
        address = record.AddressText();
    }
    // Compares text, so the same address written differently counts as another controller.
    return address == m_address ? &record : nullptr;
}

/// \brief Rebuilds the module list from the synchronisation's state.
void DlgConfigureIO::FillModuleList()
{
    const SynchronisationState& state = m_synchronisation.State();
    // Drops the selection along with the rows.
    m_list->clear();
    const auto columns = ModuleListModel::Columns(state.verified);
    QStringList headers;
    for (const auto& column : columns)
        headers << QString::fromLatin1(column.header);
    // The columns must exist before their widths are set. Their order is that of the ModuleRow
    // cells, which lets OnConfigure address the name by ModuleRow::Name.
    m_list->setColumnCount(ModuleRow::CellCount);
    m_list->setHeaderLabels(headers);
    for (int i = 0; i < ModuleRow::CellCount; ++i)
        m_list->setColumnWidth(i, columns[static_cast<size_t>(i)].width);
    for (const ModuleRow& row : ModuleListModel::Rows(state)) {
        // Constructing the item with the list as parent appends it and gives the list ownership.
        // Row order thus becomes the module numbering used for the plug-ins.
        auto* item = new QTreeWidgetItem(m_list);
        for (int cell = 0; cell < ModuleRow::CellCount; ++cell)
            item->setText(cell, latin1(row.cells[static_cast<size_t>(cell)]));
    }
}

void DlgConfigureIO::SetHeading(const std::string& text)
{
    m_heading->setText(latin1(text));
}

void DlgConfigureIO::SetResultText(const std::string& text)
{
    m_result->setText(latin1(text));
}

void DlgConfigureIO::EnableModuleList(bool enabled)
{
    m_list->setEnabled(enabled);
}

void DlgConfigureIO::EnableSynchronize(bool enabled)
{
    m_synchronize->setEnabled(enabled);
}

// Stores the reply in the controller's record, or drops it when the record at the index no longer
// has this address.
void DlgConfigureIO::AdoptModuleInformation(const std::string& informationReply)
{
    Controller* record = Record();
    if (record == nullptr)
        return;
    record->ParseInformation(informationReply);
    // The module list changed: the windows draw it anew, rather than over the old rows.
    if (RecordHost* host = m_network.Host())
        host->PostRefreshView(1);
}

} // namespace vireloom
