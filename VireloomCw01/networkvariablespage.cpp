/*
 * Runs the page on which variables are picked, either copied from a controller's network list or
 * typed in by hand. Activation fetches the controllers, selects one, which fills the network list,
 * and then loads the chosen names from the sheet. Edits change just the list widget and end in
 * Refresh; the names go back to the sheet through Store when the page is left. Derived pages
 * supply Load and Store, and the member pointer given to the constructor decides which names the
 * host is asked for.
 */
#include "networkvariablespage.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

#include "dlgaddvariable.h"
#include "psheet.h"
#include "templatewidgets.h"
#include "vireloomcodewizardtemplate.h"
#include "widgets/messagebox.h"
#include "widgets/movelistboxselection.h"
#include "widgets/stringlist.h"

namespace vireloom {

namespace {

// MatchFixedString ignores letter case unless told otherwise, so "Temp1" in the list also counts
// as holding "temp1".
bool holds(const QListWidget* list, const QString& text)
{
    return !list->findItems(text, Qt::MatchFixedString).isEmpty();
}

} // namespace

NetworkVariablesPage::NetworkVariablesPage(int id, PSheet& sheet, const Texts& texts, NameQuestion question,
                                           bool sortedNetworkList)
    : WizardPage(id, texts.title)
    , m_sheet(sheet)
    , m_question(question)
    , m_nothingChosen(texts.nothingChosen)
    , m_buttons(texts.buttons)
    , m_sortedNetworkList(sortedNetworkList)
{
    BuildControls(texts);
}

void NetworkVariablesPage::BuildControls(const Texts& texts)
{
    auto* chosenGroup = new QGroupBox(texts.chosenGroup, this);
    m_chosen = NewListBox(QStringLiteral("chosenList"), chosenGroup);
    m_add = NewButton(QStringLiteral("Add"), QStringLiteral("addButton"), chosenGroup);
    m_remove = NewButton(QStringLiteral("Remove"), QStringLiteral("removeButton"), chosenGroup);
    auto* chosenButtons = new QHBoxLayout;
    chosenButtons->addWidget(m_add);
    chosenButtons->addWidget(m_remove);
    auto* chosenLayout = new QVBoxLayout(chosenGroup);
    chosenLayout->addWidget(m_chosen);
    chosenLayout->addLayout(chosenButtons);

    QPushButton* copy = NewButton(QStringLiteral("<<"), QStringLiteral("copyButton"), this);

    auto* networkGroup = new QGroupBox(texts.networkGroup, this);
    m_controllers = new QComboBox(networkGroup);
    m_controllers->setObjectName(QStringLiteral("controllerCombo"));
    m_network = NewListBox(QStringLiteral("networkList"), networkGroup);
    auto* controllerRow = new QHBoxLayout;
    controllerRow->addWidget(new QLabel(QStringLiteral("Controller : "), networkGroup));
    controllerRow->addWidget(m_controllers, 1);
    auto* networkLayout = new QVBoxLayout(networkGroup);
    networkLayout->addLayout(controllerRow);
    networkLayout->addWidget(m_network);

    // Left empty here; a derived page puts its own controls in through Options().
    m_options = new QGroupBox(QStringLiteral("Options"), this);
    auto* lists = new QHBoxLayout;
    lists->addWidget(chosenGroup, 1);
    lists->addWidget(copy, 0, Qt::AlignVCenter);
    lists->addWidget(networkGroup, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(lists, 1);
    layout->addWidget(m_options);

    connect(m_controllers, &QComboBox::currentIndexChanged, this, &NetworkVariablesPage::OnControllerChanged);
    connect(copy, &QPushButton::clicked, this, &NetworkVariablesPage::OnCopy);
    connect(m_remove, &QPushButton::clicked, this, &NetworkVariablesPage::OnRemove);
    connect(m_add, &QPushButton::clicked, this, &NetworkVariablesPage::OnAdd);
}

bool NetworkVariablesPage::OnSetActive()
{
    // The host is asked on the first activation only: m_loaded is set below, so even an empty
    // answer is not asked for again.
    if (m_controllerEntries.isEmpty() && !m_loaded) {
        if (CodeWizardServices* host = m_sheet.Host(); host != nullptr && host->mainWindow() != nullptr)
            host->controllerNames(&m_controllerEntries);
    }
    if (m_controllers->count() == 0)
        FillControllers();
    // FillControllers leaves nothing selected, so this change of index fires OnControllerChanged
    // and fills the network list. On a later visit the grower's controller is still selected and
    // stays.
    if (m_controllers->count() > 0 && m_controllers->currentIndex() < 0)
        m_controllers->setCurrentIndex(0);
    // Until this is set the derived pages' Store does nothing, which keeps a page that was not
    // opened yet from replacing the sheet's names with its empty list.
    m_loaded = true;
    Load();
    m_sheet.SetWizardButtons(m_buttons);
    return true;
}

// A sorted combo box: the entries as the box sorts them, letter case ignored, none chosen.
void NetworkVariablesPage::FillControllers()
{
    StringList entries(m_controllerEntries);
    entries.removeAll(QString());
    // Being stable, the sort keeps names that differ only in letter case in the order the host
    // gave them.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    entries.ToComboBox(m_controllers);
}

void NetworkVariablesPage::OnControllerChanged()
{
    const QString entry = m_controllers->currentText();
    if (m_controllers->currentIndex() < 0 || entry.isEmpty())
        return;
    QStringList names;
    // Without a host or its main window the names stay empty. The member pointer picks the
    // question, such as inputNames for the inputs page.
    if (CodeWizardServices* host = m_sheet.Host(); host != nullptr && host->mainWindow() != nullptr)
        (host->*m_question)(&entry, &names);
    if (m_sortedNetworkList)
        ShowSorted(m_network, names);
    else
        StringList(names).ToListBox(m_network);
}

void NetworkVariablesPage::OnCopy()
{
    PSheet::CopySelected(m_network, m_chosen);
    Refresh();
}

void NetworkVariablesPage::OnRemove()
{
    // selectedItems() returns a list of its own, so deleting an item, which also takes it out of
    // the widget, does not disturb the loop.
    for (QListWidgetItem* item : m_chosen->selectedItems())
        delete item;
    Refresh();
}

void NetworkVariablesPage::OnAdd()
{
    DlgAddVariable dialog(this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // An empty name would become a variable nobody can use.
    const QString name = dialog.VariableName().trimmed();
    // A name of blanks only is empty after trimming; like a name already in the list, it is
    // dropped without a message.
    if (!name.isEmpty() && !holds(m_chosen, name))
        AddSortedItem(m_chosen, name);
    Refresh();
}

bool NetworkVariablesPage::OnKillActive()
{
    if (m_chosen->count() == 0) {
        MessageBox::warning(this, QStringLiteral("Vireloom -- Data required"), m_nothingChosen);
        return false;
    }
    Store();
    return true;
}

void NetworkVariablesPage::Refresh()
{
    m_remove->setEnabled(m_chosen->count() > 0);
}

void NetworkVariablesPage::ShowChosen(const QStringList& names)
{
    // Refresh is virtual, so filling the list also updates the derived page's controls. The inputs
    // page relies on this to show its options when it loads.
    ShowSorted(m_chosen, names);
    Refresh();
}

QStringList NetworkVariablesPage::Chosen() const
{
    StringList names;
    names.FromListBox(m_chosen);
    return QStringList(names);
}

} // namespace vireloom
