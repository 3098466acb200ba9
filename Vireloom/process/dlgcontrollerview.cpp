/*
 * Shows what a controller's program reports when peeked and writes changed parameters back to it.
 * Refresh requests from buttons, tabs, the combo and show or hide events meet in OnRefresh(),
 * where the gate admits one at a time; runRefresh() then updates tabs, rows and the parameter
 * offer, and leaveGate() queues whatever was asked for meanwhile. Modify and Advanced hold the
 * same gate, so no refresh swaps the parameters under them. m_parameters is the shared state: it
 * remembers the controller it was read from, and that is checked before a write relies on it.
 */
#include "dlgcontrollerview.h"

#include "core/panel/controlpanelwindows.h"
#include "core/process/numberreading.h"
#include "core/process/parameterchanges.h"
#include "core/process/parametertext.h"
#include "core/process/peektextparser.h"
#include "core/product/helptopics.h"
#include "core/protocol/latin1.h"
#include "core/records/moorwarden.h"
#include "dlgmodifyparameters.h"
#include "modifyparametergroup.h"
#include "parametermodify.h"
#include "peekvaluelist.h"
#include "processhost.h"
#include "recordswaitcursor.h"
#include "visiblerows.h"
#include "widgets/afterfirstpaint.h"
#include "widgets/helppages.h"
#include "widgets/messagebox.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTime>
#include <QVBoxLayout>

namespace vireloom {

namespace {

const QString kRequesting = QStringLiteral("Requesting information...");
const QString kReady = QStringLiteral("Ready...");
const QString kNothingToShow = QStringLiteral("Ready... [empty script or communications error]");
// Kinds are bit sets: 3 is the rebuild bit 1 plus the peek bit 2 and passes both tests in
// runRefresh(), 2 only re-reads the peek, and 0 passes neither and just redraws stored values.
constexpr int kFullRefresh = 3;
constexpr int kPeekRefresh = 2;
constexpr int kRebuildBit = 1;
// Used both when rows are first shown and when single cells are rewritten, so that the numbers
// keep one width.
constexpr int kValueWidth = 5;

} // namespace

DlgControllerView::DlgControllerView(ProcessHost& host, QWidget* parent)
    : QDialog(parent)
    , m_host(host)
{
    setObjectName(QStringLiteral("DlgControllerView"));
    setWindowTitle(QStringLiteral("Vireloom Process View"));
    buildWindow();
    // Follows buildWindow() because the first size is taken from the finished layout.
    applyFrame();
    // Every show reads the peek afresh, once the window is on screen.
    new AfterFirstPaint(this, [this] { OnRefresh(kFullRefresh); });
    connect(&m_clockTimer, &QTimer::timeout, this, &DlgControllerView::OnTick);
    m_clockTimer.start(1000);
}

DlgControllerView::~DlgControllerView() = default;

void DlgControllerView::OnRefresh(int kind)
{
    // A refused request is not run here; the call that holds the gate passes it on through
    // leaveGate().
    if (!m_gate.EnterRefresh(kind))
        return;
    runRefresh(kind);
    // Placed here and not in runRefresh(), so that each early return there still releases the
    // gate.
    leaveGate();
}

int DlgControllerView::CloseModifyParametersDialog()
{
    // The pointer is null when no editor is open. reject() makes exec() in runEditor() return
    // without Accepted, so nothing is written; the editor itself is destroyed there.
    if (m_editor)
        m_editor->reject();
    return 1;
}

void DlgControllerView::accept()
{
    m_host.ProcessClosed();
    QDialog::accept();
}

void DlgControllerView::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Ticks are skipped while the window is hidden, so the clock is set right away and does not
    // show an old time until the next tick.
    OnTick();
}

void DlgControllerView::hideEvent(QHideEvent* event)
{
    QDialog::hideEvent(event);
    // Queued, so that the exchange and a possible warning box do not run inside the hide event.
    queueRefresh(kFullRefresh);
}

void DlgControllerView::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    // Minimising puts the window away behind the Remote I/O window instead.
    if (event->type() == QEvent::WindowStateChange && isMinimized()) {
        // Clears the minimised bit alone, so a maximised window stays maximised. The state change
        // this raises finds isMinimized() false and does not come back here.
        setWindowState(windowState() & ~Qt::WindowMinimized);
        m_host.ShowWindows(ControlPanelWindows::RemoteIo, ControlPanelWindows::Process);
    }
}

void DlgControllerView::closeEvent(QCloseEvent* event)
{
    // The event is refused because accept() does the hiding, which lets the frame's close button
    // also tell the host through ProcessClosed().
    event->ignore();
    accept();
}

void DlgControllerView::buildWindow()
{
    m_tabs = new QTabBar(this);
    m_tabs->setObjectName(QStringLiteral("controllerTabs"));
    m_tabs->setExpanding(false);
    m_list = new PeekValueList(this);
    m_list->setObjectName(QStringLiteral("valueList"));
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->addWidget(m_tabs);
    layout->addWidget(m_list, 1);
    layout->addSpacing(8);
    layout->addWidget(buildModifyGroup());
    layout->addSpacing(6);
    layout->addLayout(buildButtonRow());
    layout->addSpacing(6);
    layout->addLayout(buildStatusRow());
    // Connected after buildModifyGroup() has created the combo. Picking a parameter re-reads the
    // peek as well, and finishRefresh() then puts the fresh value of the picked parameter into the
    // field.
    connect(m_tabs, &QTabBar::currentChanged, this, [this] { OnRefresh(kPeekRefresh); });
    connect(m_modifyGroup->Combo(), &QComboBox::currentIndexChanged, this, [this] { OnRefresh(kPeekRefresh); });
}

QWidget* DlgControllerView::buildModifyGroup()
{
    m_modifyGroup = new ModifyParameterGroup(this);
    m_advanced = m_modifyGroup->AddButton(QStringLiteral("Advanced"), QStringLiteral("advancedButton"));
    connect(m_modifyGroup->ModifyButton(), &QPushButton::clicked, this, &DlgControllerView::OnModify);
    connect(m_advanced, &QPushButton::clicked, this, &DlgControllerView::OnAdvanced);
    return m_modifyGroup;
}

QLayout* DlgControllerView::buildButtonRow()
{
    QPushButton* rebuild = addButton(QStringLiteral("Rebuild"), QStringLiteral("rebuildButton"));
    QPushButton* refresh = addButton(QStringLiteral("Refresh"), QStringLiteral("refreshButton"));
    QPushButton* help = addButton(QStringLiteral("Help"), QStringLiteral("helpButton"));
    QPushButton* close = addButton(QStringLiteral("Close"), QStringLiteral("closeButton"));
    // addButton() turns autoDefault off, so none of these buttons takes over Enter by having the
    // focus, and Close remains the default.
    close->setDefault(true);
    connect(rebuild, &QPushButton::clicked, this, [this] { OnRefresh(kFullRefresh); });
    connect(refresh, &QPushButton::clicked, this, [this] { OnRefresh(kPeekRefresh); });
    connect(help, &QPushButton::clicked, this, [this] { HelpPages::Open(this, HelpTopics::ProcessView); });
    connect(close, &QPushButton::clicked, this, &DlgControllerView::accept);
    auto* row = new QHBoxLayout;
    for (QPushButton* button : {rebuild, refresh, help})
        row->addWidget(button);
    row->addStretch();
    row->addWidget(close);
    return row;
}

QLayout* DlgControllerView::buildStatusRow()
{
    m_status = new QLabel(kReady, this);
    m_status->setObjectName(QStringLiteral("statusLine"));
    m_status->setTextFormat(Qt::PlainText);
    // The placeholder has the length of the real text, so the first size already leaves room for
    // it.
    m_clock = new QLabel(QStringLiteral("PC time 00:00:00"), this);
    m_clock->setObjectName(QStringLiteral("clock"));
    m_clock->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* row = new QHBoxLayout;
    row->addWidget(m_status, 1);
    row->addWidget(m_clock);
    return row;
}

QPushButton* DlgControllerView::addButton(const QString& caption, const QString& objectName)
{
    auto* button = new QPushButton(caption, this);
    button->setObjectName(objectName);
    button->setAutoDefault(false);
    return button;
}

// Full Control Panel mode: the panel is the main window, and this one is neither sized nor put
// away by its frame. Normal mode: sized freely down to its first size.
void DlgControllerView::applyFrame()
{
    // CustomizeWindowHint removes the default decorations, so the frame has just the parts listed;
    // full mode therefore gets no minimise, maximise or close button.
    Qt::WindowFlags flags = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::CustomizeWindowHint;
    if (!m_host.FullMode())
        flags |= Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint;
    setWindowFlags(flags);
    // Takes the larger of both sizes in each direction: a hint of 600 x 400 gives 600 x 460.
    resize(sizeHint().expandedTo(QSize(540, 460)));
    if (m_host.FullMode())
        setFixedSize(size());
    else
        setMinimumSize(size());
}

void DlgControllerView::queueRefresh(int kind)
{
    // Runs from the event loop once the current handler has returned, by which time the caller has
    // left the gate. With this as context, the call is dropped if the dialog is destroyed first.
    QTimer::singleShot(0, this, [this, kind] { OnRefresh(kind); });
}

void DlgControllerView::leaveGate()
{
    if (const std::optional<int> next = m_gate.Leave())
        queueRefresh(*next);
}

void DlgControllerView::runRefresh(int kind)
{
    // Noted before the peek refills the combo, so that finishRefresh() can select the same
    // position again.
    const int notedParameter = m_modifyGroup->Combo()->currentIndex();
    const int count = m_host.Manager().Count();
    if (count <= 0) {
        // No controller: nothing left to show, and nothing may be written to a stale tab's record.
        showTabs(true, 0);
        forgetParameters();
        m_advanced->setEnabled(false);
        finishRefresh(-1);
        return;
    }
    m_advanced->setEnabled(true);
    // Must come before the peek, because the selected tab decides which controller is asked.
    showTabs((kind & kRebuildBit) != 0, count);
    // Taken before the rows are replaced and restored after, so the user keeps their place in the
    // list.
    const VisibleRows visible = VisibleRows::Note(*m_list);
    m_status->setText(kRequesting);
    if (kind & kRebuildBit)
        m_list->ResetColumns();
    if (kind & (kRebuildBit | kPeekRefresh)) {
        if (!BuildVariableList()) {
            peekFailed();
            return;
        }
    } else {
        showStoredValues();
    }
    visible.Restore(*m_list);
    finishRefresh(notedParameter);
}

// The tabs follow the records also when a list change came without its rebuild request.
void DlgControllerView::showTabs(bool rebuild, int count)
{
    // Removing, adding and selecting tabs raises currentChanged, and each signal would otherwise
    // ask for another peek.
    const QSignalBlocker block(m_tabs);
    const int noted = m_tabs->currentIndex();
    // A different count rebuilds the tabs even for kind 2; a change that keeps the count needs the
    // rebuild bit before the captions follow.
    if (rebuild || m_tabs->count() != count) {
        while (m_tabs->count() > 0)
            m_tabs->removeTab(0);
        for (int index = 0; index < count; ++index)
            m_tabs->addTab(latin1(m_host.Manager().GetController(index).DisplayName()));
    }
    // A position that no longer exists falls back to the first tab: tab 2 noted with 2 controllers
    // left gives tab 0.
    m_tabs->setCurrentIndex(noted >= 0 && noted < count ? noted : 0);
}

bool DlgControllerView::BuildVariableList()
{
    const int index = selectedController();
    if (index < 0)
        return false;
    Controller& controller = m_host.Manager().GetController(index);
    // Copied before the exchange, so the parameters are filed under the controller that was asked.
    // Both failing returns come before the list and m_parameters are touched, which leaves the old
    // contents for peekFailed() to judge.
    const std::string entry = controller.DisplayName();
    std::string text;
    {
        // The inner scope ends the wait cursor before the rows are filled or the caller shows its
        // warning.
        const RecordsWaitCursor wait(m_host.Manager());
        if (!controller.PeekExecution(text, this))
            return false;
    }
    const PeekParse parse = PeekTextParser::Parse(text);
    m_list->ShowParse(parse, kValueWidth);
    m_parameters.Adopt(parse, index, entry);
    m_modifyGroup->Offer(m_parameters);
    return true;
}

void DlgControllerView::showStoredValues()
{
    // Works without any exchange: each parameter knows its row, and only the value cells of that
    // row are rewritten.
    for (int position = 0; position < m_parameters.Count(); ++position) {
        const int value = m_parameters.At(position).value;
        m_list->SetValueCells(m_parameters.Row(position), ParameterText::Number(value, kValueWidth),
                              ParameterText::Hexadecimal(value));
    }
}

// A failed re-read of the same controller keeps what it showed; the parameters of another one
// must not stay on offer, or Modify would write them to this controller.
void DlgControllerView::peekFailed()
{
    const int index = selectedController();
    if (!m_parameters.From(index, entryOf(index))) {
        forgetParameters();
        m_list->setEnabled(m_modifyGroup->EnableForOffer());
    }
    MessageBox::warning(this, QStringLiteral("Vireloom"), QStringLiteral("Cannot receive information."));
}

void DlgControllerView::forgetParameters()
{
    // Store, rows and combo are emptied together because parameter positions link them; the store
    // goes first, as Offer() reads it.
    m_parameters.Clear();
    m_list->setRowCount(0);
    m_modifyGroup->Offer(m_parameters);
}

void DlgControllerView::finishRefresh(int notedParameter)
{
    const bool any = m_modifyGroup->EnableForOffer();
    m_list->setEnabled(any);
    // Returns before At(), which needs at least one parameter on offer.
    if (!any) {
        m_status->setText(kNothingToShow);
        return;
    }
    const int count = m_modifyGroup->Combo()->count();
    // The noted position is kept while it is still in range; position 4 with 3 parameters left, or
    // -1, becomes 0.
    const int selected = notedParameter >= 0 && notedParameter < count ? notedParameter : 0;
    m_modifyGroup->Select(selected);
    // Replaces whatever the user had typed into the field but not yet sent.
    m_modifyGroup->ValueField()->setText(QString::number(m_parameters.At(selected).value));
    m_status->setText(kReady);
}

void DlgControllerView::OnModify()
{
    const int position = m_modifyGroup->Combo()->currentIndex();
    // The position is tested first, so the gate is not entered on a path that returns without
    // leaving it. When the gate refuses, the click is simply dropped.
    if (position < 0 || !m_gate.EnterAction())
        return;
    const std::optional<int> value = NumberReading::WholeDecimal(latin1Bytes(m_modifyGroup->ValueField()->text()));
    if (value)
        modifyParameter(position, *value);
    else
        MessageBox::warning(this, QStringLiteral("Vireloom -- Modify Parameter"),
                            QStringLiteral("The value must be an integer."));
    leaveGate();
}

void DlgControllerView::modifyParameter(int position, int value)
{
    const int index = selectedController();
    // The parameters must come from the controller of the selected tab; otherwise a position could
    // address a different parameter of another program.
    if (index < 0 || position >= m_parameters.Count() || !m_parameters.From(index, entryOf(index)))
        return;
    const std::optional<int> read = ParameterModify::WriteAndReadBack(
        this, m_host.Manager(), m_host.Manager().GetController(index), position, value);
    if (!read)
        return;
    // The value read back is what gets stored and shown, not the one typed: if 100 was sent and 90
    // is read, all three places show 90.
    m_parameters.SetValue(position, *read);
    m_modifyGroup->ValueField()->setText(QString::number(*read));
    m_list->SetValueCells(m_parameters.Row(position), ParameterText::Number(*read, kValueWidth),
                          ParameterText::Hexadecimal(*read));
}

void DlgControllerView::OnAdvanced()
{
    const int index = selectedController();
    // As in OnModify(), the gate is entered last, so a missing controller cannot leave it held.
    if (index < 0 || !m_gate.EnterAction())
        return;
    runEditor(index);
    leaveGate();
}

void DlgControllerView::runEditor(int index)
{
    DlgModifyParameters editor(m_host.Manager(), index, this);
    // Lets CloseModifyParametersDialog() reach the editor while exec() turns the event loop; it is
    // cleared before the editor goes out of scope.
    m_editor = &editor;
    const int result = editor.exec();
    m_editor = nullptr;
    if (result != QDialog::Accepted)
        return;
    writeEdited(editor, index);
    // Kind 0 redraws the cells from m_parameters without another peek. Being queued, it runs after
    // OnAdvanced() has left the gate.
    queueRefresh(0);
}

// Only what the user changed in the editor is written: a value that moved on the controller
// since the editor read it stays as the program set it.
void DlgControllerView::writeEdited(const DlgModifyParameters& editor, int index)
{
    // The records may have changed while the editor was open, so the index must still be valid and
    // still name the controller that was edited.
    if (!m_host.Manager().IsValidIndex(index) || entryOf(index) != editor.ControllerEntry())
        return;
    Controller& controller = m_host.Manager().GetController(index);
    // If the view holds no parameters of this controller, the changes are still sent but the
    // stored values stay untouched.
    const bool shownHere = m_parameters.From(index, editor.ControllerEntry());
    for (const ParameterWrite& write : ParameterChanges::Edited(editor.ReadValues(), editor.Values())) {
        // Nothing is read back here as it is in modifyParameter(); Stored() supplies the value
        // that the queued refresh will show.
        if (shownHere && write.position < m_parameters.Count())
            m_parameters.SetValue(write.position, ParameterChanges::Stored(write.value));
        ParameterModify::Write(this, m_host.Manager(), controller, write.position, write.value);
    }
}

void DlgControllerView::OnTick()
{
    if (isVisible())
        m_clock->setText(QTime::currentTime().toString(QStringLiteral("'PC time 'HH:mm:ss")));
}

int DlgControllerView::selectedController() const
{
    // Tab positions double as record indexes. The result is -1 both without a tab and when the
    // tab's record no longer exists.
    const int index = m_tabs->currentIndex();
    return m_host.Manager().IsValidIndex(index) ? index : -1;
}

std::string DlgControllerView::entryOf(int index) const
{
    return m_host.Manager().IsValidIndex(index) ? m_host.Manager().GetController(index).DisplayName() : std::string();
}

} // namespace vireloom
