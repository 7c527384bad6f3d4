#pragma once

#include <QDBusConnection>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>
#include <utility>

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

    const QList<Notification> &received() const { return m_received; }
    /// The summaries received, as read (`read`).
    QStringList summaries() const;
    /// A summary as read: without the direction isolation (U+2068 … U+2069) Tollo wraps it in.
    static QString read(const QString &summary);

    /// What GetCapabilities answers; "body" and "sound" unless set.
    void setCapabilities(const QStringList &capabilities) { m_capabilities = capabilities; }
    /// The id Notify returned for the `index`th notification received.
    static uint idOf(qsizetype index) { return uint(index + 1); }
    /// Emits ActionInvoked, as when the user chose `action` on notification `id`; with a token,
    /// ActivationToken first, as servers of protocol 1.2 do.
    bool invokeAction(uint id, const QString &action, const QString &activationToken = {});
    /// From now on, each Notify emits the action (and token) for the new notification before it
    /// answers, as when the user acts faster than the client hears the answer.
    void actOnArrival(const QString &action, const QString &activationToken = {})
    {
        m_actOnArrival = { action, activationToken };
    }
    /// Emits NotificationClosed with `reason` (1 expired, 2 dismissed, 3 closed by a call).
    bool close(uint id, uint reason);
    /// The ids the clients asked to close with CloseNotification.
    const QList<uint> &closeRequests() const { return m_closeRequests; }

public Q_SLOTS:
    uint Notify(const QString &appName, uint replacesId, const QString &appIcon,
        const QString &summary, const QString &body, const QStringList &actions,
        const QVariantMap &hints, int expireTimeout);
    QStringList GetCapabilities();
    QString GetServerInformation(QString &vendor, QString &version, QString &specVersion);
    void CloseNotification(uint id);

private:
    bool emitSignal(const QString &name, const QVariantList &arguments);

    QString m_connectionName;
    QList<Notification> m_received;
    QStringList m_capabilities { QStringLiteral("body"), QStringLiteral("sound") };
    QList<uint> m_closeRequests;
    std::optional<std::pair<QString, QString>> m_actOnArrival;
};
