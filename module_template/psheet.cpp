/*
 * Runs the dialog that holds a module's pages on tabs and coordinates them over one session. A
 * page goes through initPage once, when its tab first becomes active, and through setActive on
 * each activation. OK and Apply call apply on the created pages, and applyChangesOnce gives the
 * pages that ask during such a round one shared result. Reads requested through the post methods
 * are queued and reported by signals.
 */
#include "psheet.h"

#include "core/protocol/latin1.h"
#include "helpfile.h"
#include "modulepage.h"
#include "modulepages.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace vireloom {

PSheet::PSheet(ModuleSession& session, QWidget* parent)
    : QDialog(parent), m_session(session), m_tabs(new QTabWidget(this)),
      m_buttons(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Apply |
                                         QDialogButtonBox::Help,
                                     this))
{
    setObjectName(QStringLiteral("moduleSheet"));
    const ModuleIdentity& identity = session.identity();
    setWindowTitle(QStringLiteral("Vireloom ") + latin1(identity.controllerName) + QLatin1Char(' ') +
                   latin1(identity.moduleName));
    // Until the first read succeeds every point shows as not used.
    m_session.clearConfigurationsAndNames();
    m_session.setEditedModuleName(identity.moduleName);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs);
    layout->addWidget(m_buttons);
    m_buttons->button(QDialogButtonBox::Help)->setVisible(session.type().help == HelpKind::HtmlPerRevision);
    m_buttons->button(QDialogButtonBox::Apply)->setEnabled(false);
    connect(m_buttons->button(QDialogButtonBox::Ok), &QPushButton::clicked, this, &PSheet::onOk);
    connect(m_buttons->button(QDialogButtonBox::Apply), &QPushButton::clicked, this, &PSheet::onApply);
    connect(m_buttons->button(QDialogButtonBox::Cancel), &QPushButton::clicked, this, &QDialog::reject);
    connect(m_buttons->button(QDialogButtonBox::Help), &QPushButton::clicked, this, &PSheet::showHelp);
    connect(m_tabs, &QTabWidget::currentChanged, this, [this](int index) {
        // addTab emits currentChanged for the first page while the sheet is still being filled;
        // m_started holds activation back until showEvent.
        if (m_started)
            activatePage(index);
    });
}

void PSheet::addPage(ModulePage* page)
{
    // Stored before addTab, because on a started sheet that call can activate the page at once.
    // Slots and tabs are appended together, so one index serves both.
    m_pages.push_back({page, false});
    m_tabs->addTab(page, latin1(page->description().caption));
}

void PSheet::addPagesOfType()
{
    const ModuleType& type = m_session.type();
    for (const PageDescription& description : type.pages)
        if (type.pageExists(description, m_session.identity().revision))
            if (ModulePage* page = ModulePages::create(*this, description))
                addPage(page);
}

void PSheet::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!m_started && !m_pages.empty()) {
        m_started = true;
        activatePage(m_tabs->currentIndex());
    }
}

void PSheet::activatePage(int index)
{
    if (index < 0 || index >= pageCount())
        return;
    PageSlot& slot = m_pages[static_cast<std::size_t>(index)];
    if (!slot.created) {
        // Set before initPage runs, so a nested activation would not initialise the page a second
        // time.
        slot.created = true;
        slot.page->initPage();
    }
    slot.page->setActive();
}

// Stops at the first page that refuses, so later ones are not applied. Pages whose tab was not
// opened are skipped, as initPage has not run for them.
bool PSheet::applyAll()
{
    m_inApplyRound = true;
    m_roundApplied = false;
    bool accepted = true;
    for (const PageSlot& slot : m_pages)
        if (slot.created && !slot.page->apply()) {
            accepted = false;
            break;
        }
    m_inApplyRound = false;
    updateApplyButton();
    return accepted;
}

// Within a round the first caller runs the session's applyChanges and later callers get the stored
// result, so three pages asking cause one run. Outside a round m_roundApplied is left false and
// the call runs afresh.
bool PSheet::applyChangesOnce()
{
    if (m_inApplyRound && m_roundApplied)
        return m_roundResult;
    const ModuleSession::ApplyOutcome outcome = m_session.applyChanges();
    if (outcome == ModuleSession::ApplyOutcome::Done)
        clearPageMarks();
    else if (outcome == ModuleSession::ApplyOutcome::ConfigurationFailed &&
             m_session.type().templateRevision.refreshPageAfterFailedApply)
        refreshActivePage();
    m_roundApplied = m_inApplyRound;
    m_roundResult = outcome == ModuleSession::ApplyOutcome::Done;
    return m_roundResult;
}

void PSheet::clearPageMarks()
{
    for (const PageSlot& slot : m_pages)
        if (slot.page->clearedByApplyChanges())
            slot.page->setModified(false);
}

void PSheet::refreshActivePage()
{
    const int index = m_tabs->currentIndex();
    if (index >= 0 && index < pageCount() && isPageCreated(index))
        page(index)->refresh();
}

void PSheet::updateApplyButton()
{
    bool anyModified = false;
    for (const PageSlot& slot : m_pages)
        anyModified = anyModified || slot.page->isModified();
    m_buttons->button(QDialogButtonBox::Apply)->setEnabled(anyModified);
}

void PSheet::postReadConfiguration()
{
    // With this as the context object, Qt drops the queued call if the sheet is destroyed first.
    QMetaObject::invokeMethod(
        this, [this] { emit configurationRead(m_session.readConfiguration()); }, Qt::QueuedConnection);
}

void PSheet::postReadValues(bool refreshFirst)
{
    QMetaObject::invokeMethod(
        this, [this, refreshFirst] { emit valuesRead(m_session.readValues(refreshFirst)); }, Qt::QueuedConnection);
}

void PSheet::showHelp()
{
    HelpFile::open(m_session.identity().revision, m_session.prompts());
}

void PSheet::onOk()
{
    // A refusal keeps the dialog open with its edits.
    if (applyAll())
        accept();
}

void PSheet::onApply()
{
    applyAll();
}

}  // namespace vireloom
