/*
 * Decides whether a notification server can be reached on the bus, in up to two asynchronous
 * steps. It first asks the bus whether the notifications name has an owner. If there is none, or
 * that question fails, it asks whether the bus can start a server for that name. Every path ends
 * in exactly one call of `done` with Authorized or Denied.
 */
#include "delivery/NotificationServerProbe.h"

#include "base/DBusCall.h"
#include "base/DBusNames.h"
#include "delivery/CentersLogging.h"

#include <QDBusMessage>
#include <QDBusReply>
#include <QObject>
#include <QStringList>

namespace {

// The name asked about in the first step and looked for in the activatable list in the second.
constexpr auto kServerName = DBusNames::kNotifications;

// A call to the bus daemon itself, with no arguments; callers append what the method needs.
QDBusMessage busCall(const QString &method)
{
    return QDBusMessage::createMethodCall(
        DBusNames::kBus, DBusNames::kBusPath, DBusNames::kBus, method);
}

} // namespace

NotificationServerProbe::NotificationServerProbe(QDBusConnection connection)
    : m_connection(std::move(connection))
{
}

void NotificationServerProbe::status(QObject *context,
                                     std::function<void(AuthorizationStatus)> done) const
{
    // Without a connection no call can be made. The answer is still queued, so `done` runs later
    // on the thread of `context`, as on the other paths, and never inside `status`.
    if (!m_connection.isConnected()) {
        qCDebug(lcCenters) << "no session bus: notifications cannot reach the user";
        QMetaObject::invokeMethod(
            context, [done] { done(AuthorizationStatus::Denied); }, Qt::QueuedConnection);
        return;
    }

    QDBusMessage hasOwner = busCall(QStringLiteral("NameHasOwner"));
    hasOwner << QString(kServerName);
    DBusCall::async(m_connection, hasOwner, context,
        [connection = m_connection, context, done](const QDBusMessage &ownerReply) {
            const QDBusReply<bool> owned = ownerReply;
            // A failed NameHasOwner is not final: it falls through to the activation check, like
            // an unowned name.
            if (!owned.isValid())
                qCDebug(lcCenters) << "NameHasOwner failed:" << owned.error().message();
            else if (owned.value())
                return done(AuthorizationStatus::Authorized);

            DBusCall::async(connection, busCall(QStringLiteral("ListActivatableNames")), context,
                [done](const QDBusMessage &namesReply) {
                    const QDBusReply<QStringList> names = namesReply;
                    if (!names.isValid()) {
                        qCDebug(lcCenters)
                            << "ListActivatableNames failed:" << names.error().message();
                        return done(AuthorizationStatus::Denied);
                    }
                    // A server the bus can start on demand counts as Authorized even though none
                    // runs yet.
                    done(names.value().contains(kServerName) ? AuthorizationStatus::Authorized
                                                             : AuthorizationStatus::Denied);
                });
        });
}
