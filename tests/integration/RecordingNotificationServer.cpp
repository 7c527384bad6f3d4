/*
 * Serves the notification interface from this object on a bus connection of its own, under a
 * unique connection name. Taking and giving up the well-known name are separate calls from
 * connecting, so a test can make the server appear and vanish. `Notify` records each call with its
 * arrival time and returns the call's position plus one as the id. The signals that tests trigger
 * are sent on that same connection, which means `connectTo` must be called before anything else.
 */
#include "integration/RecordingNotificationServer.h"

#include <QDBusMessage>
#include <QDateTime>
#include <QUuid>

namespace {

const QString kName = QStringLiteral("org.freedesktop.Notifications");

} // namespace

RecordingNotificationServer::RecordingNotificationServer(QObject *parent)
    : QObject(parent)
{ }

RecordingNotificationServer::~RecordingNotificationServer()
{
    if (!m_connectionName.isEmpty())
        QDBusConnection::disconnectFromBus(m_connectionName);
}

bool RecordingNotificationServer::connectTo(const QString &address)
{
    // A unique name per instance keeps separate recorders from sharing a connection; the
    // destructor disconnects by this name.
    m_connectionName = QStringLiteral("recorder-") + QUuid::createUuid().toString(QUuid::Id128);
    QDBusConnection connection = QDBusConnection::connectToBus(address, m_connectionName);
    return connection.isConnected()
        && connection.registerObject(QStringLiteral("/org/freedesktop/Notifications"), this,
            QDBusConnection::ExportAllSlots);
}

bool RecordingNotificationServer::appear()
{
    return QDBusConnection(m_connectionName).registerService(kName);
}

bool RecordingNotificationServer::vanish()
{
    return QDBusConnection(m_connectionName).unregisterService(kName);
}

QStringList RecordingNotificationServer::summaries() const
{
    QStringList result;
    for (const Notification &notification : m_received)
        result.append(read(notification.summary));
    return result;
}

QString RecordingNotificationServer::read(const QString &summary)
{
    // The marks are stripped only when both ends carry them; a wrapped 5-character summary becomes
    // its inner 3 characters, while a summary with a single mark is returned unchanged.
    if (summary.size() >= 2 && summary.front() == QChar(0x2068) && summary.back() == QChar(0x2069))
        return summary.mid(1, summary.size() - 2);
    return summary;
}

uint RecordingNotificationServer::Notify(const QString &appName, uint replacesId,
    const QString &appIcon, const QString &summary, const QString &body, const QStringList &actions,
    const QVariantMap &hints, int expireTimeout)
{
    m_received.append({ appName, replacesId, appIcon, summary, body, actions, hints, expireTimeout,
        QDateTime::currentMSecsSinceEpoch() });
    // The id is taken after appending, so the first notification (index 0) gets id 1, which
    // matches `idOf`.
    const uint id = idOf(m_received.size() - 1);
    // These signals go out before `Notify` returns, so the client sees the action before it gets
    // the id.
    if (m_actOnArrival)
        invokeAction(id, m_actOnArrival->first, m_actOnArrival->second);
    return id;
}

QStringList RecordingNotificationServer::GetCapabilities()
{
    return m_capabilities;
}

bool RecordingNotificationServer::invokeAction(
    uint id, const QString &action, const QString &activationToken)
{
    // The token signal is sent first; if it cannot be sent, ActionInvoked is not sent either, and
    // the call returns false.
    if (!activationToken.isEmpty()
        && !emitSignal(QStringLiteral("ActivationToken"), { id, activationToken }))
        return false;
    return emitSignal(QStringLiteral("ActionInvoked"), { id, action });
}

bool RecordingNotificationServer::close(uint id, uint reason)
{
    return emitSignal(QStringLiteral("NotificationClosed"), { id, reason });
}

bool RecordingNotificationServer::emitSignal(const QString &name, const QVariantList &arguments)
{
    QDBusMessage signal
        = QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/Notifications"), kName, name);
    signal.setArguments(arguments);
    return QDBusConnection(m_connectionName).send(signal);
}

// The server name is the return value and the other three fields go out through the reference
// parameters, which the D-Bus adaptor sends as out arguments.
QString RecordingNotificationServer::GetServerInformation(
    QString &vendor, QString &version, QString &specVersion)
{
    vendor = QStringLiteral("tests");
    version = QStringLiteral("1");
    specVersion = QStringLiteral("1.2");
    return QStringLiteral("recorder");
}

void RecordingNotificationServer::CloseNotification(uint id)
{
    // The id is only recorded; no NotificationClosed is emitted unless the test calls `close`.
    m_closeRequests.append(id);
}
