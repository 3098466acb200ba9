#include "controllerpaneltexts.h"

#include "core/protocol/latin1.h"
#include "core/records/controllerentry.h"
#include "core/records/moorwarden.h"

namespace vireloom {

// Read in one burst under the records lock, so the lines and their indexes belong together. Written
// as the controller list writes entries, so a nameless controller shows "blank_name".
QStringList ControllerPanelTexts::Lines(const Moorwarden& records)
{
    QStringList lines;
    const auto lock = records.ReadLock();
    for (int index = 0; index < records.Count(); ++index) {
        const Controller& controller = records.GetController(index);
        lines.append(latin1(ControllerEntry::Format(controller.Name(), controller.AddressText())));
    }
    return lines;
}

QStringList ControllerPanelTexts::EmptyListHelp()
{
    return {QStringLiteral("List is empty!"), QString(), QStringLiteral("Click the \"Add a new controller\""),
            QStringLiteral("button below and then continue"), QStringLiteral("with the wizard steps.")};
}

QString ControllerPanelTexts::TestReport(int responseMs, const QString& name, uint32_t hid, const QString& version)
{
    // Pieces joined rather than chained arg(): a name holding "%1" stays as it is.
    return QStringLiteral("Response\t: ") + QString::number(responseMs) + QStringLiteral(" ms\r\nName\t: ") + name +
           QStringLiteral("\r\nHID\t: ") + QStringLiteral("%1").arg(hid, 8, 16, QLatin1Char('0')).toUpper() +
           QStringLiteral("\r\nVersion\t: ") + version;
}

QString ControllerPanelTexts::NotResponding()
{
    return QStringLiteral("Controller is not responding.  It may be busy.");
}

QString ControllerPanelTexts::InvalidController()
{
    return QStringLiteral("Error !\r\n\r\nInvalid controller.");
}

QString ControllerPanelTexts::ControllerHeading(const QString& name, const QString& addressText)
{
    return QStringLiteral("Controller : ") + name + QStringLiteral("\r\nIP address : ") + addressText +
           QStringLiteral("\r\n");
}

} // namespace vireloom
