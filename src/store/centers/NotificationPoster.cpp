/*
 * Builds the `Notify` and `GetCapabilities` calls of the freedesktop notification service and
 * sends them: blocking in `postAndWait`, or through a pending-call watcher in `post` and
 * `capabilities`. Each watcher is a child of `context` and its slot is connected with `context` as
 * receiver, so the answer is dropped if `context` is destroyed first, and the watcher deletes
 * itself once it has answered. `failureOf` turns any answer that is not a reply into a reason
 * string for both posting paths.
 */
#include "store/centers/NotificationPoster.h"

#include "store/centers/CentersLogging.h"

#include <QDBusArgument>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QObject>
#include <QStringList>
#include <QVariantMap>

namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");
// A server that is there answers at once; one being started on demand takes a moment.
constexpr int kCapabilitiesTimeoutMs = 10000;

// Prefers the error's readable message, then its error name; where both are empty, as for an
// answer that is neither reply nor error, a fixed reason stands in.
std::optional<QString> failureOf(const QDBusMessage &reply)
{
    if (reply.type() == QDBusMessage::ReplyMessage)
        return std::nullopt;
    QString reason = reply.errorMessage().isEmpty() ? reply.errorName() : reply.errorMessage();
    if (reason.isEmpty())
        reason = QStringLiteral("no answer from the notification server");
    return reason;
}

} // namespace

NotificationPoster::NotificationPoster(QDBusConnection connection)
    : m_connection(std::move(connection))
{
}

QDBusMessage NotificationPoster::notifyMessage(const QString &title, const QStringList &actions)
{
    QDBusMessage message = QDBusMessage::createMethodCall(kService, kPath, kInterface,
                                                          QStringLiteral("Notify"));
    // Hints travel as a string-to-variant map, each value keeping its own D-Bus type.
    QVariantMap hints;
    hints.insert(QStringLiteral("desktop-entry"), kDesktopEntry);
    hints.insert(QStringLiteral("sound-name"), QStringLiteral("message-new-instant"));
    // The notification protocol types urgency as a byte; servers reject other integer types.
    hints.insert(QStringLiteral("urgency"), QVariant::fromValue(uchar(1)));
    // The arguments must follow the order and types of the `Notify` signature; the server rejects
    // a call with any out of place.
    message << QStringLiteral("Tollo") // app_name
            << uint(0)                 // replaces_id
            << QString()               // app_icon
            << title                   // summary
            << QString()               // body
            << actions                 //
            << hints                   //
            << int(-1);                // expire_timeout: the server's default
    return message;
}

QDBusMessage NotificationPoster::capabilitiesMessage()
{
    return QDBusMessage::createMethodCall(kService, kPath, kInterface,
                                          QStringLiteral("GetCapabilities"));
}

void NotificationPoster::capabilities(QObject *context, std::function<void(QStringList)> done) const
{
    // Without a bus the empty list still arrives through `context`'s queue, so `done` never runs
    // inside this call.
    if (!m_connection.isConnected()) {
        QMetaObject::invokeMethod(context, [done] { done({}); }, Qt::QueuedConnection);
        return;
    }
    auto *watcher = new QDBusPendingCallWatcher(
        m_connection.asyncCall(capabilitiesMessage(), kCapabilitiesTimeoutMs), context);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, context,
                     [watcher, done = std::move(done)] {
                         watcher->deleteLater();
                         // The reply is read as a string list; an error answer or a timeout both
                         // take the `isError` branch.
                         const QDBusPendingReply<QStringList> reply = *watcher;
                         if (reply.isError()) {
                             qCDebug(lcCenters) << "GetCapabilities failed:"
                                                << reply.error().message();
                             return done({});
                         }
                         done(reply.value());
                     });
}

std::optional<QString> NotificationPoster::postAndWait(const QString &title, int timeoutMs) const
{
    // No call is made without a connected bus; the reason is returned directly.
    if (!m_connection.isConnected())
        return QStringLiteral("no session bus");
    // Posts with no actions; blocks the calling thread up to `timeoutMs` for the server's answer.
    const QDBusMessage reply = m_connection.call(notifyMessage(title), QDBus::Block, timeoutMs);
    return failureOf(reply);
}

void NotificationPoster::post(const QString &title, QObject *context,
                              std::function<void(std::optional<QString>)> done) const
{
    if (!m_connection.isConnected()) {
        qCDebug(lcCenters) << "cannot post a notification: no session bus";
        // `done` is optional; without one a missing bus is only logged.
        if (done)
            QMetaObject::invokeMethod(
                context, [done] { done(QStringLiteral("no session bus")); }, Qt::QueuedConnection);
        return;
    }
    // Uses the bus's default call timeout, unlike `capabilities`, which sets its own.
    auto *watcher = new QDBusPendingCallWatcher(m_connection.asyncCall(notifyMessage(title)), context);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, context,
                     [watcher, done = std::move(done)] {
                         watcher->deleteLater();
                         const auto failure = failureOf(watcher->reply());
                         if (failure)
                             qCDebug(lcCenters) << "Notify failed:" << *failure;
                         if (done)
                             done(failure);
                     });
}
