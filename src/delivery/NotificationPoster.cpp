#include "delivery/NotificationPoster.h"

#include "store/ShownText.h"
#include "delivery/CentersLogging.h"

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
    hints.insert(QStringLiteral("desktop-entry"), kDesktopEntry);
    hints.insert(QStringLiteral("sound-name"), QStringLiteral("message-new-instant"));
    // The notification protocol types urgency as a byte; servers reject other integer types.
    hints.insert(QStringLiteral("urgency"), QVariant::fromValue(uchar(1)));
    // An action is a key and its label; the default one is usually shown as the click itself.
    QStringList actions;
    if (notice.defaultAction)
        actions << kDefaultAction << QStringLiteral("Open Tollo");
    if (notice.snoozeAction)
        actions << kSnoozeAction << QStringLiteral("Snooze 10 min");
    message << QStringLiteral("Tollo") // app_name
            << uint(0) // replaces_id
            << QString() // app_icon
            << ShownText::of(notice.summary) // summary
            << ShownText::of(notice.body) // body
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
    if (!m_connection.isConnected()) {
        QMetaObject::invokeMethod(
            context, [done] { done({}); }, Qt::QueuedConnection);
        return;
    }
    auto *watcher = new QDBusPendingCallWatcher(
        m_connection.asyncCall(capabilitiesMessage(), kCapabilitiesTimeoutMs), context);
    QObject::connect(
        watcher, &QDBusPendingCallWatcher::finished, context, [watcher, done = std::move(done)] {
            watcher->deleteLater();
            const QDBusPendingReply<QStringList> reply = *watcher;
            if (reply.isError()) {
                qCDebug(lcCenters) << "GetCapabilities failed:" << reply.error().message();
                return done({});
            }
            done(reply.value());
        });
}

NotificationPoster::Outcome NotificationPoster::postAndWait(
    const Notice &notice, int timeoutMs) const
{
    if (!m_connection.isConnected())
        return { std::nullopt, QStringLiteral("no session bus") };
    return outcomeOf(m_connection.call(notifyMessage(notice), QDBus::Block, timeoutMs));
}

void NotificationPoster::post(
    const Notice &notice, QObject *context, std::function<void(Outcome)> done) const
{
    if (!m_connection.isConnected()) {
        qCDebug(lcCenters) << "cannot post a notification: no session bus";
        if (done)
            QMetaObject::invokeMethod(
                context,
                [done] {
                    done({ std::nullopt, QStringLiteral("no session bus") });
                },
                Qt::QueuedConnection);
        return;
    }
    auto *watcher
        = new QDBusPendingCallWatcher(m_connection.asyncCall(notifyMessage(notice)), context);
    QObject::connect(
        watcher, &QDBusPendingCallWatcher::finished, context, [watcher, done = std::move(done)] {
            watcher->deleteLater();
            const Outcome outcome = outcomeOf(watcher->reply());
            if (!outcome.id)
                qCDebug(lcCenters) << "Notify failed:" << outcome.failure;
            if (done)
                done(outcome);
        });
}
