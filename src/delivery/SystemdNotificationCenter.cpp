#include "delivery/SystemdNotificationCenter.h"

#include "base/DBusCall.h"
#include "base/DBusNames.h"
#include "delivery/CentersLogging.h"
#include "delivery/NotificationServerProbe.h"
#include "delivery/SystemdWire.h"
#include "delivery/TimerUnit.h"
#include "delivery/WakeComputer.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusServiceWatcher>
#include <QDBusVariant>
#include <QDateTime>
#include <QTimer>
#include <utility>

namespace {

using namespace SystemdWire;

using DBusNames::kSystemd;
constexpr auto kManagerPath = DBusNames::kSystemdPath;
constexpr auto kManager = DBusNames::kSystemdManager;
constexpr auto kUnitExists = DBusNames::kSystemdUnitExists;
constexpr auto kJob = DBusNames::kSystemdJob;

// A job that never reports back must not hold up the requests behind it for long.
constexpr int kJobTimeoutMs = 5000;

QDBusMessage managerCall(const QString &method)
{
    return QDBusMessage::createMethodCall(kSystemd, kManagerPath, kManager, method);
}

} // namespace

SystemdNotificationCenter::SystemdNotificationCenter(
    QDBusConnection connection, QString executablePath, QObject *parent)
    : NotificationCenter(parent)
    , m_connection(std::move(connection))
    , m_executablePath(std::move(executablePath))
{
    registerTypes();
    // The manager announces finished jobs only to subscribers; a stop must be complete before a
    // unit of the same name can be created again.
    m_connection.connect(kSystemd, kManagerPath, kManager, QStringLiteral("JobRemoved"), this,
        SLOT(onJobRemoved(QDBusMessage)));
    subscribe();
    // A manager started afresh (not re-executed) knows nothing of earlier subscribers.
    auto *watcher = new QDBusServiceWatcher(
        kSystemd, m_connection, QDBusServiceWatcher::WatchForRegistration, this);
    connect(watcher, &QDBusServiceWatcher::serviceRegistered, this,
        &SystemdNotificationCenter::subscribe);
}

void SystemdNotificationCenter::subscribe()
{
    call(managerCall(QStringLiteral("Subscribe")), [](const QDBusMessage &reply) {
        if (reply.type() != QDBusMessage::ReplyMessage)
            qCDebug(lcCenters) << "Subscribe failed:" << reply.errorMessage();
    });
}

SystemdNotificationCenter::~SystemdNotificationCenter() = default;

bool SystemdNotificationCenter::isAvailable(const QDBusConnection &connection, int timeoutMs)
{
    if (!connection.isConnected())
        return false;
    const QDBusMessage ping = QDBusMessage::createMethodCall(kSystemd, kManagerPath,
        DBusNames::kPeer, QStringLiteral("Ping"));
    const QDBusMessage reply = connection.call(ping, QDBus::Block, timeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage) {
        qCDebug(lcCenters) << "no systemd user manager:" << reply.errorMessage();
        return false;
    }
    return true;
}

void SystemdNotificationCenter::requestAuthorization(std::function<void()> done)
{
    // Linux has no per-application prompt: the answer is immediate.
    QMetaObject::invokeMethod(this, std::move(done), Qt::QueuedConnection);
}

void SystemdNotificationCenter::authorizationStatus(std::function<void(AuthorizationStatus)> done)
{
    NotificationServerProbe(m_connection).status(this, std::move(done));
}

void SystemdNotificationCenter::pendingIdentifiers(std::function<void(QStringList)> done)
{
    whenIdle([this, done = std::move(done)] {
        QDBusMessage list = managerCall(QStringLiteral("ListUnitsByPatterns"));
        list << QStringList() << QStringList { QStringLiteral("tollo-*.timer") };
        call(list, [done](const QDBusMessage &reply) {
            QStringList identifiers;
            if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
                qCDebug(lcCenters) << "ListUnitsByPatterns failed:" << reply.errorMessage();
                return done(identifiers);
            }
            // a(ssssssouso): name, description, load, active and sub state, following, path,
            // job id, job type, job path.
            const auto units = reply.arguments().constFirst().value<QDBusArgument>();
            units.beginArray();
            while (!units.atEnd()) {
                QString name, description, load, active, sub, following, jobType;
                QDBusObjectPath path, jobPath;
                uint jobId = 0;
                units.beginStructure();
                units >> name >> description >> load >> active >> sub >> following >> path >> jobId
                    >> jobType >> jobPath;
                units.endStructure();
                if (active != QLatin1String("active") || sub != QLatin1String("waiting"))
                    continue;
                if (const auto identifier = TimerUnit::identifierOfTimer(name))
                    identifiers.append(*identifier);
            }
            units.endArray();
            done(identifiers);
        });
    });
}

void SystemdNotificationCenter::add(const NotificationRequest &request)
{
    if (!TimerUnit::timerName(request.identifier)) {
        qCDebug(lcCenters) << "refused a request with an invalid identifier" << request.identifier;
        return;
    }
    if (!TimerUnit::onCalendarUtc(request.triggerUnixSecond)) {
        qCDebug(lcCenters) << "refused a request outside systemd's calendar"
                           << request.triggerUnixSecond;
        return;
    }
    // Held in this process until its timer waits in the manager: a start that is retried, or
    // that lands after its second has begun (such a timer never elapses), still shows it then.
    if (m_fallback)
        m_fallback->add(request);
    enqueue(request.identifier, [this, request](std::function<void()> next) {
        // Replacing: the old timer goes first, so exactly one of the two can fire.
        stopTimer(request.identifier, [this, request, next = std::move(next)]() mutable {
            startUnits(request, 1, std::move(next));
        });
    });
}

void SystemdNotificationCenter::removePending(const QString &identifier)
{
    if (!TimerUnit::timerName(identifier)) {
        qCDebug(lcCenters) << "ignored a withdrawal with an invalid identifier" << identifier;
        return;
    }
    enqueue(identifier,
        [this, identifier](std::function<void()> next) { stopTimer(identifier, std::move(next)); });
    if (m_fallback)
        m_fallback->removePending(identifier);
}

void SystemdNotificationCenter::whenIdle(std::function<void()> done)
{
    m_idleWaiters.append(std::move(done));
    QMetaObject::invokeMethod(this, &SystemdNotificationCenter::notifyIfIdle, Qt::QueuedConnection);
}

void SystemdNotificationCenter::onJobRemoved(const QDBusMessage &signal)
{
    // (u id, o job, s unit, s result)
    const QList<QVariant> arguments = signal.arguments();
    if (arguments.size() != 4)
        return;
    const auto waiter = m_jobWaiters.take(arguments.at(1).value<QDBusObjectPath>().path());
    if (!waiter)
        return;
    if (const QString result = arguments.at(3).toString(); result != QLatin1String("done"))
        qCDebug(lcCenters) << "job for" << arguments.at(2).toString() << "ended with" << result;
    waiter();
}

void SystemdNotificationCenter::enqueue(const QString &identifier, Step step)
{
    QList<Step> &queue = m_queues[identifier];
    queue.append(std::move(step));
    if (queue.size() == 1)
        return runFront(identifier);
    // The running addition is superseded: a retry it waits for gives way at once.
    if (QTimer *wait = m_retryWaits.value(identifier))
        wait->start(0);
}

bool SystemdNotificationCenter::superseded(const QString &identifier) const
{
    // The running operation is the first; anything behind it for the same identifier replaces
    // or withdraws its request.
    return m_queues.value(identifier).size() > 1;
}

void SystemdNotificationCenter::runFront(const QString &identifier)
{
    const Step step = m_queues.value(identifier).constFirst();
    step([this, identifier] {
        auto it = m_queues.find(identifier);
        if (it == m_queues.end())
            return;
        it->removeFirst();
        if (!it->isEmpty())
            return runFront(identifier);
        m_queues.erase(it);
        notifyIfIdle();
    });
}

void SystemdNotificationCenter::call(
    const QDBusMessage &message, std::function<void(const QDBusMessage &)> answer)
{
    DBusCall::async(m_connection, message, this, std::move(answer));
}

void SystemdNotificationCenter::afterJob(const QDBusMessage &reply, std::function<void()> next)
{
    const QDBusObjectPath job
        = reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty()
        ? reply.arguments().constFirst().value<QDBusObjectPath>()
        : QDBusObjectPath();
    if (job.path().isEmpty())
        return next();
    m_jobWaiters.insert(job.path(), next);
    QTimer::singleShot(kJobTimeoutMs, this, [this, path = job.path()] {
        if (const auto waiter = m_jobWaiters.take(path)) {
            qCDebug(lcCenters) << "no end reported for job" << path;
            waiter();
        }
    });
    // A job that ends at once may have its JobRemoved handled before this reply: the job object
    // is gone then. Asked only now, after the waiter is in place, so no end can slip between.
    QDBusMessage probe = QDBusMessage::createMethodCall(
        kSystemd, job.path(), DBusNames::kProperties, QStringLiteral("Get"));
    probe << QString(kJob) << QStringLiteral("State");
    call(probe, [this, path = job.path()](const QDBusMessage &state) {
        if (state.type() == QDBusMessage::ReplyMessage)
            return;
        if (const auto waiter = m_jobWaiters.take(path))
            waiter();
    });
}

void SystemdNotificationCenter::stopTimer(const QString &identifier, std::function<void()> next)
{
    QDBusMessage stop = managerCall(QStringLiteral("StopUnit"));
    stop << *TimerUnit::timerName(identifier) << QStringLiteral("replace");
    call(stop, [this, next = std::move(next)](const QDBusMessage &reply) mutable {
        // NoSuchUnit is the usual answer: nothing was pending.
        afterJob(reply, std::move(next));
    });
}

bool SystemdNotificationCenter::mayWakeComputer()
{
    if (!WakeComputer::enabled())
        return false;
    // Asked once: the manager's capabilities do not change while it runs.
    if (!m_mayWake)
        m_mayWake = !WakeComputer::unavailableReason(m_connection).has_value();
    return *m_mayWake;
}

void SystemdNotificationCenter::startUnits(
    const NotificationRequest &request, int attempt, std::function<void()> next)
{
    const QString timer = *TimerUnit::timerName(request.identifier);
    const QString service = *TimerUnit::serviceName(request.identifier);
    const QString description = QStringLiteral("Tollo reminder %1").arg(request.identifier);

    QList<Property> timerProperties {
        makeProperty(QStringLiteral("Description"), description),
        makeProperty(QStringLiteral("TimersCalendar"),
            QList<CalendarEntry> { { QStringLiteral("OnCalendar"),
                *TimerUnit::onCalendarUtc(request.triggerUnixSecond) } }),
        // The default accuracy is a whole minute.
        makeProperty(QStringLiteral("AccuracyUSec"), quint64(1000)),
        makeProperty(QStringLiteral("RemainAfterElapse"), false),
    };
    if (mayWakeComputer())
        timerProperties.append(makeProperty(QStringLiteral("WakeSystem"), true));
    const QStringList argv
        = TimerUnit::deliveryArgv(m_executablePath, request.identifier, request.title);
    const QList<AuxUnit> aux {
        { service,
            { makeProperty(QStringLiteral("Description"), description),
                makeProperty(QStringLiteral("ExecStart"),
                    QList<ExecCommand> { { m_executablePath, argv, false } }) } },
    };

    QDBusMessage start = managerCall(QStringLiteral("StartTransientUnit"));
    start << timer << QStringLiteral("fail") << QVariant::fromValue(timerProperties)
          << QVariant::fromValue(aux);
    call(
        start, [this, request, attempt, next = std::move(next)](const QDBusMessage &reply) mutable {
            if (reply.type() == QDBusMessage::ReplyMessage) {
                return afterJob(reply, [this, request, next = std::move(next)] {
                    registered(request);
                    next();
                });
            }
            qCDebug(lcCenters) << "StartTransientUnit attempt" << attempt << "failed for"
                               << request.identifier << ':' << reply.errorName()
                               << reply.errorMessage();
            // A later addition or withdrawal of this identifier takes over.
            if (superseded(request.identifier))
                return next();
            if (attempt >= kStartAttempts) {
                refused(request);
                return next();
            }
            // A unit of this name may still be loaded: the old one unloading after its stop, or
            // a delivery service that failed earlier and stays until its failure is reset. A
            // busy or restarting manager may take a moment as well. The fallback holds the
            // request meanwhile, so waiting here delays no delivery.
            const int delayMs = kFirstRetryMs << (attempt - 1);
            std::function<void()> retry = [this, request, attempt, delayMs, next]() {
                if (superseded(request.identifier))
                    return next();
                auto *wait = new QTimer(this);
                wait->setSingleShot(true);
                m_retryWaits.insert(request.identifier, wait);
                connect(wait, &QTimer::timeout, this, [this, wait, request, attempt, next] {
                    m_retryWaits.remove(request.identifier);
                    wait->deleteLater();
                    if (superseded(request.identifier))
                        return next();
                    startUnits(request, attempt + 1, next);
                });
                wait->start(delayMs);
            };
            if (reply.errorName() == kUnitExists)
                return resetFailed(request.identifier, std::move(retry));
            retry();
        });
}

void SystemdNotificationCenter::registered(const NotificationRequest &request)
{
    if (!m_fallback || superseded(request.identifier))
        return;
    // The timer counts from its start, and a second that had begun by then never elapses: the
    // fallback keeps (and has shown, or shows now) such a request. The manager reads the same
    // wall clock.
    if (QDateTime::currentMSecsSinceEpoch() < request.triggerUnixSecond * 1000)
        m_fallback->removePending(request.identifier);
    else
        qCDebug(lcCenters) << "the timer for" << request.identifier
                           << "came after its second; shown by this process";
}

void SystemdNotificationCenter::refused(const NotificationRequest &request)
{
    // The fallback has held it since it was added.
    qCWarning(lcCenters) << "the systemd user manager refused the request for" << request.identifier
                         << (m_fallback ? "; it is kept while Tollo runs" : "");
    Q_EMIT requestRefused(request.identifier);
}

void SystemdNotificationCenter::resetFailed(const QString &identifier, std::function<void()> next)
{
    const QStringList names { *TimerUnit::timerName(identifier),
        *TimerUnit::serviceName(identifier) };
    auto remaining = std::make_shared<int>(int(names.size()));
    auto shared = std::make_shared<std::function<void()>>(std::move(next));
    for (const QString &name : names) {
        QDBusMessage reset = managerCall(QStringLiteral("ResetFailedUnit"));
        reset << name;
        call(reset, [remaining, shared](const QDBusMessage &) {
            if (--*remaining == 0)
                (*shared)();
        });
    }
}

void SystemdNotificationCenter::notifyIfIdle()
{
    if (!m_queues.isEmpty() || m_idleWaiters.isEmpty())
        return;
    const auto waiters = std::exchange(m_idleWaiters, {});
    for (const auto &waiter : waiters)
        waiter();
}
