#pragma once
// "Vireloom Add Controller": one controller address, typed as an IP address or as a host name
// ("URL"). OK checks that the text resolves before the dialog ends; the result is the text as
// typed. The check runs off the window's thread (a name server may take seconds), the window
// painting meanwhile; after a failed check the dialog ends with Cancel, its box shown.
//
//     DlgAddController dialog;
//     if (dialog.exec() == QDialog::Accepted)
//         use(dialog.Result());

#include <QDialog>
#include <QString>

#include "core/network/addressresolution.h"

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace vireloom {

class IpAddressEdit;

class DlgAddController : public QDialog {
    Q_OBJECT

public:
    explicit DlgAddController(QWidget* parent = nullptr);
    ~DlgAddController() override;

    /// \brief The address text as typed (in the IP form the dotted address); valid after OK.
    QString Result() const { return m_result; }

    /// \brief OK: starts the check of the address; the dialog ends when it is done.
    void accept() override;
    void done(int result) override;

signals:
    /// The check of OK is done (the dialog ends next).
    void checkFinished(AddressResolution::Outcome outcome);

private:
    void BuildControls();
    void OnAddressKind();
    void OnIpChanged();
    void OnCheckDone(AddressResolution::Outcome outcome);
    void SetChecking(bool checking);
    void OnHelp();

    QRadioButton* m_ipKind = nullptr;
    QRadioButton* m_urlKind = nullptr;
    IpAddressEdit* m_ip = nullptr;
    QLineEdit* m_url = nullptr;
    QPushButton* m_ok = nullptr;
    QString m_result;
    bool m_checking = false;
};

} // namespace vireloom
