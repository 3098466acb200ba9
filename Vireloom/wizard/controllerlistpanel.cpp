/*
 * Shows the records as lines and runs an identity request on the selected one. The list's enabled
 * state tells controllers from help lines: Fill sets it, and SelectedIndex and SelectFirst read
 * it, so a help line does not pass for a record index. A press of Test goes through OnTest to the
 * record, and the outcome ends in the read-only box through Report.
 */
#include "controllerlistpanel.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/protocol/latin1.h"
#include "core/records/moorwarden.h"
#include "core/wizard/controllerpaneltexts.h"
#include "widgets/waitcursor.h"

namespace vireloom {

ControllerListPanel::ControllerListPanel(Moorwarden& records, QWidget* parent)
    : QGroupBox(QStringLiteral("Current controllers"), parent)
    , m_records(records)
{
    m_list = new QListWidget;
    m_list->setObjectName(QStringLiteral("controllerList"));
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_test = new QPushButton(QStringLiteral("Test"));
    m_test->setObjectName(QStringLiteral("testButton"));
    // Inside a dialog a push button is auto-default, so Enter could press Test instead of OK.
    m_test->setAutoDefault(false);
    m_information = new QPlainTextEdit;
    m_information->setObjectName(QStringLiteral("informationBox"));
    m_information->setReadOnly(true);

    auto* side = new QVBoxLayout;
    side->addWidget(m_test, 0, Qt::AlignLeft);
    side->addWidget(m_information, 1);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_list, 3);
    layout->addLayout(side, 2);
    connect(m_test, &QPushButton::clicked, this, &ControllerListPanel::OnTest);
}

int ControllerListPanel::Fill()
{
    m_list->clear();
    const QStringList lines = ControllerPanelTexts::Lines(m_records);
    m_list->addItems(lines);
    const bool any = !lines.isEmpty();
    m_test->setEnabled(any);
    if (!any)
        m_list->addItems(ControllerPanelTexts::EmptyListHelp());
    // Must come before SelectFirst, which does nothing while the list is disabled. With three
    // records row 0 is selected and 3 returned; with none the help lines stay unselected and the
    // result is 0, since the records' lines are counted and not the widget's.
    m_list->setEnabled(any);
    SelectFirst();
    return static_cast<int>(lines.size());
}

int ControllerListPanel::SelectedIndex() const
{
    return m_list->isEnabled() ? m_list->currentRow() : -1;
}

void ControllerListPanel::SelectFirst()
{
    if (m_list->isEnabled() && m_list->count() > 0 && m_list->currentRow() < 0)
        m_list->setCurrentRow(0);
}

void ControllerListPanel::OnTest()
{
    const int index = SelectedIndex();
    // Sent before the index is checked, so listeners also hear of -1.
    emit testPressed(index);
    if (m_records.IsValidIndex(index) == 0) {
        Report(ControllerPanelTexts::InvalidController());
        return;
    }
    std::string name;
    uint32_t hid = 0;
    std::string version;
    int responseMs = 0;
    {
        const WaitCursor wait;
        responseMs = m_records.GetController(index).RequestIdentity(name, hid, version, true);
    }
    // A response time of 0 or less means that no answer came.
    Report(responseMs < 1 ? ControllerPanelTexts::NotResponding()
                          : ControllerPanelTexts::TestReport(responseMs, latin1(name), hid, latin1(version)));
}

void ControllerListPanel::Report(const QString& text)
{
    m_information->setPlainText(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

} // namespace vireloom
