#pragma once

#include "store/NotificationCenter.h"

#include <functional>
#include <vector>

/// Stands in for a centre that is chosen later, once an answer from the session bus is in: the
/// calls made before the choice are kept, in order, and handed to the chosen centre then. So
/// the choice never holds up the first window. Confined to the main thread.
class DeferredNotificationCenter final : public NotificationCenter
{
    Q_OBJECT

public:
    using NotificationCenter::NotificationCenter;

    /// Chooses the centre (once; it must outlive this one) and hands it every waiting call.
    void setTarget(NotificationCenter *target);
    NotificationCenter *target() const { return m_target; }

    void requestAuthorization(std::function<void()> done) override;
    void authorizationStatus(std::function<void(AuthorizationStatus)> done) override;
    void pendingIdentifiers(std::function<void(QStringList)> done) override;
    void add(const NotificationRequest &request) override;
    void removePending(const QString &identifier) override;
    Keeping keeping() const override;
    void whenIdle(std::function<void()> done) override;

private:
    void call(std::function<void(NotificationCenter &)> operation);

    NotificationCenter *m_target = nullptr;
    std::vector<std::function<void(NotificationCenter &)>> m_waiting;
};
