#pragma once
// "Vireloom -- Add variable": a variable name that no controller offers, typed by the grower.

#include <QDialog>
#include <QString>

class QLineEdit;

namespace vireloom {

class DlgAddVariable : public QDialog {
    Q_OBJECT

public:
    static constexpr int kMaxNameLength = 15;

    explicit DlgAddVariable(QWidget* parent);

    /// \brief The name as typed, after OK; empty before.
    const QString& VariableName() const { return m_variableName; }

    void accept() override;

private:
    QLineEdit* m_edit = nullptr;
    QString m_variableName;
};

} // namespace vireloom
