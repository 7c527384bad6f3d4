#pragma once

#include <QDBusConnection>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>

/// A notification server that records every Notify call it receives, on its own connection
/// to a (private) session bus.
class RecordingNotificationServer : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    struct Notification
    {
        QString appName;
        uint replacesId = 0;
        QString appIcon;
        QString summary;
        QString body;
        QStringList actions;
        QVariantMap hints;
        int expireTimeout = 0;
        /// Wall-clock time of arrival, Unix milliseconds.
        qint64 receivedMs = 0;
    };

    explicit RecordingNotificationServer(QObject *parent = nullptr);
    ~RecordingNotificationServer() override;

    /// Connects to the bus at `address` and serves the object; the name is not taken yet.
    bool connectTo(const QString &address);
    /// Takes the name `org.freedesktop.Notifications`.
    bool appear();
    /// Gives the name up again.
    bool vanish();

    /// Sends the signal of a user's click on an action of notification `id` (1 is the first).
    bool invokeAction(uint id, const QString &key);

    const QList<Notification> &received() const { return m_received; }
    QStringList summaries() const;

public Q_SLOTS:
    uint Notify(const QString &appName, uint replacesId, const QString &appIcon,
        const QString &summary, const QString &body, const QStringList &actions,
        const QVariantMap &hints, int expireTimeout);
    QStringList GetCapabilities();
    QString GetServerInformation(QString &vendor, QString &version, QString &specVersion);
    void CloseNotification(uint id);

private:
    QString m_connectionName;
    QList<Notification> m_received;
};
