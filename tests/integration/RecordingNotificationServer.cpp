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

bool RecordingNotificationServer::invokeAction(uint id, const QString &key)
{
    QDBusMessage signal = QDBusMessage::createSignal(
        QStringLiteral("/org/freedesktop/Notifications"), kName, QStringLiteral("ActionInvoked"));
    signal << id << key;
    return QDBusConnection(m_connectionName).send(signal);
}

QStringList RecordingNotificationServer::summaries() const
{
    QStringList result;
    for (const Notification &notification : m_received)
        result.append(notification.summary);
    return result;
}

uint RecordingNotificationServer::Notify(const QString &appName, uint replacesId,
    const QString &appIcon, const QString &summary, const QString &body, const QStringList &actions,
    const QVariantMap &hints, int expireTimeout)
{
    m_received.append({ appName, replacesId, appIcon, summary, body, actions, hints, expireTimeout,
        QDateTime::currentMSecsSinceEpoch() });
    return uint(m_received.size());
}

QStringList RecordingNotificationServer::GetCapabilities()
{
    return { QStringLiteral("body"), QStringLiteral("sound") };
}

QString RecordingNotificationServer::GetServerInformation(
    QString &vendor, QString &version, QString &specVersion)
{
    vendor = QStringLiteral("tests");
    version = QStringLiteral("1");
    specVersion = QStringLiteral("1.2");
    return QStringLiteral("recorder");
}

void RecordingNotificationServer::CloseNotification(uint)
{ }
