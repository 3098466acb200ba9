#pragma once

#include <QObject>
#include <QString>

class QLocalServer;

namespace vireloom {

/// \brief Finds a running copy of the program for this user and lets it be asked to show its
/// Remote I/O window: a local socket only this user can reach.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    /// \brief Name: the per-user default when empty (tests pass their own).
    explicit SingleInstance(QString serverName = {}, QObject* parent = nullptr);
    ~SingleInstance() override;

    /// \brief "Vireloom-<user id>", in the user's runtime folder when there is one.
    static QString defaultServerName();

    /// \brief True when a running copy answers on the socket.
    bool otherInstanceRunning() const;
    /// \brief Asks the running copy to show its Remote I/O window; true when it took the request.
    bool askOtherToShow() const;
    /// \brief Starts answering for this copy; a socket left behind by a crashed copy is removed.
    bool listen();

    static QByteArray showCommand() { return QByteArrayLiteral("show\n"); }

signals:
    /// \brief Another copy asked this one to show its Remote I/O window.
    void showRequested();

private:
    void onNewConnection();

    QString m_serverName;
    QLocalServer* m_server = nullptr;
};

} // namespace vireloom
