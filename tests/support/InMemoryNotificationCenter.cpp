/*
 * Records each add and removal and keeps pending requests in a hash by identifier, so a repeated
 * identifier replaces the earlier request; every query reply passes through answer().
 */
#include "support/InMemoryNotificationCenter.h"

#include <QMetaObject>

void InMemoryNotificationCenter::requestAuthorization(std::function<void()> done)
{
    ++m_authorizationRequests;
    if (m_statusAfterRequest)
        m_status = *m_statusAfterRequest;
    // The status changes before the reply is sent.
    answer(std::move(done));
}

void InMemoryNotificationCenter::authorizationStatus(std::function<void(AuthorizationStatus)> done)
{
    answer([done = std::move(done), status = m_status] { done(status); });
}

void InMemoryNotificationCenter::pendingIdentifiers(std::function<void(QStringList)> done)
{
    // keys() is taken when asked, so a queued reply leaves out requests added after the question.
    answer([done = std::move(done), identifiers = m_pending.keys()] { done(identifiers); });
}

void InMemoryNotificationCenter::add(const NotificationRequest &request)
{
    m_added.append(request);
    m_pending.insert(request.identifier, request);
}

void InMemoryNotificationCenter::removePending(const QString &identifier)
{
    m_removed.append(identifier);
    m_pending.remove(identifier);
}

void InMemoryNotificationCenter::setStatusAfterRequest(AuthorizationStatus status)
{
    m_statusAfterRequest = status;
}

void InMemoryNotificationCenter::answer(std::function<void()> reply)
{
    // A queued call on this object runs on a later event-loop pass and is dropped if the centre is
    // destroyed first.
    if (m_synchronous)
        reply();
    else
        QMetaObject::invokeMethod(this, std::move(reply), Qt::QueuedConnection);
}
