/*
 * Builds the history window's widgets, wires their clicks to the given commands, and sets texts
 * and enabled states for the view shown. The constructor lays out the tab row and graph area
 * beside a column of buttons, with two status labels below. Each command click goes through
 * commands.run, which receives the action instead of the button calling it directly. Later the
 * window calls EnableForList or EnableForGraph as its view changes. Both views share the step
 * buttons and the export button, so texts change along with states.
 */
#include "historycontrols.h"

#include "historylist.h"
#include "widgets/rbutton.h"

#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

#include <initializer_list>
#include <utility>

namespace vireloom {

namespace {

constexpr int kStepButtonWidth = 32;

} // namespace

HistoryControls::HistoryControls(QDialog& window, const Commands& commands)
{
    m_tabBar = new QTabBar(&window);
    m_tabBar->setObjectName(QStringLiteral("tabRow"));
    m_tabBar->setExpanding(false);
    m_graphArea = new QWidget(&window);
    m_graphArea->setObjectName(QStringLiteral("graphArea"));
    // A child of the graph area, outside any layout here, so its geometry has to be set elsewhere.
    m_list = new HistoryList(m_graphArea);
    m_status = new QLabel(QStringLiteral("Ready..."), &window);
    m_status->setObjectName(QStringLiteral("statusLine"));
    m_pcTime = new QLabel(QStringLiteral("PC time is 00:00."), &window);
    m_pcTime->setObjectName(QStringLiteral("pcTime"));
    m_pcTime->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    auto* grid = new QGridLayout(&window);
    auto* tabs = new QVBoxLayout;
    tabs->setSpacing(0);
    tabs->addWidget(m_tabBar);
    // The stretch of 1 gives spare height to the graph area, as the grid's stretches give spare
    // room to cell (0, 0); the side column and the status row keep their size.
    tabs->addWidget(m_graphArea, 1);
    grid->addLayout(tabs, 0, 0);
    grid->addWidget(BuildSideColumn(window, commands), 0, 1);
    grid->addWidget(m_status, 1, 0);
    grid->addWidget(m_pcTime, 1, 1);
    grid->setColumnStretch(0, 1);
    grid->setRowStretch(0, 1);
}

QWidget* HistoryControls::BuildSideColumn(QDialog& window, const Commands& commands)
{
    auto* side = new QWidget(&window);
    auto* column = new QVBoxLayout(side);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(BuildSteps(side, commands));
    m_refresh = AddButton(window, QStringLiteral("Refresh"), QStringLiteral("refreshButton"), commands.refresh, commands);
    m_rebuild = AddButton(window, QStringLiteral("Rebuild"), QStringLiteral("rebuildButton"), commands.rebuild, commands);
    m_logNow = AddButton(window, QStringLiteral("Log now"), QStringLiteral("logNowButton"), commands.logNow, commands);
    m_newGraph =
        AddButton(window, QStringLiteral("New graph"), QStringLiteral("newGraphButton"), commands.newGraph, commands);
    // One button for two uses: the list view labels it "Export" and the graph view "Delete graph",
    // while the action stays the same, so the handler has to tell the views apart.
    m_exportOrDelete =
        AddButton(window, QStringLiteral("Export"), QStringLiteral("exportButton"), commands.exportOrDelete, commands);
    QPushButton* help = AddButton(window, QStringLiteral("Help"), QStringLiteral("helpButton"), commands.help, commands);
    QPushButton* close =
        AddButton(window, QStringLiteral("Close"), QStringLiteral("closeButton"), commands.close, commands);
    // AddButton turns autoDefault off on every button, so focus on another one does not take over
    // the default and Enter there still means Close.
    close->setDefault(true);
    // Adding a button to this layout makes it a child of the side widget, though it was created
    // under the window.
    for (QPushButton* button : {m_refresh, m_rebuild, m_logNow, m_newGraph, m_exportOrDelete, help, close})
        column->addWidget(button);
    column->addStretch(1);
    return side;
}

QWidget* HistoryControls::BuildSteps(QWidget* parent, const Commands& commands)
{
    auto* record = new QGroupBox(QStringLiteral("Log record"), parent);
    m_recordDate = new QLabel(QStringLiteral("[ date ]"), record);
    m_recordDate->setObjectName(QStringLiteral("recordDate"));
    m_recordDate->setAlignment(Qt::AlignCenter);
    using Step = HistoryPaging::Step;
    // Gives a step button its parent, name, width and click action. It captures commands by
    // reference, which is fine only because it is used solely within this call.
    const auto step = [record, &commands](QPushButton* button, const QString& name, Step which) {
        button->setParent(record);
        button->setObjectName(name);
        button->setFixedWidth(kStepButtonWidth);
        // The connection outlives this call, so run and act are copied into it; a reference to
        // commands could dangle by the time of a click. The inner lambda binds the step, since run
        // takes an action without arguments.
        QObject::connect(button, &QPushButton::clicked, record,
                         [run = commands.run, act = commands.step, which] { run([act, which] { act(which); }); });
        return button;
    };
    m_older = step(new QPushButton(QStringLiteral("<")), QStringLiteral("olderButton"), Step::Older);
    m_newer = step(new QPushButton(QStringLiteral(">")), QStringLiteral("newerButton"), Step::Newer);
    // Created apart from the step call, which returns a plain QPushButton pointer: TakeShift needs
    // the RButton type to read the shift state.
    m_pageOlder = new RButton(QStringLiteral("<<"));
    step(m_pageOlder, QStringLiteral("pageOlderButton"), Step::PageOlder);
    m_pageNewer = new RButton(QStringLiteral(">>"));
    step(m_pageNewer, QStringLiteral("pageNewerButton"), Step::PageNewer);
    m_oldest = step(new QPushButton(QStringLiteral("|<")), QStringLiteral("oldestButton"), Step::Oldest);
    m_newest = step(new QPushButton(QStringLiteral(">|")), QStringLiteral("newestButton"), Step::Newest);
    auto* steps = new QGridLayout(record);
    steps->addWidget(m_recordDate, 0, 0, 1, 2);
    // Each pair is one row, older on the left and newer on the right. Row 0 holds the date across
    // both columns, so the pairs go to rows 1 to 3.
    QPushButton* const pairs[][2] = {{m_older, m_newer}, {m_pageOlder, m_pageNewer}, {m_oldest, m_newest}};
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 2; ++column)
            steps->addWidget(pairs[row][column], row + 1, column);
    return record;
}

QPushButton* HistoryControls::AddButton(QDialog& window, const QString& text, const QString& objectName,
                                        const std::function<void()>& action, const Commands& commands)
{
    auto* button = new QPushButton(text, &window);
    button->setObjectName(objectName);
    button->setAutoDefault(false);
    // The action is copied for the same reason as in the step buttons, and the window as context
    // ends the connection when it is destroyed.
    QObject::connect(button, &QPushButton::clicked, &window, [run = commands.run, action] { run(action); });
    return button;
}

void HistoryControls::SetStatus(const QString& text)
{
    m_status->setText(text);
}

void HistoryControls::SetRecordDate(const QString& text)
{
    m_recordDate->setText(text);
}

void HistoryControls::SetPcTime(const QString& text)
{
    m_pcTime->setText(text);
}

// EnableForGraph renames these two buttons and EnableForList does not rename them back, so a
// return to the list needs this call as well.
void HistoryControls::ShowListLabels()
{
    m_older->setText(QStringLiteral("<"));
    m_newer->setText(QStringLiteral(">"));
}

void HistoryControls::EnableCommands(bool busy, bool logged)
{
    // Rebuild and New graph need log records to work on. Log now does not, so an empty log still
    // allows it, and Refresh stays enabled even while busy.
    const bool enabled = !busy && logged;
    m_refresh->setEnabled(true);
    m_rebuild->setEnabled(enabled);
    m_newGraph->setEnabled(enabled);
    m_logNow->setEnabled(!busy);
}

void HistoryControls::EnableForList(int records, int position, bool busy)
{
    EnableCommands(busy, records > 0);
    m_exportOrDelete->setEnabled(!busy && records > 0);
    m_exportOrDelete->setText(QStringLiteral("Export"));
    using Step = HistoryPaging::Step;
    const std::pair<QPushButton*, Step> steps[] = {{m_older, Step::Older},         {m_newer, Step::Newer},
                                                   {m_pageOlder, Step::PageOlder}, {m_pageNewer, Step::PageNewer},
                                                   {m_oldest, Step::Oldest},       {m_newest, Step::Newest}};
    // Which steps are possible depends on the position in the list, so HistoryPaging decides for
    // each button; while busy all six are off.
    for (const auto& [button, step] : steps)
        button->setEnabled(!busy && HistoryPaging::Enabled(step, records, position));
}

void HistoryControls::EnableForGraph(int month, int day, bool busy, bool logged)
{
    EnableCommands(busy, logged);
    // A graph can go whatever its controller's log holds, and after its controller has gone.
    m_exportOrDelete->setEnabled(!busy);
    m_exportOrDelete->setText(QStringLiteral("Delete graph"));
    // No position is tested here, unlike in the list: all six are on unless busy, even at the end
    // of the graph's view.
    for (QPushButton* step :
         std::initializer_list<QPushButton*>{m_older, m_newer, m_pageOlder, m_pageNewer, m_oldest, m_newest})
        step->setEnabled(!busy);
    m_older->setText(QStringLiteral("Out"));
    m_newer->setText(QStringLiteral("In"));
    // Both numbers go into one arg call: month 3 and day 14 show as "3/14", and a graph without a
    // last record, which reports 0 and 0, shows "0/0".
    m_recordDate->setText(QStringLiteral("%1/%2").arg(QString::number(month), QString::number(day)));
}

bool HistoryControls::TakeShift(HistoryPaging::Step step)
{
    // Only the two page buttons record a shift state; any other step gives null and returns false
    // without clearing anything.
    RButton* paging = step == HistoryPaging::Step::PageOlder   ? m_pageOlder
                      : step == HistoryPaging::Step::PageNewer ? m_pageNewer
                                                               : nullptr;
    if (paging == nullptr)
        return false;
    const bool shift = paging->shiftState() != 0;
    // Reading uses the state up: a second call for the same click returns false, and an old shift
    // cannot carry over to a later step.
    paging->setShiftState(0);
    return shift;
}

} // namespace vireloom
