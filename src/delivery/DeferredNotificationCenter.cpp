/*
 * Forwards each NotificationCenter call to a target centre, or queues it as a closure until
 * setTarget supplies one. setTarget accepts only the first non-null target, relays its
 * requestRefused signal and replays the queue in call order. keeping() alone answers at once
 * instead of queueing.
 */
#include "delivery/DeferredNotificationCenter.h"

#include <utility>

void DeferredNotificationCenter::setTarget(NotificationCenter *target)
{
    // A second target or a null one is ignored, so the queued calls are replayed at most once and
    // to one centre.
    if (m_target || !target)
        return;
    m_target = target;
    connect(m_target, &NotificationCenter::requestRefused, this,
        &NotificationCenter::requestRefused);
    // A handed-over call may make new ones; they go straight to the target now.
    auto waiting = std::exchange(m_waiting, {});
    // Iterating a swapped-out copy means a replayed call that re-enters this centre finds
    // m_waiting empty and appends nothing to the vector being walked.
    for (auto &operation : waiting)
        operation(*m_target);
}

void DeferredNotificationCenter::call(std::function<void(NotificationCenter &)> operation)
{
    if (m_target)
        operation(*m_target);
    else
        m_waiting.push_back(std::move(operation));
}

void DeferredNotificationCenter::requestAuthorization(std::function<void()> done)
{
    call([done = std::move(done)](
             NotificationCenter &c) mutable { c.requestAuthorization(std::move(done)); });
}

void DeferredNotificationCenter::authorizationStatus(std::function<void(AuthorizationStatus)> done)
{
    call([done = std::move(done)](
             NotificationCenter &c) mutable { c.authorizationStatus(std::move(done)); });
}

void DeferredNotificationCenter::pendingIdentifiers(std::function<void(QStringList)> done)
{
    call([done = std::move(done)](
             NotificationCenter &c) mutable { c.pendingIdentifiers(std::move(done)); });
}

void DeferredNotificationCenter::add(const NotificationRequest &request)
{
    // The request is captured by value, so the queued call does not depend on the caller's object.
    call([request](NotificationCenter &c) { c.add(request); });
}

void DeferredNotificationCenter::removePending(const QString &identifier)
{
    call([identifier](NotificationCenter &c) { c.removePending(identifier); });
}

NotificationCenter::Keeping DeferredNotificationCenter::keeping() const
{
    // Before a target exists this returns NotYetKnown rather than queueing, since the answer is
    // needed at once.
    return m_target ? m_target->keeping() : Keeping::NotYetKnown;
}

void DeferredNotificationCenter::whenIdle(std::function<void()> done)
{
    call([done = std::move(done)](NotificationCenter &c) mutable { c.whenIdle(std::move(done)); });
}
