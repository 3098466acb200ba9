/*
 * Splits a server setting into host and port, checks both, and works out the host text to connect
 * to. Callers must test valid first, because a rejected address can still have its host and port
 * filled in.
 */
#include "serveraddress.h"

#include <QHostAddress>

#include <algorithm>

#include "core/protocol/hostlookup.h"
#include "core/protocol/loopbackpolicy.h"

namespace vireloom {

namespace {
bool isHostCharacter(QChar c)
{
    return c.isLetterOrNumber() || c == u'.' || c == u'-' || c == u'_';
}
} // namespace

ServerAddress ServerAddress::parse(const QString& text, int defaultPort)
{
    ServerAddress address;
    const QString trimmed = text.trimmed();
    const qsizetype colon = trimmed.indexOf(u':');
    address.host = colon < 0 ? trimmed : trimmed.left(colon);
    address.port = defaultPort;
    if (colon >= 0) {
        bool isNumber = false;
        // "mail:2525" gives port 2525. "mail:" and "mail:0" are both rejected: the default applies
        // only when there is no colon.
        address.port = trimmed.mid(colon + 1).toInt(&isNumber);
        if (!isNumber || address.port < 1 || address.port > 65535)
            return address;
    }
    // Only name and address characters: the host goes into a URL and a socket call.
    if (address.host.isEmpty() || !std::all_of(address.host.cbegin(), address.host.cend(), isHostCharacter))
        return address;
    address.valid = true;
    return address;
}

std::optional<QString> ServerAddress::connectHost() const
{
    if (!LoopbackPolicy::loopbackOnly())
        return host;
    // Under the loopback policy a host that does not resolve here gives no value, so the caller
    // has nothing to connect to.
    const std::optional<uint32_t> local = HostLookup::resolve(host.toStdString(), WaitBudget(ExchangeWait::Worker, 0));
    if (!local)
        return std::nullopt;
    return QHostAddress(*local).toString();
}

} // namespace vireloom
