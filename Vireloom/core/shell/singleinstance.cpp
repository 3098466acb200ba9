/*
 * Uses one local socket name per user as the mark of a running copy. A starting copy connects to
 * that name as a client, either just to see whether anyone answers or to send the one-line show
 * command. The copy that stays calls listen and turns each such line into showRequested. The two
 * sides meet only when both were constructed with the same server name.
 */
#include "singleinstance.h"

#include <unistd.h>

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>

#include "core/product/productinfo.h"

namespace vireloom {

namespace {

constexpr int connectLimitMs = 500;

} // namespace

SingleInstance::SingleInstance(QString serverName, QObject* parent)
    : QObject(parent)
    , m_serverName(serverName.isEmpty() ? defaultServerName() : std::move(serverName))
{
}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::defaultServerName()
{
    const QString name = ProductInfo::application() + QLatin1Char('-') + QString::number(::getuid());
    const QString runtimeFolder = qEnvironmentVariable("XDG_RUNTIME_DIR");
    // For user id 1000 and a runtime folder of /run/user/1000 this gives the full path of a file
    // ending in "-1000" there. A bare name is left to QLocalServer, which puts it in the temporary
    // folder.
    return runtimeFolder.isEmpty() ? name : QDir(runtimeFolder).filePath(name);
}

bool SingleInstance::otherInstanceRunning() const
{
    QLocalSocket socket;
    socket.connectToServer(m_serverName);
    return socket.waitForConnected(connectLimitMs);
}

bool SingleInstance::askOtherToShow() const
{
    QLocalSocket socket;
    socket.connectToServer(m_serverName);
    if (!socket.waitForConnected(connectLimitMs))
        return false;
    socket.write(showCommand());
    const bool written = socket.waitForBytesWritten(connectLimitMs);
    socket.disconnectFromServer();
    return written;
}

bool SingleInstance::listen()
{
    if (!m_server) {
        m_server = new QLocalServer(this);
        m_server->setSocketOptions(QLocalServer::UserAccessOption);
        connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::onNewConnection);
    }
    if (m_server->listen(m_serverName))
        return true;
    // Nobody answers, so the socket file is what a crashed copy left behind.
    if (m_server->serverError() == QAbstractSocket::AddressInUseError && !otherInstanceRunning()) {
        QLocalServer::removeServer(m_serverName);
        return m_server->listen(m_serverName);
    }
    return false;
}

void SingleInstance::onNewConnection()
{
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            // One readyRead may bring half a line or several lines. A line without its newline
            // stays buffered until the rest arrives, and the comparison includes that newline.
            while (socket->canReadLine()) {
                if (socket->readLine() == showCommand())
                    emit showRequested();
            }
        });
    }
}

} // namespace vireloom
