#include "delivery/OwnScope.h"

#include "base/DBusCall.h"
#include "base/DBusNames.h"
#include "delivery/SystemdWire.h"

#include <QDBusMessage>
#include <QList>

namespace OwnScope {

namespace {
// The manager answers at once unless the machine is very busy; the window dies with the service
// if this ends first, so the bound is only for a manager that hangs.
constexpr int kAdoptTimeoutMs = 60000;
} // namespace

bool insideUnit()
{
    return !qEnvironmentVariableIsEmpty("INVOCATION_ID");
}

QString unitName(const QString &applicationId, qint64 pid)
{
    // systemd's naming for what a desktop starts: app-<application id>-<unique>.scope. The id
    // holds no '-', so nothing needs escaping.
    return QStringLiteral("app-%1-%2.scope").arg(applicationId).arg(pid);
}

void adopt(const QDBusConnection &bus, qint64 pid, const QString &applicationId, QObject *context,
    std::function<void(std::optional<QString> failure)> done)
{
    using SystemdWire::makeProperty;
    SystemdWire::registerTypes();
    const QList<SystemdWire::Property> properties {
        makeProperty(QStringLiteral("Description"), applicationId),
        makeProperty(QStringLiteral("PIDs"), QList<uint> { uint(pid) }),
        // Gone from the manager's list once the program has ended, however it ended.
        makeProperty(QStringLiteral("CollectMode"), QStringLiteral("inactive-or-failed")),
    };
    QDBusMessage call = QDBusMessage::createMethodCall(DBusNames::kSystemd, DBusNames::kSystemdPath,
        DBusNames::kSystemdManager, QStringLiteral("StartTransientUnit"));
    call << unitName(applicationId, pid) << QStringLiteral("fail")
         << QVariant::fromValue(properties) << QVariant::fromValue(QList<SystemdWire::AuxUnit>());
    DBusCall::async(
        bus, call, context,
        [done = std::move(done)](const QDBusMessage &reply) {
            if (reply.type() == QDBusMessage::ReplyMessage)
                return done(std::nullopt);
            done(reply.errorName() + QStringLiteral(": ") + reply.errorMessage());
        },
        kAdoptTimeoutMs);
}

} // namespace OwnScope
