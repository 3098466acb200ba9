#pragma once
// "Vireloom Setup Controller Security": a controller board set up over its serial cable before it
// is on the LAN. The window finds the PC's serial ports, identifies the board on the chosen one,
// reads its settings block (addresses, options, name, passwords), lets the user edit them and
// writes them back, verified by reading the block again.
//
// Opened modally with the application's services; it ends with the OK result through Close
// (Esc and the window's close request take the same road, with its prompt):
//     AppSerialSetupServices services(app);
//     DlgSetupController dialog(services);
//     dialog.exec();

#include <QDialog>
#include <QString>
#include <QTimer>

#include <array>
#include <string>

#include "core/serial/controllersettingsblock.h"
#include "core/serial/serialboardsession.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLayout;
class QLineEdit;
class QPushButton;

namespace vireloom {

class IpAddressEdit;
class SerialSetupServices;

class DlgSetupController : public QDialog {
    Q_OBJECT

public:
    explicit DlgSetupController(SerialSetupServices& services, QWidget* parent = nullptr);
    ~DlgSetupController() override;

    /// The port in use (0 before the opening found one).
    int PortInUse() const { return m_port; }
    /// True once a valid block was read from the board on the port in use.
    bool BoardRead() const { return m_blockRead; }

signals:
    /// The opening (port list, identification, first read) has run.
    void openingFinished();

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;
    void done(int result) override;

private:
    using Settings = ControllerSettingsBlock::Settings;

    void BuildControls();
    QGroupBox* BuildConnectionGroup();
    QGroupBox* BuildSettingsGroup();
    QGroupBox* BuildOptionsGroup();
    QGroupBox* BuildOperationsGroup();
    QLayout* BuildBottomRow();
    QPushButton* AddButton(const QString& text, const QString& name, void (DlgSetupController::*handler)());

    void Open();
    void Identify();
    bool ReadFromController();
    bool WriteToController();
    void OnRead();
    void OnWrite();
    void OnStop();
    void OnReset();
    void RunBoardCommand(bool (SerialBoardSession::*command)());
    void OnSetPassword();
    void OnHelp();
    void OnClose();
    void OnPortChosen(int index);
    void OnNameChanged(const QString& text);

    void ShowSettings(const Settings& settings);
    Settings SettingsFromControls() const;
    bool ControlsDiffer() const;
    void ForgetBoard();
    void ForgetSecrets(bool image = true);
    void ForgetPasswordsToWrite();
    void SetControlsEnabled(bool enabled);
    void UpdateDependentEnables();
    void SetStatus(const QString& text);
    void ShowCommunicationFailure();

    SerialSetupServices& m_services;
    SerialBoardSession m_session;
    QTimer m_openTimer;
    bool m_opened = false;
    int m_port = 0;
    bool m_identified = false;
    bool m_blockRead = false;
    ControllerSettingsBlock::Bytes m_image{};
    Settings m_asRead;
    std::array<std::string, ControllerSettingsBlock::PasswordCount> m_passwordsToWrite;

    QComboBox* m_portList = nullptr;
    QLineEdit* m_status = nullptr;
    QLineEdit* m_nameEdit = nullptr;
    std::array<IpAddressEdit*, ControllerSettingsBlock::AddressCount> m_addressEdits{};
    QCheckBox* m_localOnly = nullptr;
    QCheckBox* m_notify = nullptr;
    QCheckBox* m_security = nullptr;
    QPushButton* m_setPassword = nullptr;
    QPushButton* m_stop = nullptr;
    QPushButton* m_reset = nullptr;
    QPushButton* m_write = nullptr;
    QPushButton* m_close = nullptr;
};

} // namespace vireloom
