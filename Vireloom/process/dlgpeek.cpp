#include "dlgpeek.h"

#include "core/process/numberreading.h"
#include "core/process/parametertext.h"
#include "core/process/peektextparser.h"
#include "core/protocol/latin1.h"
#include "core/records/moorwarden.h"
#include "history/webhelp.h"
#include "peekvaluelist.h"
#include "recordswaitcursor.h"
#include "visiblerows.h"
#include "widgets/messagebox.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

namespace vireloom {

namespace {

const QString kBoxCaption = QStringLiteral("Vireloom");
constexpr int kPaintWaitMs = 100;

} // namespace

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
}

int DlgPeek::exec()
{
    if (controllerIndex() < 0)
        return QDialog::Rejected;
    return QDialog::exec();
}

void DlgPeek::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    m_peekAfterPaint = true;
    QTimer::singleShot(kPaintWaitMs, this, &DlgPeek::peekAfterPaint);
}

void DlgPeek::paintEvent(QPaintEvent* event)
{
    QDialog::paintEvent(event);
    if (m_peekAfterPaint)
        QTimer::singleShot(0, this, &DlgPeek::peekAfterPaint);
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
    connect(buttons, &QDialogButtonBox::helpRequested, this, [this] { WebHelp::Open(this); });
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
    auto* group = new QGroupBox(QStringLiteral("Modify parameter value"), this);
    m_parameterCombo = new QComboBox(group);
    m_parameterCombo->setObjectName(QStringLiteral("parameterCombo"));
    m_parameterCombo->setMinimumContentsLength(16);
    m_valueField = new QLineEdit(group);
    m_valueField->setObjectName(QStringLiteral("valueField"));
    // Digits only, also when pasted: no sign can be entered here.
    m_valueField->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), m_valueField));
    m_modify = new QPushButton(QStringLiteral("Modify"), group);
    m_modify->setObjectName(QStringLiteral("modifyButton"));
    m_modify->setAutoDefault(false);
    connect(m_modify, &QPushButton::clicked, this, &DlgPeek::OnModify);
    connect(m_parameterCombo, &QComboBox::currentIndexChanged, this, &DlgPeek::selectionStep);
    auto* row = new QHBoxLayout(group);
    row->addWidget(m_parameterCombo, 2);
    row->addWidget(m_valueField, 1);
    row->addWidget(m_modify);
    return group;
}

// A failed first peek has shown the controller's busy box already; the list stays empty.
void DlgPeek::peekAfterPaint()
{
    if (!m_peekAfterPaint)
        return;
    m_peekAfterPaint = false;
    if (!m_gate.EnterAction())
        return;
    peekParse();
    m_gate.Leave();
}

int DlgPeek::controllerIndex() const
{
    return m_manager.FindController(m_name, m_address);
}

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
    m_parameters.Adopt(parse, index, controller.DisplayName());
    {
        const QSignalBlocker block(m_parameterCombo);
        m_parameterCombo->clear();
        for (const ProgramParameter& parameter : m_parameters.All())
            m_parameterCombo->addItem(latin1(parameter.name));
    }
    selectionStep();
    return true;
}

// No request here: the field shows the value the last peek gave.
void DlgPeek::selectionStep()
{
    const bool any = m_parameterCombo->count() > 0;
    for (QWidget* control : {static_cast<QWidget*>(m_parameterCombo), static_cast<QWidget*>(m_valueField),
                             static_cast<QWidget*>(m_modify)})
        control->setEnabled(any);
    m_valueField->clear();
    if (!any)
        return;
    if (m_parameterCombo->currentIndex() < 0) {
        const QSignalBlocker block(m_parameterCombo);
        m_parameterCombo->setCurrentIndex(0);
    }
    const int position = m_parameterCombo->currentIndex();
    if (position < m_parameters.Count())
        m_valueField->setText(QString::number(m_parameters.At(position).value));
}

void DlgPeek::OnModify()
{
    const int position = m_parameterCombo->currentIndex();
    const int index = controllerIndex();
    if (position < 0 || position >= m_parameters.Count() || index < 0 || !m_gate.EnterAction())
        return;
    modifyParameter(index, position);
    m_gate.Leave();
}

void DlgPeek::modifyParameter(int index, int position)
{
    Controller& controller = m_manager.GetController(index);
    if (!m_parameters.From(index, controller.DisplayName()))
        return;
    const int value = NumberReading::LeadingDigits(latin1Bytes(m_valueField->text()));
    int done = 0;
    {
        const RecordsWaitCursor wait(m_manager);
        done = controller.WriteNumbers(position, value);
    }
    if (!done) {
        MessageBox::warning(this, kBoxCaption,
                            QStringLiteral("Cannot modify the parameter value.\r\n\r\nThe controller may be busy"));
        return;
    }
    int read = 0;
    {
        const RecordsWaitCursor wait(m_manager);
        done = controller.ReadNumber(position, read);
    }
    if (!done) {
        MessageBox::warning(this, kBoxCaption,
                            QStringLiteral("Cannot read the parameter value.\r\n\r\nThe controller may be busy"));
        return;
    }
    m_parameters.SetValue(position, read);
    m_valueField->setText(QString::number(read));
    m_list->SetValueCells(m_parameters.Row(position), ParameterText::Number(read, 0),
                          ParameterText::WholeHexadecimal(read));
}

void DlgPeek::OnRefresh()
{
    if (!m_gate.EnterAction())
        return;
    const VisibleRows visible = VisibleRows::Note(*m_list);
    if (!peekParse())
        MessageBox::warning(this, kBoxCaption,
                            QStringLiteral("Cannot read data from the controller.\r\n\r\nThe controller may be busy."));
    visible.Restore(*m_list);
    m_gate.Leave();
}

} // namespace vireloom
