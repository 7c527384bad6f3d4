#include "base/DBusCall.h"

#include <QDBusPendingCallWatcher>
#include <QObject>

void DBusCall::async(const QDBusConnection &connection, const QDBusMessage &message,
    QObject *context, std::function<void(const QDBusMessage &reply)> answer, int timeoutMs)
{
    // The watcher belongs to `context`, so it goes with it when the answer never comes in time.
    auto *watcher = new QDBusPendingCallWatcher(connection.asyncCall(message, timeoutMs), context);
    QObject::connect(
        watcher, &QDBusPendingCallWatcher::finished, context, [watcher, answer = std::move(answer)] {
            watcher->deleteLater();
            if (answer)
                answer(watcher->reply());
        });
}
