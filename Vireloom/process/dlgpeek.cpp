/*
 * Shows the peeked state of one controller and writes single parameter values back to it. The
 * controller is kept by name and address and looked up again for each action. peekParse feeds one
 * parse to the list, to m_parameters and to the combo, so a combo position is also a position in
 * m_parameters. The first peek, Refresh and Modify each pass through m_gate, and each successful
 * EnterAction is paired with a Leave.
 */
#include "dlgpeek.h"

#include "core/process/numberreading.h"
#include "core/process/parametertext.h"
#include "core/process/peektextparser.h"
#include "core/product/helptopics.h"
#include "core/protocol/latin1.h"
#include "core/records/moorwarden.h"
#include "modifyparametergroup.h"
#include "parametermodify.h"
#include "peekvaluelist.h"
#include "recordswaitcursor.h"
#include "visiblerows.h"
#include "widgets/afterfirstpaint.h"
#include "widgets/helppages.h"
#include "widgets/messagebox.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace vireloom {

DlgPeek::DlgPeek(Moorwarden& manager, const QString& controllerName, const QString& controllerAddress,
                 QWidget* parent)
    : QDialog(parent)
    , m_manager(manager)
    , m_name(latin1Bytes(controllerName))
    , m_address(latin1Bytes(controllerAddress))
{
    setObjectName(QStringLiteral("DlgPeek"));
    setWindowTitle(QStringLiteral("Vireloom Peek"));
    buildWindow();
    new AfterFirstPaint(this, [this] { firstPeek(); });
}

// Looks the controller up before the modal loop starts, so a missing one never gets a window or a
// peek.
int DlgPeek::exec()
{
    if (controllerIndex() < 0)
        return QDialog::Rejected;
    return QDialog::exec();
}

void DlgPeek::buildWindow()
{
    m_list = new PeekValueList(this);
    m_list->setObjectName(QStringLiteral("valueList"));
    auto* refresh = new QPushButton(QStringLiteral("Refresh"), this);
    refresh->setObjectName(QStringLiteral("refreshButton"));
    refresh->setAutoDefault(false);
    connect(refresh, &QPushButton::clicked, this, &DlgPeek::OnRefresh);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Help | QDialogButtonBox::Cancel | QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &DlgPeek::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &DlgPeek::reject);
    connect(buttons, &QDialogButtonBox::helpRequested, this, [this] { HelpPages::Open(this, HelpTopics::Peek); });
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(refresh);
    bottom->addStretch();
    bottom->addWidget(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list, 1);
    layout->addWidget(buildModifyGroup());
    layout->addLayout(bottom);
    resize(QSize(400, 380).expandedTo(sizeHint()));
    setFixedSize(size());
}

QWidget* DlgPeek::buildModifyGroup()
{
    m_modifyGroup = new ModifyParameterGroup(this);
    // Digits only, also when pasted: no sign can be entered here.
    m_modifyGroup->ValueField()->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]*")), m_modifyGroup->ValueField()));
    connect(m_modifyGroup->ModifyButton(), &QPushButton::clicked, this, &DlgPeek::OnModify);
    connect(m_modifyGroup->Combo(), &QComboBox::currentIndexChanged, this, &DlgPeek::selectionStep);
    return m_modifyGroup;
}

// A failed first peek has shown the controller's busy box already; the list stays empty.
void DlgPeek::firstPeek()
{
    // A refused entry returns without Leave, since the gate was not entered.
    if (!m_gate.EnterAction())
        return;
    peekParse();
    m_gate.Leave();
}

// An index can go stale when the records change while the dialog is open, hence the new search
// each time; a negative result means not found.
int DlgPeek::controllerIndex() const
{
    return m_manager.FindController(m_name, m_address);
}

// Nothing is replaced until the text has arrived, so after a failure the list, the parameters and
// the combo still show the previous peek.
bool DlgPeek::peekParse()
{
    const int index = controllerIndex();
    if (index < 0)
        return false;
    Controller& controller = m_manager.GetController(index);
    std::string text;
    {
        const RecordsWaitCursor wait(m_manager);
        if (!controller.PeekExecution(text, this))
            return false;
    }
    const vireloom::PeekParse parse = PeekTextParser::Parse(text);
    m_list->ShowParse(parse, 0);
    // The index and display name are stored with the parameters; modifyParameter checks them
    // before it writes.
    m_parameters.Adopt(parse, index, controller.DisplayName());
    m_modifyGroup->Offer(m_parameters);
    // Offer leaves nothing selected and blocks the combo's signals, so the selection has to be
    // handled by a direct call.
    selectionStep();
    return true;
}

// No request here: the field shows the value the last peek gave.
void DlgPeek::selectionStep()
{
    if (!m_modifyGroup->EnableForOffer())
        return;
    // Select emits no signal, so choosing the first parameter here does not call this method
    // again.
    if (m_modifyGroup->Combo()->currentIndex() < 0)
        m_modifyGroup->Select(0);
    const int position = m_modifyGroup->Combo()->currentIndex();
    if (position < m_parameters.Count())
        m_modifyGroup->ValueField()->setText(QString::number(m_parameters.At(position).value));
}

void DlgPeek::OnModify()
{
    const int position = m_modifyGroup->Combo()->currentIndex();
    const int index = controllerIndex();
    // EnterAction stands last on purpose: if an earlier test fails, the gate is not entered, and
    // this return may skip Leave.
    if (position < 0 || position >= m_parameters.Count() || index < 0 || !m_gate.EnterAction())
        return;
    modifyParameter(index, position);
    m_gate.Leave();
}

void DlgPeek::modifyParameter(int index, int position)
{
    Controller& controller = m_manager.GetController(index);
    // Positions mean something just for the controller they were peeked from; with another one at
    // this index, the write could hit the wrong parameter.
    if (!m_parameters.From(index, controller.DisplayName()))
        return;
    const int value = NumberReading::LeadingDigits(latin1Bytes(m_modifyGroup->ValueField()->text()));
    const std::optional<int> read = ParameterModify::WriteAndReadBack(this, m_manager, controller, position, value);
    if (!read)
        return;
    // The value read back replaces the typed one in the store, the field and the list, so all
    // three show what the controller reported.
    m_parameters.SetValue(position, *read);
    m_modifyGroup->ValueField()->setText(QString::number(*read));
    // Header lines take list rows as well, so a parameter's position is not its row; Row
    // translates it.
    m_list->SetValueCells(m_parameters.Row(position), ParameterText::Number(*read, 0),
                          ParameterText::WholeHexadecimal(*read));
}

void DlgPeek::OnRefresh()
{
    if (!m_gate.EnterAction())
        return;
    // Has to be noted before the peek, because ShowParse drops all rows and with them the scroll
    // position.
    const VisibleRows visible = VisibleRows::Note(*m_list);
    if (!peekParse())
        MessageBox::warning(this, QStringLiteral("Vireloom"),
                            QStringLiteral("Cannot read data from the controller.\r\n\r\nThe controller may be busy."));
    visible.Restore(*m_list);
    m_gate.Leave();
}

} // namespace vireloom
