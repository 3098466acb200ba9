/*
 * Edits the publishing settings kept by PcTaskControl: the fields are filled once from it and
 * written back only by accept().
 */
#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace vireloom {

class PcTaskControl;
class TaskPrompts;

/// "Vireloom Webpage Options": period, report type, the local file and the FTP upload.
class DlgWebOptions : public QDialog {
    Q_OBJECT
public:
    DlgWebOptions(PcTaskControl& control, TaskPrompts& prompts, QWidget* parent = nullptr);

    void accept() override;

private:
    void buildControls();
    QWidget* buildLocalGroup();
    QWidget* buildRemoteGroup();
    void loadSettings();
    void updateControls();
    void onBrowse();

    // Both are held by reference and must outlive the dialog.
    PcTaskControl& m_control;
    TaskPrompts& m_prompts;
    // Set by the first loadSettings(), whether the timer or accept() calls it, since a second fill
    // would discard the user's edits.
    bool m_loaded = false;
    QComboBox* m_periodCombo = nullptr;
    QLabel* m_unitLabel = nullptr;
    QRadioButton* m_htmlRadio = nullptr;
    QRadioButton* m_textRadio = nullptr;
    QCheckBox* m_localCheckBox = nullptr;
    QLineEdit* m_localFileEdit = nullptr;
    QCheckBox* m_remoteCheckBox = nullptr;
    QLineEdit* m_serverEdit = nullptr;
    QLineEdit* m_userEdit = nullptr;
    QLineEdit* m_passwordEdit = nullptr;
    QLineEdit* m_remotePathEdit = nullptr;
};

} // namespace vireloom
