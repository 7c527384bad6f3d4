#include "base/DBusCall.h"

#include <QDBusArgument>
#include <QDBusError>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusSignature>
#include <QDBusUnixFileDescriptor>
#include <QDBusVariant>
#include <QObject>

void DBusCall::registerTypes()
{
    static const bool registered = [] {
        // Asking for a signature runs QtDBus's own registration of its types once, here.
        QDBusMetaType::typeToSignature(QMetaType::fromType<QDBusVariant>());
        qRegisterMetaType<QDBusMessage>();
        qRegisterMetaType<QDBusArgument>();
        qRegisterMetaType<QDBusVariant>();
        qRegisterMetaType<QDBusObjectPath>();
        qRegisterMetaType<QDBusSignature>();
        qRegisterMetaType<QDBusError>();
        qRegisterMetaType<QDBusUnixFileDescriptor>();
        qRegisterMetaType<QVariantMap>();
        qRegisterMetaType<QVariantList>();
        return true;
    }();
    Q_UNUSED(registered);
}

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
