#include "hostlookup.h"

#include "loopbackpolicy.h"

#include <QFile>
#include <QList>

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>

namespace vireloom {

namespace {

bool dotted(const std::string& text, uint32_t& address)
{
    in_addr parsed{};
    if (inet_pton(AF_INET, text.c_str(), &parsed) != 1)
        return false;
    address = ntohl(parsed.s_addr);
    return true;
}

bool fromSystem(const std::string& name, uint32_t& address)
{
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_DGRAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(name.c_str(), nullptr, &hints, &found) != 0 || found == nullptr)
        return false;
    address = ntohl(reinterpret_cast<const sockaddr_in*>(found->ai_addr)->sin_addr.s_addr);
    freeaddrinfo(found);
    return true;
}

// One line of a hosts file: its IPv4 address when one of its names is \a name.
bool lineNames(const QByteArray& line, const QByteArray& name, uint32_t& address)
{
    const qsizetype comment = line.indexOf('#');
    const QList<QByteArray> fields = (comment < 0 ? line : line.left(comment)).simplified().split(' ');
    if (fields.size() < 2 || !dotted(fields.first().toStdString(), address))
        return false;
    for (qsizetype i = 1; i < fields.size(); ++i) {
        if (fields.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

} // namespace

bool HostLookup::ipv4(const std::string& text, uint32_t& address)
{
    if (text.empty())
        return false;
    if (dotted(text, address))
        return true;
    if (LoopbackPolicy::active())
        return fromHostsFile(text, QString::fromLatin1(kHostsFile), address);
    return fromSystem(text, address);
}

bool HostLookup::fromHostsFile(const std::string& name, const QString& hostsFile, uint32_t& address)
{
    QFile file(hostsFile);
    if (name.empty() || !file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray wanted = QByteArray::fromStdString(name);
    while (!file.atEnd()) {
        if (lineNames(file.readLine(), wanted, address))
            return true;
    }
    return false;
}

} // namespace vireloom
