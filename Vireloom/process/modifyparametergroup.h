#pragma once

#include <QGroupBox>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace vireloom {

class ProcessParameters;

/// \brief "Modify parameter value": the parameter combo, the value field and Modify, as the
/// Process window and the peek dialog show them.
///
/// Filling and selecting from code never reports a change: only the user's picks do.
class ModifyParameterGroup : public QGroupBox {
    Q_OBJECT
public:
    explicit ModifyParameterGroup(QWidget* parent);

    /// \brief One more button after Modify.
    QPushButton* AddButton(const QString& caption, const QString& objectName);
    /// \brief The combo's items become the names of \a parameters, none selected.
    void Offer(const ProcessParameters& parameters);
    /// \brief Selects position \a position.
    void Select(int position);
    /// \brief Combo, field and Modify usable only with a parameter on offer; the field emptied.
    /// True when there is one.
    bool EnableForOffer();

    QComboBox* Combo() const { return m_combo; }
    QLineEdit* ValueField() const { return m_valueField; }
    QPushButton* ModifyButton() const { return m_modify; }

private:
    QComboBox* m_combo = nullptr;
    QLineEdit* m_valueField = nullptr;
    QPushButton* m_modify = nullptr;
};

} // namespace vireloom
