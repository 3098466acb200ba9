#include "dlgcontrolpanel.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

#include "activitybox.h"
#include "core/panel/controllerdirectory.h"
#include "core/panel/controlpanelhost.h"
#include "core/product/helptopics.h"
#include "core/product/makerwebaddress.h"
#include "core/product/producttexts.h"
#include "dlgabout.h"
#include "historyview.h"
#include "panelviewfactory.h"
#include "processview.h"
#include "remoteioview.h"
#include "widgets/cstaticlink.h"
#include "widgets/helppages.h"
#include "widgets/hyperlink.h"
#include "widgets/messagebox.h"

namespace vireloom {

namespace {
const QString TrayTip = QStringLiteral("Double click to open Vireloom");
const QString EmptyListQuestion =
    QStringLiteral("The list of controllers is empty.\r\n\r\nWould you like to configure the controller list now?");
const QStringList EmptyListHelp = {QStringLiteral("List is empty!"), QString(), QStringLiteral("Click the \"Setup\""),
                                   QStringLiteral("button to add"), QStringLiteral("controllers to this list.")};
void raiseWindow(QWidget* window)
{
    window->raise();
    window->activateWindow();
}
} // namespace

DlgControlPanel::DlgControlPanel(ControlPanelHost& host, PanelViewFactory& views, QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint)
    , m_host(host)
    , m_viewFactory(views)
    , m_control(host, *this)
{
    setObjectName(QStringLiteral("DlgControlPanel"));
    setWindowTitle(QStringLiteral("Vireloom Control Panel"));
    setWindowIcon(TrayIcon::iconFor(TrayIcon::Idle));
    buildWindow();
    connect(&m_startupTimer, &QTimer::timeout, this, [this] { m_control.OnTimer(); });
    connect(&m_trayIcon, &TrayIcon::restoreRequested, this, &DlgControlPanel::OnTrayNotify);
    m_host.SetHistoryExporter(this);
}

DlgControlPanel::~DlgControlPanel()
{
    m_host.SetHistoryExporter(nullptr);
    // The views go before the panel, the last-created first.
    m_process.reset();
    m_history.reset();
    m_trayIcon.Remove();
    m_remoteIo.reset();
}

/// \brief The program's life: starts the panel and returns when EndRun ends it.
int DlgControlPanel::Run()
{
    // Hiding the last visible window must not end the program; only the shut-down does.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    Start();
    if (m_runEnded)
        return m_runResult;
    return m_runLoop.exec();
}

/// \brief Creates the hidden views and the tray icon, and starts the start-up timer.
void DlgControlPanel::Start()
{
    m_remoteIo = m_viewFactory.createRemoteIo(*this);
    m_history = m_viewFactory.createHistory(*this);
    m_process = m_viewFactory.createProcess(*this);
    m_trayIcon.Create(TrayIconId);
    m_trayIcon.SetIconAndTip(TrayIcon::Idle, TrayTip);
    m_trayIcon.setMenu(m_trayMenu);
    m_controllerList->setEnabled(false);
    m_remoteIoButton->setEnabled(false);
    m_historyButton->setEnabled(false);
    if (!m_host.isFullMode())
        m_exitButton->setText(QStringLiteral("Close"));
    m_control.Start();
}

/// \brief Ends the program's run with the result (the shut-down has been done).
void DlgControlPanel::EndRun(int result)
{
    m_runEnded = true;
    m_runResult = result;
    m_startupTimer.stop();
    m_runLoop.exit(result);
    emit runEnded(result);
}

/// \brief Reloads the records from the controller list and shows their entries, or the help lines.
void DlgControlPanel::FillControllerList()
{
    ControllerDirectory& controllers = m_host.controllers();
    m_controllerList->clear();
    controllers.LoadFromList();
    const int count = controllers.count();
    for (int index = 0; index < count; ++index)
        m_controllerList->addItem(controllers.entry(index));
    setControllerButtonsEnabled(count > 0);
    if (count <= 0)
        m_controllerList->addItems(EmptyListHelp);
}

/// \brief Echoes one event-log entry in the activity box; from any thread, in the order of the calls.
void DlgControlPanel::AppendEventLine(const QString& text)
{
    ActivityBox* box = m_activityBox;
    QMetaObject::invokeMethod(box, [box, text] { box->AppendLine(text); }, Qt::QueuedConnection);
}

/// \brief Ends the open sub-dialogs of the History and Process windows with Cancel; returns 1.
int DlgControlPanel::CloseChildDialogs()
{
    if (m_history)
        m_history->CloseFormatYDialog();
    if (m_process)
        m_process->CloseModifyParametersDialog();
    return 1;
}

/// \brief Hands the export of a controller's whole log to the History window; 0 without one.
int DlgControlPanel::ExportHistoryLog(int controllerIndex)
{
    return m_history ? m_history->ExportLog(controllerIndex) : 0;
}

/// \brief The shut-down sequence; true when the program may end.
bool DlgControlPanel::ShutDown(QWidget* parent)
{
    return m_host.ShutDown(parent) == 1;
}

/// \brief The user closed the History or Process window: it is not brought back with the others.
void DlgControlPanel::RemoveOpenView(int view)
{
    m_control.RemoveOpenView(view);
}

/// \brief Asks the visible views to refresh (the refresh-view message); from any thread.
void DlgControlPanel::PostRefreshView(int kind)
{
    QMetaObject::invokeMethod(this, [this, kind] { OnRefresh(kind); }, Qt::QueuedConnection);
}

/// \brief The application's status text changed (the status-text message); from any thread.
void DlgControlPanel::PostStatusText()
{
    QMetaObject::invokeMethod(this, [this] { OnStatusText(); }, Qt::QueuedConnection);
}

/// \brief Shows and hides views by their bits (the show-windows message); from any thread.
void DlgControlPanel::PostShowWindows(int show, int hide)
{
    QMetaObject::invokeMethod(this, [this, show, hide] { OnShowWindows(show, hide); }, Qt::QueuedConnection);
}

/// \brief The entries of all controllers; empty ones are left out.
void DlgControlPanel::OnGetControllerNames(QStringList& names)
{
    names.clear();
    const ControllerDirectory& controllers = m_host.controllers();
    for (int index = 0; index < controllers.count(); ++index) {
        const QString entry = controllers.entry(index);
        if (!entry.isEmpty())
            names.append(entry);
    }
}

/// \brief The input variable names of the controller with the entry.
void DlgControlPanel::OnGetInputNames(const QString& controllerEntry, QStringList& names)
{
    const int index = controllerOf(controllerEntry);
    names = index >= 0 ? m_host.controllers().inputNames(index) : QStringList();
}

/// \brief The output variable names of the controller with the entry.
void DlgControlPanel::OnGetOutputNames(const QString& controllerEntry, QStringList& names)
{
    const int index = controllerOf(controllerEntry);
    names = index >= 0 ? m_host.controllers().outputNames(index) : QStringList();
}

/// \brief The logged-variable names of the controller with the entry.
void DlgControlPanel::OnGetLoggedNames(const QString& controllerEntry, QStringList& names)
{
    const int index = controllerOf(controllerEntry);
    names = index >= 0 ? m_host.controllers().loggedNames(index) : QStringList();
}

/// \brief Runs the setup wizard, then takes the controller list it leaves and rebuilds every view.
void DlgControlPanel::OnSetup()
{
    m_viewFactory.runSetupWizard(*this);
    m_host.controllers().SaveToList();
    FillControllerList();
    m_control.AfterSetup();
}

/// \brief Runs the Reports window.
void DlgControlPanel::OnReports()
{
    m_viewFactory.runReports();
}

/// \brief Shows the Remote I/O window and has it refresh what it shows.
void DlgControlPanel::OnRemoteIo()
{
    m_control.OnRemoteIo();
}

/// \brief Shows the History window.
void DlgControlPanel::OnHistory()
{
    m_control.OnHistory();
}

/// \brief Shows the Process window.
void DlgControlPanel::OnProcess()
{
    m_control.OnProcess();
}

/// \brief The help button: the program's help pages, from the Control Panel's own.
void DlgControlPanel::OnHelp()
{
    HelpPages::Open(this, HelpTopics::ControlPanel);
}

/// \brief Opens the maker's web address in the browser.
void DlgControlPanel::OnWebHelp()
{
    if (!Hyperlink(MakerWebAddress::text()).Open())
        MessageBox::critical(this, QStringLiteral("Vireloom : error"), QStringLiteral("Cannot launch the web browser."));
}

/// \brief Exit (full mode: the shut-down) or Close (normal mode: back to the Remote I/O window).
void DlgControlPanel::OnOK()
{
    if (m_control.OnOK() && ShutDown(this))
        EndRun(1);
}

/// \brief Forwards a refresh to each visible view, Remote I/O, History and Process in that order.
void DlgControlPanel::OnRefresh(int kind)
{
    m_control.OnRefresh(kind);
}

/// \brief Rebuilds the History window; its result, 0 when there is none.
int DlgControlPanel::OnRebuildHistory(int mask)
{
    return m_history ? m_history->Rebuild(mask) : 0;
}

/// \brief Passes the status-text change on to the Remote I/O window.
void DlgControlPanel::OnStatusText()
{
    if (!m_remoteIo)
        return;
    RemoteIoView* target = m_remoteIo.get();
    QMetaObject::invokeMethod(target->window(), [target] { target->OnStatusText(); }, Qt::QueuedConnection);
}

/// \brief Shows the views of \a show that are hidden, then hides the views of \a hide that are shown.
void DlgControlPanel::OnShowWindows(int show, int hide)
{
    m_control.OnShowWindows(show, hide);
}

/// \brief The tray icon asked for the windows: the panel (full mode), the views left open, Remote I/O.
void DlgControlPanel::OnTrayNotify()
{
    m_control.OnTrayNotify();
}

/// \brief The about box.
void DlgControlPanel::OnAbout()
{
    DlgAbout about(this);
    about.exec();
}

/// \brief The tray menu's Exit: the shut-down, then the end of the run.
void DlgControlPanel::OnExitProgram()
{
    if (ShutDown(this))
        EndRun(1);
}

/// \brief Escape and the close box do not end the program.
void DlgControlPanel::reject()
{
}

void DlgControlPanel::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    // With a notification area, minimising puts every window away behind the tray icon.
    if (event->type() == QEvent::WindowStateChange && isMinimized() && m_trayIcon.isAvailable())
        QMetaObject::invokeMethod(this, [this] { OnMinimize(); }, Qt::QueuedConnection);
}

void DlgControlPanel::buildWindow()
{
    m_activityBox = new ActivityBox(this);
    m_activityBox->setMinimumHeight(90);
    auto* groups = new QGridLayout;
    groups->addWidget(buildControllersGroup(), 0, 0, 2, 1);
    groups->addWidget(buildUtilitiesGroup(), 0, 1);
    groups->addWidget(buildViewsGroup(), 1, 1);
    groups->addWidget(buildHelpGroup(), 2, 0, 1, 2);

    m_exitButton = addButton(QStringLiteral("exitButton"), QStringLiteral("Exit"), &DlgControlPanel::OnOK);
    m_exitButton->setDefault(true);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(m_exitButton);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(groups);
    layout->addWidget(m_activityBox, 1);
    layout->addLayout(bottom);
    buildTrayMenu();
}

QWidget* DlgControlPanel::buildControllersGroup()
{
    auto* group = new QGroupBox(QStringLiteral("Controllers"), this);
    m_controllerList = new QListWidget(group);
    m_controllerList->setObjectName(QStringLiteral("controllerList"));
    m_controllerList->setSelectionMode(QAbstractItemView::NoSelection);
    m_controllerList->setFocusPolicy(Qt::NoFocus);
    auto* layout = new QGridLayout(group);
    layout->addWidget(m_controllerList, 0, 0, 1, 2);
    layout->addWidget(addButton(QStringLiteral("setupButton"), QStringLiteral("Setup"), &DlgControlPanel::OnSetup), 1, 0);
    layout->addWidget(new QLabel(QStringLiteral("Initialize controllers and modules."), group), 1, 1);
    return group;
}

QWidget* DlgControlPanel::buildUtilitiesGroup()
{
    auto* group = new QGroupBox(QStringLiteral("Utilities"), this);
    m_reportsButton = addButton(QStringLiteral("reportsButton"), QStringLiteral("Reports"), &DlgControlPanel::OnReports);
    auto* layout = new QGridLayout(group);
    layout->addWidget(m_reportsButton, 0, 0);
    layout->addWidget(new QLabel(QStringLiteral("Generate system reports, view data and event logs."), group), 0, 1);
    return group;
}

QWidget* DlgControlPanel::buildViewsGroup()
{
    auto* group = new QGroupBox(QStringLiteral("Views"), this);
    m_remoteIoButton = addButton(QStringLiteral("remoteIoButton"), QStringLiteral("Remote I/O"), &DlgControlPanel::OnRemoteIo);
    m_historyButton = addButton(QStringLiteral("historyButton"), QStringLiteral("History"), &DlgControlPanel::OnHistory);
    auto* layout = new QGridLayout(group);
    layout->addWidget(m_remoteIoButton, 0, 0);
    layout->addWidget(new QLabel(QStringLiteral("View the current inputs and outputs.  Change the outputs."), group), 0, 1);
    layout->addWidget(m_historyButton, 1, 0);
    layout->addWidget(new QLabel(QStringLiteral("View past data logged onto the controller units."), group), 1, 1);
    layout->addWidget(addButton(QStringLiteral("processButton"), QStringLiteral("Process"), &DlgControlPanel::OnProcess), 2, 0);
    layout->addWidget(new QLabel(QStringLiteral("View current automated tasks."), group), 2, 1);
    return group;
}

QWidget* DlgControlPanel::buildHelpGroup()
{
    auto* group = new QGroupBox(QStringLiteral("Help resources"), this);
    const QString address = MakerWebAddress::text();
    m_webLink = new CStaticLink(address, group);
    m_webLink->setObjectName(QStringLiteral("webLink"));
    m_webLink->setText(address);
    m_webLink->setAlignment(Qt::AlignCenter);
    auto* webLine = new QLabel(QStringLiteral("Visit %1 for help and updates.").arg(address), group);
    webLine->setTextFormat(Qt::PlainText);
    auto* layout = new QGridLayout(group);
    layout->addWidget(addButton(QStringLiteral("helpButton"), QStringLiteral("&Help"), &DlgControlPanel::OnHelp), 0, 0);
    layout->addWidget(new QLabel(QStringLiteral("View help files."), group), 0, 1);
    layout->addWidget(addButton(QStringLiteral("webHelpButton"), QStringLiteral("Web Help"), &DlgControlPanel::OnWebHelp), 1, 0);
    layout->addWidget(webLine, 1, 1);
    layout->addWidget(m_webLink, 2, 0, 1, 2);
    layout->setColumnStretch(1, 1);
    return group;
}

QPushButton* DlgControlPanel::addButton(const QString& objectName, const QString& caption,
                                        void (DlgControlPanel::*handler)())
{
    auto* button = new QPushButton(caption, this);
    button->setObjectName(objectName);
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, this, handler);
    return button;
}

void DlgControlPanel::buildTrayMenu()
{
    m_trayMenu = new QMenu(this);
    m_trayMenu->addAction(QStringLiteral("&Open Vireloom"), this, &DlgControlPanel::OnTrayNotify);
    m_trayMenu->addAction(ProductTexts::aboutMenuItem(), this, &DlgControlPanel::OnAbout);
    m_trayMenu->addSeparator();
    m_trayMenu->addAction(QStringLiteral("E&xit"), this, &DlgControlPanel::OnExitProgram);
}

void DlgControlPanel::OnMinimize()
{
    // The window system may report the minimise more than once; only the first one puts away.
    if (!isVisible())
        return;
    setWindowState(windowState() & ~Qt::WindowMinimized);
    m_control.PutAway();
}

void DlgControlPanel::setControllerButtonsEnabled(bool enabled)
{
    // The Process button stays enabled: the process view needs no controller list of the panel.
    for (QWidget* control : {static_cast<QWidget*>(m_controllerList), static_cast<QWidget*>(m_reportsButton),
                             static_cast<QWidget*>(m_historyButton), static_cast<QWidget*>(m_remoteIoButton)})
        control->setEnabled(enabled);
}

PanelView* DlgControlPanel::view(int bit) const
{
    switch (bit) {
    case ViewRemoteIo:
        return m_remoteIo.get();
    case ViewHistory:
        return m_history.get();
    case ViewProcess:
        return m_process.get();
    default:
        return nullptr;
    }
}

QWidget* DlgControlPanel::windowOf(int window) const
{
    if (window == Panel)
        return const_cast<DlgControlPanel*>(this);
    PanelView* target = view(window);
    return target ? target->window() : nullptr;
}

bool DlgControlPanel::Exists(int window) const
{
    return windowOf(window) != nullptr;
}

bool DlgControlPanel::IsShown(int window) const
{
    const QWidget* target = windowOf(window);
    return target && target->isVisible();
}

void DlgControlPanel::Show(int window)
{
    if (QWidget* target = windowOf(window)) {
        target->show();
        raiseWindow(target);
    }
}

void DlgControlPanel::Hide(int window)
{
    if (QWidget* target = windowOf(window))
        target->hide();
}

void DlgControlPanel::Raise(int window)
{
    if (QWidget* target = windowOf(window))
        raiseWindow(target);
}

void DlgControlPanel::Refresh(int view, int kind)
{
    if (PanelView* target = this->view(view))
        target->OnRefresh(kind);
}

void DlgControlPanel::PostRefresh(int view, int kind)
{
    if (PanelView* target = this->view(view))
        QMetaObject::invokeMethod(target->window(), [target, kind] { target->OnRefresh(kind); }, Qt::QueuedConnection);
}

bool DlgControlPanel::TrayAvailable() const
{
    return m_trayIcon.isAvailable();
}

bool DlgControlPanel::AskToConfigureEmptyList()
{
    return MessageBox::askYesNo(this, QStringLiteral("Vireloom"), EmptyListQuestion);
}

void DlgControlPanel::PostSetup()
{
    QMetaObject::invokeMethod(this, [this] { OnSetup(); }, Qt::QueuedConnection);
}

void DlgControlPanel::StartStartupTimer(int milliseconds)
{
    m_startupTimer.start(milliseconds);
}

void DlgControlPanel::StopStartupTimer()
{
    m_startupTimer.stop();
}

int DlgControlPanel::controllerOf(const QString& controllerEntry) const
{
    return m_host.controllers().FindEntry(controllerEntry);
}

} // namespace vireloom
