/*
 * Builds a combo, a value field and a button in one row and keeps them consistent with the
 * parameters on offer. After Offer the caller runs EnableForOffer, then selects an item and fills
 * the field itself.
 */
#include "modifyparametergroup.h"

#include "core/process/processparameters.h"
#include "core/protocol/latin1.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

namespace vireloom {

ModifyParameterGroup::ModifyParameterGroup(QWidget* parent)
    : QGroupBox(QStringLiteral("Modify parameter value"), parent)
{
    m_combo = new QComboBox(this);
    m_combo->setObjectName(QStringLiteral("parameterCombo"));
    m_combo->setMinimumContentsLength(16);
    m_valueField = new QLineEdit(this);
    m_valueField->setObjectName(QStringLiteral("valueField"));
    auto* row = new QHBoxLayout(this);
    row->addWidget(m_combo, 2);
    row->addWidget(m_valueField, 1);
    // AddButton appends to layout(), so the row layout must be installed on the group by now.
    m_modify = AddButton(QStringLiteral("Modify"), QStringLiteral("modifyButton"));
}

QPushButton* ModifyParameterGroup::AddButton(const QString& caption, const QString& objectName)
{
    auto* button = new QPushButton(caption, this);
    button->setObjectName(objectName);
    button->setAutoDefault(false);
    layout()->addWidget(button);
    return button;
}

void ModifyParameterGroup::Offer(const ProcessParameters& parameters)
{
    // Adding the first item to an empty combo selects it and would signal a change; the blocker
    // hides that and the final -1 undoes it.
    const QSignalBlocker block(m_combo);
    m_combo->clear();
    for (const ProgramParameter& parameter : parameters.All())
        m_combo->addItem(latin1(parameter.name));
    m_combo->setCurrentIndex(-1);
}

void ModifyParameterGroup::Select(int position)
{
    const QSignalBlocker block(m_combo);
    m_combo->setCurrentIndex(position);
}

bool ModifyParameterGroup::EnableForOffer()
{
    const bool any = m_combo->count() > 0;
    for (QWidget* control :
         {static_cast<QWidget*>(m_combo), static_cast<QWidget*>(m_valueField), static_cast<QWidget*>(m_modify)})
        control->setEnabled(any);
    // Emptied even when there are parameters, so callers set the field's text after this call.
    m_valueField->clear();
    return any;
}

} // namespace vireloom
