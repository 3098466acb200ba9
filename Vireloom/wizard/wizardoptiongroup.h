#pragma once
// A group of radio buttons, one per option of a setup wizard page, exactly one checked.

#include <QGroupBox>

#include <vector>

#include "core/wizard/setupnavigation.h"

class QButtonGroup;
class QRadioButton;

namespace vireloom {

class WizardOptionGroup : public QGroupBox {
    Q_OBJECT

public:
    WizardOptionGroup(const QString& title, const std::vector<SetupNavigation::Option>& options,
                      QWidget* parent = nullptr);

    /// \brief Checks option \a index and clears the others.
    void Check(int index);
    /// \brief The checked option's index.
    int Checked() const;
    const SetupNavigation::Option& CheckedOption() const;
    /// \brief Enables or disables an option; a disabled one shows \a tip.
    void SetOptionEnabled(int index, bool enabled, const QString& tip = QString());

signals:
    /// The user checked option \a index.
    void optionClicked(int index);

private:
    const std::vector<SetupNavigation::Option>& m_options;
    QButtonGroup* m_group = nullptr;
    std::vector<QRadioButton*> m_buttons;
};

} // namespace vireloom
