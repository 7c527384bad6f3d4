/*
 * Starts gnome-keyring-daemon with only its secrets component inside a PrivateSession, and later
 * tears it down. start() opens its own named connection to the session's bus and launches the
 * daemon with the session's environment, logging to the runtime folder. It then feeds the unlock
 * password on stdin and polls that connection until org.freedesktop.secrets has an owner. stop()
 * ends the daemon, waits on the same named connection for the name to leave the bus, then
 * disconnects. The destructor calls stop(). Without a connection name, stop() only ends the
 * process.
 */
#include "integration/PrivateKeyring.h"

#include "integration/PrivateSession.h"
#include "support/ProcessEnd.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusReply>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QThread>
#include <QUuid>
#include <utility>

namespace {

const QString kDaemon = QStringLiteral("gnome-keyring-daemon");
const QString kSecretsName = QStringLiteral("org.freedesktop.secrets");

// A failed call gives an invalid reply and counts as not owned, so the polling loops treat a bus
// error as "not yet".
bool owned(const QDBusConnection &bus)
{
    const QDBusReply<bool> reply = bus.interface()->isServiceRegistered(kSecretsName);
    return reply.isValid() && reply.value();
}

} // namespace

PrivateKeyring::~PrivateKeyring()
{
    stop();
}

std::optional<QString> PrivateKeyring::unavailableReason()
{
    if (QStandardPaths::findExecutable(kDaemon).isEmpty())
        return QStringLiteral("gnome-keyring-daemon is not installed");
    return std::nullopt;
}

std::optional<QString> PrivateKeyring::start(const PrivateSession &session)
{
    if (const auto why = unavailableReason())
        return why;
    // The name is unique per keyring, so it collides with no other connection in this process.
    // stop() reopens the connection by this name.
    m_connectionName = QStringLiteral("keyring-") + QUuid::createUuid().toString(QUuid::Id128);
    const QDBusConnection bus
        = QDBusConnection::connectToBus(session.busAddress(), m_connectionName);
    if (!bus.isConnected())
        return QStringLiteral("cannot connect to the session's bus");

    // The keyrings go to $XDG_DATA_HOME/keyrings, the control socket to the runtime folder.
    QProcessEnvironment env = session.environment();
    // The folder is created before the daemon starts so it can store the login keyring there. A
    // folder that already exists is fine.
    QDir().mkpath(env.value(QStringLiteral("XDG_DATA_HOME")));
    m_daemon.setProcessEnvironment(env);
    // Stdout and stderr share one file, which log() reads back to explain a failed start.
    m_daemon.setStandardOutputFile(session.runtimeDir() + QStringLiteral("/keyring.log"));
    m_daemon.setStandardErrorFile(session.runtimeDir() + QStringLiteral("/keyring.log"));
    m_daemon.start(kDaemon,
        { QStringLiteral("--foreground"), QStringLiteral("--unlock"),
            QStringLiteral("--components=secrets"),
            QStringLiteral("--control-directory=") + session.runtimeDir()
                + QStringLiteral("/keyring") });
    if (!m_daemon.waitForStarted(5000))
        return QStringLiteral("gnome-keyring-daemon did not start: ") + m_daemon.errorString();
    // --unlock reads the login keyring's password from stdin up to its end.
    m_daemon.write("tollo-test-keyring");
    // Written out now: nothing here turns the event loop that would flush it.
    if (!m_daemon.waitForBytesWritten(5000))
        return QStringLiteral("cannot hand gnome-keyring-daemon its password");
    // Closing stdin marks the end of the password. Without it the daemon keeps waiting for more
    // input.
    m_daemon.closeWriteChannel();

    const QDeadlineTimer deadline(20000);
    const auto log = [&session] {
        QFile file(session.runtimeDir() + QStringLiteral("/keyring.log"));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()).trimmed()
                                              : QString();
    };
    // Polls every 20 ms for up to 20 s. An exited daemon or an expired deadline returns early,
    // with the log's contents attached.
    while (!owned(bus)) {
        if (m_daemon.state() == QProcess::NotRunning)
            return QStringLiteral("gnome-keyring-daemon exited: ") + log();
        if (deadline.hasExpired())
            return QStringLiteral("gnome-keyring-daemon did not take org.freedesktop.secrets: ")
                + log();
        QThread::msleep(20);
    }
    return std::nullopt;
}

void PrivateKeyring::stop()
{
    endProcess(m_daemon);
    if (m_connectionName.isEmpty())
        return;
    {
        // The bus drops the name once it sees the connection close.
        const QDBusConnection bus(m_connectionName);
        const QDeadlineTimer deadline(10000);
        // Also stops waiting once the connection has dropped, or after 10 s.
        while (bus.isConnected() && owned(bus) && !deadline.hasExpired())
            QThread::msleep(20);
    }
    // Clearing the name makes a second stop(), such as the destructor's, return right after
    // endProcess.
    QDBusConnection::disconnectFromBus(std::exchange(m_connectionName, QString()));
}
