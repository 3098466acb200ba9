/*
 * Shows the system report, the event log or the data log as read-only text, one tab for each. A
 * tab change or the Reload button goes through LoadCurrentTab to the loader of that kind, which
 * finds or asks for a file and hands it to showFile. Loaders return 1 when a text is shown and 0
 * otherwise, and onTabChanged uses this to go back to the former tab. m_snappingBack marks tab
 * changes made by the code itself, which must not load anything.
 */
#include "dlgreports.h"

#include "core/product/helptopics.h"
#include "core/reports/reporttextreader.h"
#include "reportsservices.h"
#include "widgets/helppages.h"
#include "widgets/taskprompts.h"

#include <QEvent>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTimer>
#include <QVBoxLayout>

namespace vireloom {

namespace {
const QString ErrorCaption = QStringLiteral("Vireloom -- Error");
const QString ReportFilter = QStringLiteral("Vireloom report files (*.txt);;All files (*)");
// askForFile compares its filter with this text to decide on the default suffix.
const QString EventLogFilter = QStringLiteral("Vireloom event log file (*.log);;All files (*)");
} // namespace

DlgReports::DlgReports(ReportsServices& services, TaskPrompts& prompts, QWidget* parent)
    : QDialog(parent)
    , m_services(services)
    , m_prompts(prompts)
{
    setWindowTitle(QStringLiteral("Vireloom Reports"));
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    m_pcLine = new QLabel(m_services.pcAddressText(), this);
    m_pcLine->setTextFormat(Qt::PlainText);
    m_pcLine->setObjectName(QStringLiteral("pcLineLabel"));
    m_tabs = new QTabBar(this);
    m_tabs->setObjectName(QStringLiteral("reportTabBar"));
    for (const char* title : {"System report", "Event log", "Data log"})
        m_tabs->addTab(QLatin1String(title));
    m_view = new QPlainTextEdit(this);
    m_view->setObjectName(QStringLiteral("reportTextView"));
    m_view->setReadOnly(true);
    // Without wrapping and with a fixed-width font, columns in the reports stay aligned.
    m_view->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_view->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));

    auto* help = new QPushButton(QStringLiteral("Help"), this);
    help->setObjectName(QStringLiteral("helpButton"));
    help->setAutoDefault(false);
    auto* reload = new QPushButton(QStringLiteral("Reload"), this);
    reload->setObjectName(QStringLiteral("reloadButton"));
    auto* close = new QPushButton(QStringLiteral("Close"), this);
    close->setDefault(true);
    connect(help, &QPushButton::clicked, this, [this] { HelpPages::Open(this, HelpTopics::Reports); });
    connect(reload, &QPushButton::clicked, this, [this] { LoadCurrentTab(true); });
    connect(close, &QPushButton::clicked, this, &DlgReports::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(help);
    buttons->addWidget(reload);
    buttons->addStretch();
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pcLine);
    layout->addWidget(m_tabs);
    layout->addWidget(m_view, 1);
    layout->addLayout(buttons);
    resize(780, 470);

    // The window opens on the event log, read once the window is up.
    QTimer::singleShot(100, this, [this] {
        // Silences onTabChanged, so that the log is loaded once, by the explicit call below. The
        // tab stays on the event log even if that load fails.
        m_snappingBack = true;
        m_tabs->setCurrentIndex(1);
        m_snappingBack = false;
        m_previousTab = 1;
        LoadCurrentTab(true);
    });
    // Connected after the tabs were added: adding the first one already changes the current index
    // and would start a load.
    connect(m_tabs, &QTabBar::currentChanged, this, &DlgReports::onTabChanged);
}

QString DlgReports::viewText() const
{
    return m_view->toPlainText();
}

// The closing is posted with a zero timer, so the dialog does not end while it is still handling
// its own state change.
void DlgReports::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    // Minimizing closes the window, as Close does.
    if (event->type() == QEvent::WindowStateChange && isMinimized())
        QTimer::singleShot(0, this, &DlgReports::accept);
}

// Example: the event log is shown, the user picks tab 0 and cancels the file choice. The load
// returns 0, and the selection moves back to tab 1, whose text is still in the view.
void DlgReports::onTabChanged(int index)
{
    if (m_snappingBack)
        return;
    if (LoadCurrentTab(false)) {
        m_previousTab = index;
        return;
    }
    // A failed load keeps the old text, so the old tab comes back with it.
    m_snappingBack = true;
    m_tabs->setCurrentIndex(m_previousTab);
    m_snappingBack = false;
}

// Tab indices 0 to 2 become report kinds 1 to 3; with no current tab the result is 0.
int DlgReports::LoadCurrentTab(bool reload)
{
    const int index = m_tabs->currentIndex();
    return index >= 0 && index <= 2 ? LoadReport(index + 1, reload) : 0;
}

// The reload flag matters to the system report alone; both logs are read from their files at every
// call.
int DlgReports::LoadReport(int kind, bool reload)
{
    switch (kind) {
    case SystemReport:
        return loadSystemReport(reload);
    case EventLog:
        return loadEventLog();
    case DataLog:
        return loadDataLog();
    default:
        return 0;
    }
}

// A failed read returns before the stored text or the view is changed, which is what lets
// onTabChanged restore the old tab without loading it again.
int DlgReports::showFile(int kind, const QString& path)
{
    QString text;
    if (!ReportTextReader::read(path, text))
        return 0;
    // Kinds start at 1, so kind 3 is stored at index 2. The text is kept as read, and only the
    // copy for the view gets plain line feeds.
    m_texts[static_cast<size_t>(kind - 1)] = text;
    m_view->setPlainText(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    return 1;
}

bool DlgReports::askForFile(const QString& filter, QString& path)
{
    TaskPrompts::FileChoice choice;
    choice.filter = filter;
    choice.defaultSuffix = filter == EventLogFilter ? QString() : QStringLiteral("txt");
    choice.mode = TaskPrompts::FileMode::Open;
    return m_prompts.chooseFile(this, choice, path);
}

int DlgReports::loadSystemReport(bool reload)
{
    // A reference into m_paths, so the chosen name is remembered for the next visit to this tab.
    QString& path = m_paths[0];
    // Coming back to the tab shows the stored text without reading the file, provided the file
    // still exists. Reload skips this and asks for a file again.
    if (!reload && !path.isEmpty() && QFileInfo::exists(path)) {
        m_view->setPlainText(QString(m_texts[0]).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        return 1;
    }
    path.clear();
    TaskPrompts::FileChoice choice;
    choice.filter = ReportFilter;
    choice.defaultSuffix = QStringLiteral("txt");
    choice.mode = TaskPrompts::FileMode::OpenOrNew;
    if (!m_prompts.chooseFile(this, choice, path))
        return 0;
    // A name that does not exist yet means a new report and needs no question; for an existing
    // file the user decides.
    bool generate = !QFileInfo::exists(path);
    if (!generate) {
        const int answer = m_prompts.readOverwrite(
            this, QStringLiteral("File \"%1\" exists.\r\n\r\nWould you like to open the existing file or create a new file "
                                 "and overwrite the existing file?")
                      .arg(path));
        if (answer == TaskPrompts::Cancel)
            return 0;
        generate = answer == TaskPrompts::Overwrite;
    }
    if (generate)
        m_services.generateReport(this, path);
    // Serves a generated and an opened file alike, so a report that was not written shows up here
    // as a file that cannot be read.
    if (showFile(SystemReport, path))
        return 1;
    m_prompts.message(this, TaskPrompts::Icon::Exclamation, ErrorCaption, QStringLiteral("Cannot open the report file."));
    return 0;
}

int DlgReports::loadEventLog()
{
    QString path;
    // Without a path there is no message here and the load simply fails. The offer to search is
    // for a known path that cannot be read.
    if (!m_services.eventLogPath(this, path))
        return 0;
    if (showFile(EventLog, path))
        return 1;
    if (!m_prompts.askYesNo(this, ErrorCaption,
                            QStringLiteral("Cannot open the event log file.\r\n\r\nWould you like to search for the event log file?")))
        return 0;
    // If the file found by hand cannot be read either, the load fails without a second question.
    return askForFile(EventLogFilter, path) ? showFile(EventLog, path) : 0;
}

int DlgReports::loadDataLog()
{
    // Only today's name: looking at the log never moves the data logger to another file.
    QString path = m_services.todaysDataLogFileName();
    if (showFile(DataLog, path))
        return 1;
    if (!m_prompts.askYesNo(this, ErrorCaption,
                            QStringLiteral("Cannot open the current data log file.  Enable PC data logging from the \"PC Tasks\" "
                                           "option in the \"Setup\" dialog.\r\n\r\nWould you like to find another data log file?")))
        return 0;
    // The search uses the report filter, so the default suffix is "txt" here, unlike in the event
    // log's search.
    return askForFile(ReportFilter, path) ? showFile(DataLog, path) : 0;
}

} // namespace vireloom
