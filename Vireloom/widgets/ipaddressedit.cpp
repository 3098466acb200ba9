/*
 * Keeps an IPv4 address as dotted text and converts it to and from one 32-bit number.
 */
#include "ipaddressedit.h"

#include <QHostAddress>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QStringList>

namespace vireloom {

namespace {

constexpr int Octets = 4;

} // namespace

IpAddressEdit::IpAddressEdit(QWidget* parent) : QLineEdit(parent)
{
    // The trailing ? lets an octet stay blank, so half-typed text such as "10..1" passes.
    const QString octet = QStringLiteral("(25[0-5]|2[0-4][0-9]|1[0-9][0-9]|[1-9]?[0-9])?");
    const QString dotted = QStringLiteral("^%1(\\.%1){0,3}$").arg(octet);
    setValidator(new QRegularExpressionValidator(QRegularExpression(dotted), this));
    setMaxLength(15);
    SetAddress(0);
}

/// \brief The address as typed; blank or missing octets are 0.
uint32_t IpAddressEdit::Address() const
{
    const QStringList parts = text().split(QLatin1Char('.'));
    uint32_t address = 0;
    // Each octet shifts the earlier ones up by 8 bits: "10..1" gives 10, 0, 1, 0, that is
    // 0x0A000100.
    for (int i = 0; i < Octets; ++i) {
        const uint32_t value = i < parts.size() ? parts.at(i).toUInt() : 0;
        address = address << 8 | (value & 0xFF);
    }
    return address;
}

void IpAddressEdit::SetAddress(uint32_t address)
{
    setText(QHostAddress(address).toString());
}

} // namespace vireloom
