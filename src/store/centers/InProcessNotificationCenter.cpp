/*
 * Delivers notifications from this process: requests wait in `m_pending`, keyed by identifier, and
 * a single-shot timer calls `check`, which takes out every due request, starts a
 * `NotificationDelivery` for each in trigger order and calls `arm` for the next wake. `add` and
 * `removePending` change the map and then run `check` or `arm` at once, so the timer always aims
 * at the soonest request left. Authorization and pending identifiers are answered through this
 * object's event queue rather than inside the call.
 */
#include "store/centers/InProcessNotificationCenter.h"

#include "store/Clock.h"
#include "store/centers/NotificationDelivery.h"
#include "store/centers/NotificationServerProbe.h"

#include <QList>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Wakes a little after the second begins, so that the clock has surely reached it.
constexpr qint64 kWakeSlackMs = 5;
constexpr qint64 kMaxWaitMs = 1000;

} // namespace

InProcessNotificationCenter::InProcessNotificationCenter(QDBusConnection connection,
                                                         std::shared_ptr<const Clock> clock,
                                                         QObject *parent)
    : NotificationCenter(parent)
    , m_connection(std::move(connection))
    , m_clock(std::move(clock))
{
    // Single-shot because `arm` starts it afresh after every change and every check.
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &InProcessNotificationCenter::check);
}

InProcessNotificationCenter::~InProcessNotificationCenter() = default;

// Queued, so `done` runs after the caller has returned, never inside this call.
void InProcessNotificationCenter::requestAuthorization(std::function<void()> done)
{
    // Linux has no per-application prompt: the answer is immediate.
    QMetaObject::invokeMethod(this, std::move(done), Qt::QueuedConnection);
}

void InProcessNotificationCenter::authorizationStatus(
    std::function<void(AuthorizationStatus)> done)
{
    NotificationServerProbe(m_connection).status(this, std::move(done));
}

void InProcessNotificationCenter::pendingIdentifiers(std::function<void(QStringList)> done)
{
    // The keys are read when the queued call runs, so an `add` or `removePending` made after
    // asking but before then is already counted.
    QMetaObject::invokeMethod(
        this, [this, done = std::move(done)] { done(m_pending.keys()); }, Qt::QueuedConnection);
}

void InProcessNotificationCenter::add(const NotificationRequest &request)
{
    // A request whose identifier is already pending replaces the earlier one.
    m_pending.insert(request.identifier, request);
    // Checks at once, so a request already due is delivered now instead of after a timer round.
    check();
}

void InProcessNotificationCenter::removePending(const QString &identifier)
{
    m_pending.remove(identifier);
    // Re-aims the timer, so a removed request that was the soonest no longer sets the wake, and an
    // empty map stops it.
    arm();
}

void InProcessNotificationCenter::check()
{
    // Triggers are whole seconds and `now` is fractional: a request at second 100 is due once
    // `now` reaches 100.0.
    const double now = TimePoints::toUnixSeconds(m_clock->now());
    QList<NotificationRequest> due;
    for (auto it = m_pending.begin(); it != m_pending.end();) {
        if (double(it->triggerUnixSecond) <= now) {
            due.append(*it);
            it = m_pending.erase(it);
        } else {
            ++it;
        }
    }
    // Several requests can be overdue at once, for example after the machine slept; the earliest
    // trigger is posted first.
    std::sort(due.begin(), due.end(), [](const auto &a, const auto &b) {
        return a.triggerUnixSecond < b.triggerUnixSecond;
    });
    for (const NotificationRequest &request : std::as_const(due)) {
        // Each delivery lives until its notification has ended, as the delivery service would.
        auto *delivery = new NotificationDelivery(m_connection, m_player, request.identifier,
                                                  request.title, this);
        // The outcome is not reported anywhere; each delivery frees itself once it has finished.
        delivery->start([](const std::optional<QString> &) {},
                        [delivery] { delivery->deleteLater(); });
    }
    arm();
}

void InProcessNotificationCenter::arm()
{
    if (m_pending.isEmpty()) {
        m_timer.stop();
        return;
    }
    // `m_pending` is not empty here, so `soonest` always ends as a real trigger second.
    qint64 soonest = std::numeric_limits<qint64>::max();
    for (const NotificationRequest &request : std::as_const(m_pending))
        soonest = std::min(soonest, request.triggerUnixSecond);
    const double nowMs = TimePoints::toUnixSeconds(m_clock->now()) * 1000.0;
    // With the soonest at 100 s and now 99.2 s: 100000 − 99200 + 5 = 805 ms; a trigger already
    // past gives a negative value, which the clamp turns into 0.
    const double untilMs = double(soonest) * 1000.0 - nowMs + double(kWakeSlackMs);
    // Never trust a long monotonic wait: re-read the wall clock at least once a second.
    const qint64 waitMs = std::clamp<qint64>(qint64(std::ceil(untilMs)), 0, kMaxWaitMs);
    m_timer.start(std::chrono::milliseconds(waitMs));
}
