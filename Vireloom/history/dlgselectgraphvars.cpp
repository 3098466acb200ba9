/*
 * Collects what a new graph needs: a name, a controller entry and the variables to draw. Running
 * the dialog first loads the controller names and selects the first one; each choice of a
 * controller checks its record count, asks the owner to read the log again if that is too low, and
 * then fills the logged list. A row of the controller box, an index into the stored names and a
 * controller index of the manager are used as the same number, so their order must agree. The
 * variables and the controller entry are copied out of the controls at an accepted OK, and a
 * suggested name must be set before the dialog is run.
 */
#include "dlgselectgraphvars.h"

#include "core/history/graphvariablerules.h"
#include "core/panel/nameservice.h"
#include "core/product/helptopics.h"
#include "core/records/moorwarden.h"
#include "graphsetupowner.h"
#include "widgets/helppages.h"
#include "widgets/messagebox.h"
#include "widgets/movelistboxselection.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace vireloom {

namespace {

const QString kErrorCaption = QStringLiteral("Vireloom -- Error");

QListWidget* VariableList(QWidget* parent, const QString& name)
{
    auto* list = new QListWidget(parent);
    list->setObjectName(name);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    return list;
}

} // namespace

DlgSelectGraphVars::DlgSelectGraphVars(NameService& names, const Moorwarden& manager, GraphSetupOwner& owner,
                                       QWidget* parent)
    : QDialog(parent), m_names(names), m_manager(manager), m_owner(owner)
{
    setWindowTitle(QStringLiteral("Vireloom New Graph"));
    setWindowModality(Qt::WindowModal); // blocks the history window only, not the other windows
    BuildControls();
}

void DlgSelectGraphVars::BuildControls()
{
    auto* nameGroup = new QGroupBox(QStringLiteral("Graph name"), this);
    m_nameBox = new QLineEdit(nameGroup);
    m_nameBox->setObjectName(QStringLiteral("graphName"));
    (new QVBoxLayout(nameGroup))->addWidget(m_nameBox);
    // Keeps the typed name in the member, because FillVariables writes the member back into the
    // box at a controller change and would otherwise undo the typing.
    connect(m_nameBox, &QLineEdit::editingFinished, this, [this] { m_graphName = m_nameBox->text(); });

    m_controllers = new QComboBox(this);
    m_controllers->setObjectName(QStringLiteral("controller"));
    m_controllers->setEditable(true);
    // Text typed into the box must not become a new row: the rows have to stay in step with
    // m_controllerNames, which is indexed by the current row.
    m_controllers->setInsertPolicy(QComboBox::NoInsert);
    connect(m_controllers, &QComboBox::activated, this, &DlgSelectGraphVars::OnControllerChange);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Help | QDialogButtonBox::Cancel | QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &DlgSelectGraphVars::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &DlgSelectGraphVars::reject);
    connect(buttons, &QDialogButtonBox::helpRequested, this, [this] { HelpPages::Open(this, HelpTopics::NewGraph); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(nameGroup);
    layout->addWidget(BuildLists());
    layout->addWidget(new QLabel(QStringLiteral("Controller : "), this));
    layout->addWidget(m_controllers);
    layout->addWidget(buttons);
}

QWidget* DlgSelectGraphVars::BuildLists()
{
    auto* lists = new QWidget(this);
    auto* loggedGroup = new QGroupBox(QStringLiteral("Logged variables"), lists);
    m_logged = VariableList(loggedGroup, QStringLiteral("loggedVariables"));
    (new QVBoxLayout(loggedGroup))->addWidget(m_logged);
    auto* graphedGroup = new QGroupBox(QStringLiteral("Graphed variables"), lists);
    m_graphed = VariableList(graphedGroup, QStringLiteral("graphedVariables"));
    (new QVBoxLayout(graphedGroup))->addWidget(m_graphed);

    auto* add = new QPushButton(QStringLiteral(">>"), lists);
    add->setObjectName(QStringLiteral("addVariables"));
    connect(add, &QPushButton::clicked, this, [this] { MoveListBoxSelection(m_graphed, m_logged, false); });
    auto* back = new QPushButton(QStringLiteral("<<"), lists);
    back->setObjectName(QStringLiteral("removeVariables"));
    connect(back, &QPushButton::clicked, this, [this] { MoveListBoxSelection(m_logged, m_graphed, true); });

    auto* grid = new QGridLayout(lists);
    // Both lists span the two grid rows, while the buttons sit at the bottom of the upper row and
    // the top of the lower one, so they meet halfway up the lists.
    grid->addWidget(loggedGroup, 0, 0, 2, 1);
    grid->addWidget(add, 0, 1, Qt::AlignBottom);
    grid->addWidget(back, 1, 1, Qt::AlignTop);
    grid->addWidget(graphedGroup, 0, 2, 2, 1);
    return lists;
}

int DlgSelectGraphVars::exec()
{
    // When the preparation fails the modal loop is skipped, since QDialog::exec would show the
    // dialog again even though reject had already been called.
    return OnInitDialog() ? QDialog::exec() : QDialog::Rejected;
}

bool DlgSelectGraphVars::OnInitDialog()
{
    m_names.OnGetControllerNames(m_controllerNames);
    if (m_controllerNames.isEmpty()) {
        MessageBox::warning(this, QStringLiteral("Vireloom"),
                            QStringLiteral("No controllers are found.\r\nUse the \"Setup Network\" dialog to define "
                                           "the controllers."));
        reject();
        return false;
    }
    // Silences the box while it is refilled; the blocker lives until this method returns, so the
    // row set inside OnControllerChange is silent too.
    const QSignalBlocker quiet(m_controllers);
    m_controllers->clear();
    m_controllers->addItems(m_controllerNames);
    // Adding rows to an empty box can select one by itself. With -1, OnControllerChange takes its
    // fallback and starts at row 0.
    m_controllers->setCurrentIndex(-1);
    return OnControllerChange();
}

// Makes the box's current row the selected controller. The result tells whether the dialog goes
// on, not whether variables were found: a failed read gives a warning and still returns true, so
// another controller can be picked or the same one tried again.
bool DlgSelectGraphVars::OnControllerChange()
{
    m_selectedController = m_controllers->currentIndex();
    if (m_selectedController < 0) {
        m_selectedController = 0;
        m_controllers->setCurrentIndex(0);
    }
    if (!GraphVariableRules::EnoughRecords(RecordCount(m_selectedController))) {
        // The known count may be out of date, so the owner gets one chance to renew it. Only 0 is
        // treated as a failed read; after another result the count below decides.
        if (m_owner.OnControllerChanged(m_selectedController) == 0) {
            MessageBox::warning(this, kErrorCaption,
                                QStringLiteral("Cannot read log information.\r\n\r\nThe controller may be busy."));
            return true;
        }
        if (!GraphVariableRules::EnoughRecords(RecordCount(m_selectedController))) {
            MessageBox::warning(this, kErrorCaption, QStringLiteral("The controller does not have enough records to graph."));
            // With two or more names the user can still choose another controller. With a single
            // name there is no other choice, so the dialog is cancelled.
            if (m_controllerNames.size() >= 2)
                return true;
            reject();
            return false;
        }
    }
    FillVariables();
    return true;
}

// An invalid index counts as 0 records. For a valid one the read lock is held until the count has
// been copied, so the controller record is not used after the lock is released.
int DlgSelectGraphVars::RecordCount(int controllerIndex) const
{
    if (!m_manager.IsValidIndex(controllerIndex))
        return 0;
    const auto lock = m_manager.ReadLock();
    return m_manager.GetController(controllerIndex).Geometry().recordCount;
}

void DlgSelectGraphVars::FillVariables()
{
    m_nameBox->setText(m_graphName);
    // An index outside the stored names gives an empty entry here instead of an out-of-range
    // access.
    const QString entry = m_controllerNames.value(m_selectedController);
    QStringList outputs;
    QStringList logged;
    m_names.OnGetOutputNames(entry, outputs);
    m_names.OnGetLoggedNames(entry, logged);
    // Items are added one by one below, so the list is emptied first; otherwise a second fill
    // would repeat them.
    m_logged->clear();
    for (const QString& name : logged)
        AddSortedItem(m_logged, GraphVariableRules::LoggedItemText(name, outputs));
}

void DlgSelectGraphVars::accept()
{
    // Reads the box directly, so the check sees the current text whether or not editingFinished
    // has come.
    m_graphName = m_nameBox->text();
    // An empty text means that the entries are acceptable; otherwise it is the message to show,
    // and the dialog stays open.
    const QString problem = GraphVariableRules::OkProblem(m_graphName, m_graphed->count());
    if (!problem.isEmpty()) {
        MessageBox::warning(this, QStringLiteral("Vireloom -- New Graph"), problem);
        return;
    }
    // Filled afresh at an accepted OK, so an earlier result is not added to. The entries are the
    // item texts as LoggedItemText made them, which a caller must expect in place of the plain
    // logged names.
    m_graphedVariables.clear();
    for (int row = 0; row < m_graphed->count(); ++row)
        m_graphedVariables.append(m_graphed->item(row)->text());
    m_controllerEntry = m_controllers->currentText();
    QDialog::accept();
}

// Replaces the caller's list. Until an OK has been accepted the stored list is empty and the
// result is 0.
int DlgSelectGraphVars::GetGraphedVariables(QStringList& variables) const
{
    variables = m_graphedVariables;
    return static_cast<int>(variables.size());
}

} // namespace vireloom
