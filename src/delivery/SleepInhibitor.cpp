/*
 * Asks logind on the system bus for a delay-mode sleep inhibitor without blocking, and passes the
 * returned file descriptor to `done`. Every failure path calls `done` once with a default, invalid
 * descriptor instead.
 */
#include "delivery/SleepInhibitor.h"

#include "base/DBusCall.h"
#include "delivery/CentersLogging.h"

#include <QDBusMessage>

namespace SleepInhibitor {

void take(const QDBusConnection &systemBus, QObject *context,
    std::function<void(QDBusUnixFileDescriptor lock)> done)
{
    // In this case `done` runs synchronously, before `take` returns; otherwise it runs later from
    // the reply.
    if (!systemBus.isConnected())
        return done({});
    QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.login1"),
        QStringLiteral("/org/freedesktop/login1"), QStringLiteral("org.freedesktop.login1.Manager"),
        QStringLiteral("Inhibit"));
    // Inhibit takes, in order, what to block, who blocks it, why, and the mode.
    call << QStringLiteral("sleep") << QStringLiteral("Tollo")
         << QStringLiteral("Showing a reminder") << QStringLiteral("delay");
    // logind answers at once; a short bound keeps a stuck system bus from delaying the reminder.
    constexpr int kTimeoutMs = 2000;
    DBusCall::async(
        systemBus, call, context,
        [done](const QDBusMessage &reply) {
            const QList<QVariant> arguments = reply.arguments();
            // An error reply, or a reply without the descriptor argument, leaves nothing held.
            if (reply.type() != QDBusMessage::ReplyMessage || arguments.isEmpty()) {
                qCDebug(lcCenters)
                    << "no sleep inhibitor:" << reply.errorName() << reply.errorMessage();
                return done({});
            }
            // The inhibitor stays in force while this descriptor stays open on the caller's side.
            done(arguments.constFirst().value<QDBusUnixFileDescriptor>());
        },
        kTimeoutMs);
}

} // namespace SleepInhibitor
