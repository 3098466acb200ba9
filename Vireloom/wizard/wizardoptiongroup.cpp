/*
 * Builds one radio button per option and uses the option's index as the button's id, so a checked
 * button leads straight back to its option. Clicks are passed on as optionClicked.
 */
#include "wizardoptiongroup.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace vireloom {

// Only a reference to options is kept, so the vector must outlive the group.
WizardOptionGroup::WizardOptionGroup(const QString& title, const std::vector<SetupNavigation::Option>& options,
                                     QWidget* parent)
    : QGroupBox(title, parent)
    , m_options(options)
    , m_group(new QButtonGroup(this))
{
    auto* layout = new QVBoxLayout(this);
    for (size_t index = 0; index < options.size(); ++index) {
        auto* button = new QRadioButton(options[index].text);
        button->setObjectName(QStringLiteral("option%1").arg(index));
        m_group->addButton(button, static_cast<int>(index));
        m_buttons.push_back(button);
        layout->addWidget(button);
    }
    connect(m_group, &QButtonGroup::idClicked, this, &WizardOptionGroup::optionClicked);
}

void WizardOptionGroup::Check(int index)
{
    m_buttons.at(static_cast<size_t>(index))->setChecked(true);
}

int WizardOptionGroup::Checked() const
{
    return m_group->checkedId();
}

const SetupNavigation::Option& WizardOptionGroup::CheckedOption() const
{
    // checkedId() is -1 while nothing is checked, which falls back to option 0. An empty option
    // list makes at() throw.
    return m_options.at(static_cast<size_t>(std::max(0, Checked())));
}

void WizardOptionGroup::SetOptionEnabled(int index, bool enabled, const QString& tip)
{
    QRadioButton* button = m_buttons.at(static_cast<size_t>(index));
    button->setEnabled(enabled);
    button->setToolTip(enabled ? QString() : tip);
}

} // namespace vireloom
