#pragma once

#include "store/NotificationCenter.h"

// A centre that answers at once and keeps nothing, so benchmarks measure the store and the
// views alone.
class NullNotificationCenter final : public NotificationCenter
{
public:
    void requestAuthorization(std::function<void()> done) override { done(); }
    void authorizationStatus(std::function<void(AuthorizationStatus)> done) override
    {
        done(AuthorizationStatus::Authorized);
    }
    void pendingIdentifiers(std::function<void(QStringList)> done) override { done({}); }
    void add(const NotificationRequest &) override { }
    void removePending(const QString &) override { }
};
