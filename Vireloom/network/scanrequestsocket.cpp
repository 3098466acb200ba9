/*
 * Joins the address lookup and the socket creation into one result: the socket is tried only once
 * an address is known, and either failure is reported to the user before the call returns.
 */
#include "scanrequestsocket.h"

#include <QApplication>

#include "core/network/scansocket.h"
#include "core/protocol/latin1.h"
#include "core/protocol/pcaddress.h"
#include "widgets/messagebox.h"

namespace vireloom {

ScanRequestSocket ScanRequestSocket::Open(QWidget* parent)
{
    const QString caption = QStringLiteral("Vireloom : error");
    ScanRequestSocket opened;
    std::string pcText;
    opened.pcAddress = GetPcIpAddress(pcText);
    if (opened.pcAddress == 0) {
        QApplication::beep();
        MessageBox::critical(parent, caption, QStringLiteral("Cannot get the IP address of this PC"));
    } else if (opened.socket = ScanSocket::open(opened.pcAddress); !opened.socket) {
        QApplication::beep();
        MessageBox::critical(parent, caption,
                             QStringLiteral("Cannot create a UDP socket!\r\n\r\nPC IP : \"") + latin1(pcText) +
                                 QLatin1Char('"'));
    }
    // After a failed open the address is still non-zero, so a caller has to test the socket as
    // well.
    return opened;
}

} // namespace vireloom
