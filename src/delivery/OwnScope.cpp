#include "delivery/OwnScope.h"

#include "base/DBusCall.h"
#include "base/DBusNames.h"
#include "delivery/SystemdWire.h"

#include <QByteArray>
#include <QDBusMessage>
#include <QDeadlineTimer>
#include <QFile>
#include <QList>
#include <QPointer>
#include <QTimer>
#include <optional>

namespace OwnScope {

namespace {
// The manager answers at once unless the machine is very busy; the window dies with the service
// if this ends first, so the bound is only for a manager that hangs.
constexpr int kAdoptTimeoutMs = 60000;
constexpr int kMovedPollMs = 20;

enum class Where { Moved, WithUs, Gone };

std::optional<QByteArray> cgroupOf(const QString &process)
{
    QFile cgroup(QStringLiteral("/proc/%1/cgroup").arg(process));
    if (!cgroup.open(QIODevice::ReadOnly))
        return std::nullopt;
    return cgroup.readAll();
}

// Whether `pid` still shares this program's control group (the service's).
Where whereIs(qint64 pid)
{
    const std::optional<QByteArray> theirs = cgroupOf(QString::number(pid));
    if (!theirs)
        return Where::Gone;
    return theirs == cgroupOf(QStringLiteral("self")) ? Where::WithUs : Where::Moved;
}

// The manager answers StartTransientUnit once the scope's start job is queued, and runs that job
// (which moves the process) only when it has nothing else to do: on a busy machine the end of
// the service's main process can come first and take the window with it. So the move itself is
// waited for: until the process no longer shares this program's control group.
void awaitMove(qint64 pid, const QString &scope, QObject *context,
    std::function<void(std::optional<QString> failure)> done)
{
    if (whereIs(pid) != Where::WithUs)
        return done(std::nullopt);
    auto *poll = new QTimer(context);
    poll->setInterval(kMovedPollMs);
    const QDeadlineTimer deadline(kAdoptTimeoutMs);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, pid, scope, deadline, done] {
        const Where now = whereIs(pid);
        if (now == Where::WithUs && !deadline.hasExpired())
            return;
        poll->deleteLater();
        if (now == Where::WithUs)
            return done(QStringLiteral("the manager did not move the process into ") + scope);
        done(std::nullopt);
    });
    poll->start();
}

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
    const QString scope = unitName(applicationId, pid);
    QDBusMessage call = QDBusMessage::createMethodCall(DBusNames::kSystemd, DBusNames::kSystemdPath,
        DBusNames::kSystemdManager, QStringLiteral("StartTransientUnit"));
    call << scope << QStringLiteral("fail")
         << QVariant::fromValue(properties) << QVariant::fromValue(QList<SystemdWire::AuxUnit>());
    DBusCall::async(
        bus, call, context,
        [done = std::move(done), pid, scope, context = QPointer<QObject>(context)](
            const QDBusMessage &reply) {
            if (reply.type() != QDBusMessage::ReplyMessage)
                return done(reply.errorName() + QStringLiteral(": ") + reply.errorMessage());
            if (!context)
                return done(std::nullopt);
            awaitMove(pid, scope, context, done);
        },
        kAdoptTimeoutMs);
}

} // namespace OwnScope
