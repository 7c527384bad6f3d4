/*
 * Builds the standard notification service's Notify and GetCapabilities calls and sends them on
 * the given bus. notifyMessage turns a Notice into the Notify arguments, with hints for urgency,
 * the desktop entry and the sound, plus the key and label pairs of the chosen actions.
 * capabilities queries asynchronously and reports an empty list on any failure. post sends
 * asynchronously and postAndWait blocks; both reduce the reply through outcomeOf to the server's
 * id or a failure reason. Without a connection, the asynchronous paths answer through the
 * context's event queue, while postAndWait returns at once.
 */
#include "delivery/NotificationPoster.h"

#include "base/DBusCall.h"
#include "base/DBusNames.h"
#include "delivery/CentersLogging.h"
#include "delivery/NotificationText.h"
#include "delivery/SnoozeText.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusReply>
#include <QObject>
#include <QStringList>
#include <QVariantMap>

namespace {

constexpr auto kService = DBusNames::kNotifications;
constexpr auto kPath = DBusNames::kNotificationsPath;
// The notification interface uses the same name as the service.
constexpr auto kInterface = DBusNames::kNotifications;
// A server that is there answers at once; one being started on demand takes a moment.
constexpr int kCapabilitiesTimeoutMs = 10000;

// A reply yields its first argument as the id, or 0 when it has no arguments. An error prefers its
// message, then its name, then a fixed text.
NotificationPoster::Outcome outcomeOf(const QDBusMessage &reply)
{
    if (reply.type() == QDBusMessage::ReplyMessage) {
        const QList<QVariant> arguments = reply.arguments();
        return { arguments.isEmpty() ? 0u : arguments.constFirst().toUInt(), {} };
    }
    QString reason = reply.errorMessage().isEmpty() ? reply.errorName() : reply.errorMessage();
    if (reason.isEmpty())
        reason = QStringLiteral("no answer from the notification server");
    return { std::nullopt, reason };
}

} // namespace

NotificationPoster::NotificationPoster(QDBusConnection connection)
    : m_connection(std::move(connection))
{ }

QDBusMessage NotificationPoster::notifyMessage(const Notice &notice)
{
    QDBusMessage message
        = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Notify"));
    QVariantMap hints;
    // Ties the notification to the application's desktop entry, named by its app id.
    hints.insert(QStringLiteral("desktop-entry"), QString(DBusNames::kAppId));
    hints.insert(QStringLiteral("sound-name"), QStringLiteral("message-new-instant"));
    // The notification protocol types urgency as a byte; servers reject other integer types.
    hints.insert(QStringLiteral("urgency"), QVariant::fromValue(uchar(notice.critical ? 2 : 1)));
    // The hint is left out entirely, rather than set to false, when the notification is not
    // resident.
    if (notice.resident)
        hints.insert(QStringLiteral("resident"), true);
    // An action is a key and its label; the default one is usually shown as the click itself.
    QStringList actions;
    //: The notification's default action, usually its click; some servers show it.
    if (notice.defaultAction)
        actions << kDefaultAction << QCoreApplication::translate("Notification", "Open Tollo");
    if (notice.snoozeAction)
        actions << kSnoozeAction << SnoozeText::action();
    // The arguments are sent in the order Notify defines. A replaces_id of 0 asks for a new
    // notification rather than an update.
    message << QStringLiteral("Tollo") // app_name
            << uint(0) // replaces_id
            << QString() // app_icon
            << NotificationText::summary(notice.summary) // summary
            << NotificationText::body(notice.body) // body
            << actions //
            << hints //
            << int(-1); // expire_timeout: the server's default
    return message;
}

QDBusMessage NotificationPoster::capabilitiesMessage()
{
    return QDBusMessage::createMethodCall(
        kService, kPath, kInterface, QStringLiteral("GetCapabilities"));
}

void NotificationPoster::capabilities(QObject *context, std::function<void(QStringList)> done) const
{
    // Queued, so done always runs after capabilities has returned, never inside it.
    if (!m_connection.isConnected()) {
        QMetaObject::invokeMethod(
            context, [done] { done({}); }, Qt::QueuedConnection);
        return;
    }
    DBusCall::async(
        m_connection, capabilitiesMessage(), context,
        [done = std::move(done)](const QDBusMessage &message) {
            const QDBusReply<QStringList> reply = message;
            // Any failure reports no capabilities, so callers then offer no actions and play the
            // sound themselves.
            if (!reply.isValid()) {
                qCDebug(lcCenters) << "GetCapabilities failed:" << reply.error().message();
                return done({});
            }
            done(reply.value());
        },
        kCapabilitiesTimeoutMs);
}

NotificationPoster::Outcome NotificationPoster::postAndWait(
    const Notice &notice, int timeoutMs) const
{
    if (!m_connection.isConnected())
        return { std::nullopt, QStringLiteral("no session bus") };
    // Blocks the calling thread for up to timeoutMs while the server answers.
    return outcomeOf(m_connection.call(notifyMessage(notice), QDBus::Block, timeoutMs));
}

void NotificationPoster::post(
    const Notice &notice, QObject *context, std::function<void(Outcome)> done) const
{
    if (!m_connection.isConnected()) {
        qCDebug(lcCenters) << "cannot post a notification: no session bus";
        // done may be empty; the post is then sent without anyone hearing its outcome.
        if (done)
            QMetaObject::invokeMethod(
                context,
                [done] {
                    done({ std::nullopt, QStringLiteral("no session bus") });
                },
                Qt::QueuedConnection);
        return;
    }
    DBusCall::async(m_connection, notifyMessage(notice), context,
        [done = std::move(done)](const QDBusMessage &reply) {
            const Outcome outcome = outcomeOf(reply);
            // A failure is logged here; an empty done therefore loses only the outcome, not the
            // record.
            if (!outcome.id)
                qCDebug(lcCenters) << "Notify failed:" << outcome.failure;
            if (done)
                done(outcome);
        });
}
