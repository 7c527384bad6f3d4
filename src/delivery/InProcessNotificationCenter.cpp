#include "delivery/InProcessNotificationCenter.h"

#include "time/Clock.h"
#include "delivery/NotificationDelivery.h"
#include "delivery/NotificationServerProbe.h"
#include "delivery/ReminderDelivery.h"

#include <algorithm>
#include <cmath>

namespace {

// Wakes a little after the second begins, so that the clock has surely reached it.
constexpr qint64 kWakeSlackMs = 5;
constexpr qint64 kMaxWaitMs = 1000;

} // namespace

InProcessNotificationCenter::InProcessNotificationCenter(QDBusConnection connection,
    std::shared_ptr<const Clock> clock, std::shared_ptr<ReminderDelivery> delivery, QObject *parent)
    : NotificationCenter(parent)
    , m_connection(std::move(connection))
    , m_clock(std::move(clock))
    , m_delivery(std::move(delivery))
{
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &InProcessNotificationCenter::check);
}

InProcessNotificationCenter::~InProcessNotificationCenter() = default;

void InProcessNotificationCenter::requestAuthorization(std::function<void()> done)
{
    // Linux has no per-application prompt: the answer is immediate.
    QMetaObject::invokeMethod(this, std::move(done), Qt::QueuedConnection);
}

void InProcessNotificationCenter::authorizationStatus(std::function<void(AuthorizationStatus)> done)
{
    NotificationServerProbe(m_connection).status(this, std::move(done));
}

void InProcessNotificationCenter::pendingIdentifiers(std::function<void(QStringList)> done)
{
    QMetaObject::invokeMethod(
        this, [this, done = std::move(done)] { done(m_pending.keys()); }, Qt::QueuedConnection);
}

void InProcessNotificationCenter::add(const NotificationRequest &request)
{
    if (const auto old = m_pending.constFind(request.identifier); old != m_pending.cend())
        m_order.erase({ old->triggerUnixSecond, old->identifier });
    m_pending.insert(request.identifier, request);
    m_order.emplace(request.triggerUnixSecond, request.identifier);
    // Only a request due now needs the clock read at once; the rest wait for the armed timer.
    if (m_order.begin()->second == request.identifier)
        check();
}

void InProcessNotificationCenter::removePending(const QString &identifier)
{
    if (const auto old = m_pending.constFind(identifier); old != m_pending.cend()) {
        m_order.erase({ old->triggerUnixSecond, old->identifier });
        m_pending.erase(old);
    }
    arm();
}

void InProcessNotificationCenter::check()
{
    const double now = TimePoints::toUnixSeconds(m_clock->now());
    // In trigger order; equal seconds in identifier order.
    while (!m_order.empty() && double(m_order.begin()->first) <= now) {
        const NotificationRequest request = m_pending.take(m_order.begin()->second);
        m_order.erase(m_order.begin());
        // Each delivery lives until its notification has ended, as the delivery service would.
        auto *delivery = new NotificationDelivery(
            m_connection, m_player, request.identifier, request.title, this);
        delivery->setReminderDelivery(m_delivery.get());
        delivery->setOffersSnooze(!request.alert);
        delivery->setRingsUntilResponse(request.ringsUntilResponse);
        delivery->start(
            [](const std::optional<QString> &) {}, [delivery] { delivery->deleteLater(); });
    }
    arm();
}

void InProcessNotificationCenter::arm()
{
    if (m_order.empty()) {
        m_timer.stop();
        return;
    }
    const qint64 soonest = m_order.begin()->first;
    const double nowMs = TimePoints::toUnixSeconds(m_clock->now()) * 1000.0;
    const double untilMs = double(soonest) * 1000.0 - nowMs + double(kWakeSlackMs);
    // Never trust a long monotonic wait: re-read the wall clock at least once a second.
    const qint64 waitMs = std::clamp<qint64>(qint64(std::ceil(untilMs)), 0, kMaxWaitMs);
    m_timer.start(std::chrono::milliseconds(waitMs));
}
