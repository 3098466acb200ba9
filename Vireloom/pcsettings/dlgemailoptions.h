/*
 * Declares a dialog whose fields stay empty until loadSettings has run, an order that accept()
 * enforces by calling it first.
 */
#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace vireloom {

class PcTaskControl;

/// "Vireloom E-mail Options": period, recipients, server, sender, attachment, and the mail-program way.
class DlgEmailOptions : public QDialog {
    Q_OBJECT
public:
    explicit DlgEmailOptions(PcTaskControl& control, QWidget* parent = nullptr);

    void accept() override;

private:
    void buildControls();
    void loadSettings();
    void updateControls();

    // Held by reference, so the control must outlive the dialog.
    PcTaskControl& m_control;
    bool m_loaded = false;
    // The widget pointers are set in buildControls; Qt's parent objects own the widgets and delete
    // them.
    QComboBox* m_periodCombo = nullptr;
    QLabel* m_unitLabel = nullptr;
    QPlainTextEdit* m_mailingListEdit = nullptr;
    QLineEdit* m_serverEdit = nullptr;
    QLineEdit* m_senderEdit = nullptr;
    QCheckBox* m_attachCheckBox = nullptr;
    QCheckBox* m_useMapiCheckBox = nullptr;
    QLineEdit* m_mailProgramEdit = nullptr;
};

} // namespace vireloom
