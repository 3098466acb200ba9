/*
 * Lets the user choose between an address range and a broadcast, and turns the choice into one
 * ScanRange. The constructor fills both address fields from a proposal based on the PC's address
 * and presets the broadcast; OnMode then follows the radio buttons. Only accept() writes m_range,
 * so after Cancel it still has its default value.
 */
#include "dlgiprange.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/product/helptopics.h"
#include "core/protocol/pcaddress.h"
#include "widgets/dialogbuttonrow.h"
#include "widgets/helppages.h"
#include "widgets/ipaddressedit.h"

namespace vireloom {

DlgIpRange::DlgIpRange(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Vireloom Scan IP Range"));
    BuildControls();
    std::string pcText;
    const ScanRange proposed = ScanRange::proposedFor(GetPcIpAddress(pcText));
    m_start->SetAddress(proposed.start);
    m_end->SetAddress(proposed.end);
    // setChecked does not emit buttonClicked, so OnMode is called by hand; without it the address
    // fields would stay enabled although the broadcast is chosen.
    m_broadcast->setChecked(true);
    OnMode();
}

void DlgIpRange::BuildControls()
{
    m_scanRange = new QRadioButton(QStringLiteral("Scan the range"), this);
    m_scanRange->setObjectName(QStringLiteral("scanRangeRadio"));
    m_broadcast = new QRadioButton(QStringLiteral("Broadcast to LAN"), this);
    m_broadcast->setObjectName(QStringLiteral("broadcastRadio"));
    auto* modes = new QButtonGroup(this);
    modes->addButton(m_scanRange);
    modes->addButton(m_broadcast);
    connect(modes, &QButtonGroup::buttonClicked, this, &DlgIpRange::OnMode);
    m_start = new IpAddressEdit(this);
    m_start->setObjectName(QStringLiteral("startEdit"));
    m_end = new IpAddressEdit(this);
    m_end->setObjectName(QStringLiteral("endEdit"));

    auto* grid = new QGridLayout;
    grid->addWidget(m_scanRange, 0, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Start IP :"), this), 1, 0);
    grid->addWidget(m_start, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("End IP :"), this), 2, 0);
    grid->addWidget(m_end, 2, 1);
    grid->addWidget(m_broadcast, 3, 0, 1, 2);

    const DialogButtonRow::Row buttons = DialogButtonRow::helpCancelOk(*this, QStringLiteral("&Help"));
    connect(buttons.help, &QPushButton::clicked, this, &DlgIpRange::OnHelp);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons.layout);
}

/// \brief The addresses take input only for "Scan the range"; what they hold stays either way.
void DlgIpRange::OnMode()
{
    const bool range = m_scanRange->isChecked();
    m_start->setEnabled(range);
    m_end->setEnabled(range);
}

void DlgIpRange::accept()
{
    // Stored before QDialog::accept(), which ends exec(): the caller reads Range() right after
    // that. Both addresses are passed even for a broadcast, and the flag tells ScanRange::chosen
    // which choice was made.
    m_range = ScanRange::chosen(m_broadcast->isChecked(), m_start->Address(), m_end->Address());
    QDialog::accept();
}

void DlgIpRange::OnHelp()
{
    HelpPages::Open(this, HelpTopics::ScanIpRange);
}

} // namespace vireloom
