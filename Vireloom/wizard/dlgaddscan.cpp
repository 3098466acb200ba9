/*
 * Collects controller addresses from one of three sources: a typed IP address, a typed host name
 * or a LAN scan. The constructor builds the controls and then opens the request socket, whose
 * address feeds the proposed fields and the scan. Answers arrive by signal and gather in
 * m_answers, apart from m_found, which accept() fills from the checked option only. Every scan end
 * passes through EndScanDisplay, and done() stops the scan however the dialog closes.
 * AddFoundControllers and GetFoundControllers work on m_found, so they have something to deliver
 * only after accept().
 */
#include "dlgaddscan.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHostAddress>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/network/lanscan.h"
#include "core/network/scansocket.h"
#include "core/product/helptopics.h"
#include "core/protocol/latin1.h"
#include "core/protocol/pcaddress.h"
#include "network/dlgiprange.h"
#include "network/scanrequestsocket.h"
#include "widgets/helppages.h"
#include "widgets/ipaddressedit.h"
#include "widgets/messagebox.h"
#include "widgets/waitcursor.h"

namespace vireloom {

namespace {

const QString ErrorCaption = QStringLiteral("Vireloom : error");

} // namespace

DlgAddScan::DlgAddScan(Moorwarden& records, QWidget* parent)
    : QDialog(parent)
    , m_records(records)
{
    setWindowTitle(QStringLiteral("Vireloom Add Controller"));
    setObjectName(QStringLiteral("addScan"));
    BuildControls();
    // Needs the controls in place, since it writes the proposed address into them.
    OpenScan();
}

// Defined here because the unique_ptr needs the complete LanScan to delete it, and the header only
// declares that class.
DlgAddScan::~DlgAddScan() = default;

void DlgAddScan::BuildControls()
{
    auto* group = new QGroupBox(QStringLiteral("Specify the IP address of the controller"));
    m_ipOption = new QRadioButton(QStringLiteral("IP address"));
    m_ipOption->setObjectName(QStringLiteral("ipOption"));
    m_urlOption = new QRadioButton(QStringLiteral("URL"));
    m_urlOption->setObjectName(QStringLiteral("urlOption"));
    m_scanOption = new QRadioButton(QStringLiteral("Scan the LAN\n(local area network)"));
    m_scanOption->setObjectName(QStringLiteral("scanOption"));
    auto* options = new QButtonGroup(this);
    for (QRadioButton* option : {m_ipOption, m_urlOption, m_scanOption})
        options->addButton(option);
    m_ipField = new IpAddressEdit;
    m_ipField->setObjectName(QStringLiteral("ipField"));
    m_urlField = new QLineEdit;
    m_urlField->setObjectName(QStringLiteral("urlField"));
    m_scanButton = new QPushButton(QStringLiteral("Scan"));
    m_scanButton->setObjectName(QStringLiteral("scanButton"));
    // Keeps Enter in a field from starting a scan in place of pressing OK.
    m_scanButton->setAutoDefault(false);
    m_scanList = new QListWidget;
    m_scanList->setObjectName(QStringLiteral("scanList"));

    auto* grid = new QGridLayout(group);
    grid->addWidget(m_ipOption, 0, 0);
    grid->addWidget(m_ipField, 0, 1);
    grid->addWidget(m_urlOption, 1, 0);
    grid->addWidget(m_urlField, 1, 1);
    grid->addWidget(m_scanOption, 2, 0);
    grid->addWidget(m_scanButton, 2, 1, Qt::AlignLeft);
    grid->addWidget(m_scanList, 3, 0, 1, 2);
    grid->setRowStretch(3, 1);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Help | QDialogButtonBox::Cancel | QDialogButtonBox::Ok);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("okButton"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cancelButton"));
    buttons->button(QDialogButtonBox::Help)->setObjectName(QStringLiteral("helpButton"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group, 1);
    layout->addWidget(buttons);

    connect(options, &QButtonGroup::buttonClicked, this, &DlgAddScan::OnAddressKind);
    connect(m_scanButton, &QPushButton::clicked, this, &DlgAddScan::OnScan);
    connect(buttons, &QDialogButtonBox::accepted, this, &DlgAddScan::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &DlgAddScan::reject);
    connect(buttons, &QDialogButtonBox::helpRequested, this, [this] { HelpPages::Open(this, HelpTopics::AddScan); });
    resize(420, 300);
}

// The fields propose the PC's subnet at .1. Without an address the dialog stays open and a scan
// fails at its first request; without a request socket it ends at once.
void DlgAddScan::OpenScan()
{
    ScanRequestSocket opened = ScanRequestSocket::Open(this);
    m_pcAddress = opened.pcAddress;
    m_ipField->SetAddress((m_pcAddress & 0xFFFFFF00u) | 1u);
    m_urlField->setText(m_ipField->text());
    m_ipOption->setChecked(true);
    // Called by hand because the group's buttonClicked signal does not fire for setChecked.
    OnAddressKind();
    m_ipField->setCursorPosition(static_cast<int>(m_ipField->text().lastIndexOf(QLatin1Char('.'))) + 1);
    // The socket has to be tested before the next line moves it into the scan.
    m_endAtOnce = m_pcAddress != 0 && !opened.socket;
    m_scan = std::make_unique<LanScan>(std::move(opened.socket));
    connect(m_scan.get(), &LanScan::controllerFound, this, &DlgAddScan::OnControllerFound);
    connect(m_scan.get(), &LanScan::finished, this, &DlgAddScan::OnScanFinished);
    connect(m_scan.get(), &LanScan::sendFailed, this, &DlgAddScan::OnScanFailed);
}

void DlgAddScan::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // exec() shows the dialog before it enters its event loop. The rejection is queued so that it
    // runs once there is a loop to end.
    if (m_endAtOnce)
        QMetaObject::invokeMethod(this, &DlgAddScan::reject, Qt::QueuedConnection);
}

// The option chosen enables its own field; the scan list is shown for a scan only.
void DlgAddScan::OnAddressKind()
{
    const bool scan = m_scanOption->isChecked();
    m_ipField->setEnabled(m_ipOption->isChecked());
    m_urlField->setEnabled(m_urlOption->isChecked());
    m_scanList->setVisible(scan);
    m_scanButton->setEnabled(scan && !ScanRunning());
    if (m_ipOption->isChecked())
        m_ipField->setFocus();
    else if (m_urlOption->isChecked())
        m_urlField->setFocus();
}

bool DlgAddScan::ScanRunning() const
{
    // OpenScan calls OnAddressKind before it creates m_scan, hence the null test.
    return m_scan && m_scan->isRunning();
}

void DlgAddScan::OnScan()
{
    if (ScanRunning())
        return;
    DlgIpRange rangeDialog(this);
    if (rangeDialog.exec() != QDialog::Accepted)
        return;
    // The disabled button and the busy cursor last until EndScanDisplay undoes both. m_answers is
    // not emptied here, so a second scan adds to the lines of the first.
    m_scanButton->setEnabled(false);
    setCursor(Qt::BusyCursor);
    m_scan->start(rangeDialog.Range(), m_pcAddress);
}

// Only the list grows during a scan: nothing is asked of the controller yet.
void DlgAddScan::OnControllerFound(const QString& entry)
{
    // The row that m_answers gives is used for the widget too, which keeps both in the same order.
    // A negative row leaves the widget as it is.
    const int row = m_answers.Insert(entry);
    if (row >= 0)
        m_scanList->insertItem(row, entry);
}

void DlgAddScan::OnScanFinished()
{
    EndScanDisplay();
    // Looks at the lines of all scans so far, so the warning comes only when none of them found a
    // controller.
    if (m_answers.Lines().isEmpty())
        MessageBox::warning(this, QStringLiteral("Vireloom"),
                            QStringLiteral("Cannot find any controllers on the network.\r\n\r\nPlease check the "
                                           "Ethernet connections and try again."));
}

void DlgAddScan::OnScanFailed()
{
    EndScanDisplay();
    QApplication::beep();
    MessageBox::critical(this, ErrorCaption, QStringLiteral("Cannot connect a UDP socket"));
}

// Common end of a finished and a failed scan. It runs before their message boxes, so the cursor is
// back and scanEnded is out before a box waits for the user. The button depends on the option
// because the user may have switched away from scanning meanwhile.
void DlgAddScan::EndScanDisplay()
{
    unsetCursor();
    m_scanButton->setEnabled(m_scanOption->isChecked());
    emit scanEnded();
}

// Collects by the checked option (an address field left empty gives 0.0.0.0); a running scan ends
// and the lines found so far count.
void DlgAddScan::accept()
{
    // Starts each attempt empty, as an OK refused for an empty URL leaves the dialog open for
    // another.
    m_found.Clear();
    if (m_ipOption->isChecked()) {
        m_found.AddTyped(latin1Bytes(QHostAddress(m_ipField->Address()).toString()));
    } else if (m_urlOption->isChecked()) {
        if (m_urlField->text().isEmpty()) {
            MessageBox::warning(this, QStringLiteral("Vireloom -- Error"),
                                QStringLiteral("Please type in a URL or IP address"));
            return;
        }
        m_found.AddTyped(latin1Bytes(m_urlField->text()));
    } else {
        // With no answers m_found stays empty and the dialog is still accepted.
        for (const QString& line : m_answers.Lines())
            m_found.AddScanAnswer(latin1Bytes(line));
    }
    QDialog::accept();
}

// Both accept() and reject() end here, so OK, Cancel and the close box all stop the scan. accept()
// has copied the lines by then.
void DlgAddScan::done(int result)
{
    m_scan->stop();
    QDialog::done(result);
}

int DlgAddScan::GetFoundControllers(std::vector<std::string>& entries) const
{
    return m_found.GetFoundControllers(entries);
}

int DlgAddScan::AddFoundControllers()
{
    const WaitCursor wait;
    return m_found.AddFoundControllers(m_records);
}

} // namespace vireloom
