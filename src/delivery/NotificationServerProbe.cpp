#include "delivery/NotificationServerProbe.h"

#include "delivery/CentersLogging.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QObject>
#include <QStringList>

namespace {

const QString kServerName = QStringLiteral("org.freedesktop.Notifications");

QDBusMessage busCall(const QString &method)
{
    return QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"),
                                          QStringLiteral("/org/freedesktop/DBus"),
                                          QStringLiteral("org.freedesktop.DBus"), method);
}

} // namespace

NotificationServerProbe::NotificationServerProbe(QDBusConnection connection)
    : m_connection(std::move(connection))
{
}

void NotificationServerProbe::status(QObject *context,
                                     std::function<void(AuthorizationStatus)> done) const
{
    if (!m_connection.isConnected()) {
        qCDebug(lcCenters) << "no session bus: notifications cannot reach the user";
        QMetaObject::invokeMethod(
            context, [done] { done(AuthorizationStatus::Denied); }, Qt::QueuedConnection);
        return;
    }

    QDBusMessage hasOwner = busCall(QStringLiteral("NameHasOwner"));
    hasOwner << kServerName;
    auto *ownerWatcher = new QDBusPendingCallWatcher(m_connection.asyncCall(hasOwner), context);
    QObject::connect(
        ownerWatcher, &QDBusPendingCallWatcher::finished, context,
        [connection = m_connection, context, ownerWatcher, done] {
            ownerWatcher->deleteLater();
            const QDBusPendingReply<bool> owned = *ownerWatcher;
            if (owned.isError())
                qCDebug(lcCenters) << "NameHasOwner failed:" << owned.error().message();
            else if (owned.value())
                return done(AuthorizationStatus::Authorized);

            auto *activatableWatcher = new QDBusPendingCallWatcher(
                connection.asyncCall(busCall(QStringLiteral("ListActivatableNames"))), context);
            QObject::connect(activatableWatcher, &QDBusPendingCallWatcher::finished, context,
                             [activatableWatcher, done] {
                                 activatableWatcher->deleteLater();
                                 const QDBusPendingReply<QStringList> names = *activatableWatcher;
                                 if (names.isError()) {
                                     qCDebug(lcCenters) << "ListActivatableNames failed:"
                                                        << names.error().message();
                                     return done(AuthorizationStatus::Denied);
                                 }
                                 done(names.value().contains(kServerName)
                                          ? AuthorizationStatus::Authorized
                                          : AuthorizationStatus::Denied);
                             });
        });
}
