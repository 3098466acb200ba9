#include "dlgaddcontroller.h"

#include <QApplication>
#include <QButtonGroup>
#include <QGridLayout>
#include <QHostAddress>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QThreadPool>
#include <QVBoxLayout>

#include "core/product/helptopics.h"
#include "core/protocol/latin1.h"
#include "core/protocol/pcaddress.h"
#include "widgets/dialogbuttonrow.h"
#include "widgets/helppages.h"
#include "widgets/ipaddressedit.h"
#include "widgets/messagebox.h"

namespace vireloom {

namespace {

const QString ErrorCaption = QStringLiteral("Vireloom : error");

// Runs the check on a pool thread; the answer comes back to \a dialog on its own thread, and
// to nothing when the dialog is gone by then.
void CheckOffTheWindowThread(DlgAddController* dialog, const std::string& text, uint32_t pcAddress,
                             void (DlgAddController::*done)(AddressResolution::Outcome))
{
    // The relay lives on the window's thread until the answer has reached it.
    auto* relay = new QObject;
    QPointer<DlgAddController> target(dialog);
    QThreadPool::globalInstance()->start([relay, target, text, pcAddress, done] {
        const AddressResolution::Outcome outcome = AddressResolution::check(text, pcAddress);
        QMetaObject::invokeMethod(relay, [relay, target, outcome, done] {
            if (target)
                (target.data()->*done)(outcome);
            relay->deleteLater();
        }, Qt::QueuedConnection);
    });
}

} // namespace

DlgAddController::DlgAddController(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Vireloom Add Controller"));
    BuildControls();
    std::string pcText;
    const uint32_t proposed = (GetPcIpAddress(pcText) & ~0xFFu) | 1u;
    m_ip->SetAddress(proposed);
    OnIpChanged();
    m_ipKind->setChecked(true);
    OnAddressKind();
    // The fourth octet is the one the user usually types.
    const QString text = m_ip->text();
    m_ip->setSelection(static_cast<int>(text.lastIndexOf(QLatin1Char('.'))) + 1, static_cast<int>(text.size()));
}

DlgAddController::~DlgAddController()
{
    if (m_checking)
        QGuiApplication::restoreOverrideCursor();
}

void DlgAddController::BuildControls()
{
    m_ipKind = new QRadioButton(QStringLiteral("IP address"), this);
    m_ipKind->setObjectName(QStringLiteral("ipKindRadio"));
    m_urlKind = new QRadioButton(QStringLiteral("URL"), this);
    m_urlKind->setObjectName(QStringLiteral("urlKindRadio"));
    auto* kinds = new QButtonGroup(this);
    kinds->addButton(m_ipKind, 0);
    kinds->addButton(m_urlKind, 1);
    connect(kinds, &QButtonGroup::idClicked, this, &DlgAddController::OnAddressKind);
    m_ip = new IpAddressEdit(this);
    m_ip->setObjectName(QStringLiteral("ipAddressEdit"));
    connect(m_ip, &QLineEdit::textChanged, this, &DlgAddController::OnIpChanged);
    m_url = new QLineEdit(this);
    m_url->setObjectName(QStringLiteral("urlEdit"));
    m_url->setMinimumWidth(m_url->fontMetrics().horizontalAdvance(QLatin1Char('x')) * 32);

    auto* grid = new QGridLayout;
    grid->addWidget(m_ipKind, 0, 0);
    grid->addWidget(m_ip, 0, 1);
    grid->addWidget(m_urlKind, 1, 0);
    grid->addWidget(m_url, 1, 1);

    const DialogButtonRow::Row buttons = DialogButtonRow::helpCancelOk(*this, QStringLiteral("Help"));
    connect(buttons.help, &QPushButton::clicked, this, &DlgAddController::OnHelp);
    m_ok = buttons.ok;

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons.layout);
}

/// \brief Only the field of the chosen kind takes input; the focus goes to it.
void DlgAddController::OnAddressKind()
{
    const bool ipForm = m_ipKind->isChecked();
    m_ip->setEnabled(ipForm);
    m_url->setEnabled(!ipForm);
    (ipForm ? static_cast<QWidget*>(m_ip) : m_url)->setFocus();
}

/// \brief In the IP form the URL field always shows the address OK will use.
void DlgAddController::OnIpChanged()
{
    m_url->setText(QHostAddress(m_ip->Address()).toString());
}

void DlgAddController::accept()
{
    if (m_checking)
        return;
    m_result = m_url->text();
    std::string pcText;
    const uint32_t pcAddress = GetPcIpAddress(pcText);
    SetChecking(true);
    CheckOffTheWindowThread(this, latin1Bytes(m_result), pcAddress, &DlgAddController::OnCheckDone);
}

// Cancel during the check ends the dialog at once; the answer that comes later is dropped.
void DlgAddController::done(int result)
{
    SetChecking(false);
    QDialog::done(result);
}

void DlgAddController::OnCheckDone(AddressResolution::Outcome outcome)
{
    if (!m_checking)
        return;
    SetChecking(false);
    emit checkFinished(outcome);
    switch (outcome) {
    case AddressResolution::Outcome::Resolved:
        QDialog::accept();
        return;
    case AddressResolution::Outcome::NoSocket:
        QApplication::beep();
        MessageBox::critical(this, ErrorCaption, QStringLiteral("Cannot create a socket."));
        break;
    case AddressResolution::Outcome::Unresolved:
        QApplication::beep();
        MessageBox::warning(this, QStringLiteral("Vireloom"),
                            QStringLiteral("Cannot resolve the IP address of \"%1\".\r\n\r\n"
                                           "Please check the URL and try again.")
                                .arg(m_result));
        break;
    case AddressResolution::Outcome::NoPeer:
        MessageBox::critical(this, ErrorCaption, QStringLiteral("Cannot retrieve the IP address of \"%1\".").arg(m_result));
        break;
    }
    reject();
}

// While the check runs the fields and OK rest; Cancel still ends the dialog.
void DlgAddController::SetChecking(bool checking)
{
    if (checking == m_checking)
        return;
    m_checking = checking;
    m_ok->setEnabled(!checking);
    m_ipKind->setEnabled(!checking);
    m_urlKind->setEnabled(!checking);
    if (checking) {
        m_ip->setEnabled(false);
        m_url->setEnabled(false);
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    } else {
        OnAddressKind();
        QGuiApplication::restoreOverrideCursor();
    }
}

void DlgAddController::OnHelp()
{
    HelpPages::Open(this, HelpTopics::AddController);
}

} // namespace vireloom
