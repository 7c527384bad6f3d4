#pragma once

#include "store/NotificationCenter.h"

#include <QHash>
#include <QList>
#include <optional>

/// A notification centre that only records. Answers arrive through the event loop by default,
/// as from a real service, and describe the state at the moment of the question.
class InMemoryNotificationCenter final : public NotificationCenter
{
    Q_OBJECT

public:
    using NotificationCenter::NotificationCenter;

    void requestAuthorization(std::function<void()> done) override;
    void authorizationStatus(std::function<void(AuthorizationStatus)> done) override;
    void pendingIdentifiers(std::function<void(QStringList)> done) override;
    void add(const NotificationRequest &request) override;
    void removePending(const QString &identifier) override;

    /// Pending requests by identifier; a new request with a pending identifier replaced it.
    const QHash<QString, NotificationRequest> &pending() const { return m_pending; }
    /// Every request handed over by add(), in order, replaced ones included.
    const QList<NotificationRequest> &added() const { return m_added; }
    /// Every identifier passed to removePending(), in order.
    const QStringList &removed() const { return m_removed; }
    /// How often requestAuthorization() was called.
    int authorizationRequests() const { return m_authorizationRequests; }

    /// The status that authorizationStatus() answers (initially not determined).
    void setStatus(AuthorizationStatus status) { m_status = status; }
    /// The status that a permission request leaves behind, as the user's answer (none: unchanged).
    void setStatusAfterRequest(AuthorizationStatus status);
    /// Answer inside the calls instead of through the event loop.
    void setSynchronous(bool synchronous) { m_synchronous = synchronous; }

private:
    void answer(std::function<void()> reply);

    QHash<QString, NotificationRequest> m_pending;
    QList<NotificationRequest> m_added;
    QStringList m_removed;
    int m_authorizationRequests = 0;
    AuthorizationStatus m_status = AuthorizationStatus::NotDetermined;
    std::optional<AuthorizationStatus> m_statusAfterRequest;
    bool m_synchronous = false;
};
