#pragma once

#include <QDialog>
#include <QTime>

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTimer;

namespace vireloom {

class PcTaskControl;
class TaskPrompts;

/// "Vireloom PC Settings": PC data logging and the periodic e-mail and publishing switches, with
/// their countdowns and the "E-mail now" and "Publish now" buttons.
class DlgPcSettings : public QDialog {
    Q_OBJECT
public:
    DlgPcSettings(PcTaskControl& control, TaskPrompts& prompts, QWidget* parent = nullptr);

    /// \brief The countdown text to the next slot of a period, e.g. "10:40 to e-mail" at 13:20 with 24 h.
    static QString CountdownText(int periodHours, QTime now, const QString& task);
    /// \brief The clock of the countdowns (tests set a fixed one).
    void setClock(std::function<QTime()> clock);

    void accept() override;

private:
    QWidget* buildLogGroup();
    QWidget* buildTaskGroup(const QString& title, QCheckBox*& periodic, QPushButton*& now, QPushButton*& configure,
                            QLabel*& countdown);
    void loadSettings();
    void updateControls();
    void onBrowse();
    void onEmailNow();
    void onPublishNow();
    void onConfigureEmail();
    void onConfigureWeb();
    void sendEmailMessage(const QString& text);

    PcTaskControl& m_control;
    TaskPrompts& m_prompts;
    std::function<QTime()> m_clock;
    QTimer* m_countdownTimer = nullptr;
    QCheckBox* m_logCheckBox = nullptr;
    QSpinBox* m_intervalSpinBox = nullptr;
    QRadioButton* m_commaRadio = nullptr;
    QRadioButton* m_tabRadio = nullptr;
    QLineEdit* m_folderEdit = nullptr;
    QPushButton* m_browseButton = nullptr;
    QCheckBox* m_dailyFileCheckBox = nullptr;
    QComboBox* m_hourCombo = nullptr;
    QCheckBox* m_emailCheckBox = nullptr;
    QPushButton* m_emailNowButton = nullptr;
    QPushButton* m_emailConfigureButton = nullptr;
    QLabel* m_emailCountdown = nullptr;
    QCheckBox* m_webCheckBox = nullptr;
    QPushButton* m_publishNowButton = nullptr;
    QPushButton* m_webConfigureButton = nullptr;
    QLabel* m_webCountdown = nullptr;
};

} // namespace vireloom
