#pragma once

#include "store/NotificationCenter.h"

#include <QDBusConnection>

#include <functional>

class QObject;

/// Finds out whether a notification server can take notifications on a bus: one owns
/// `org.freedesktop.Notifications`, or the bus can start one on demand.
class NotificationServerProbe
{
public:
    explicit NotificationServerProbe(QDBusConnection connection);

    /// Answers Authorized when a server owns or can be activated for the name, Denied otherwise
    /// (also when the bus does not answer). `done` runs on the thread of `context`.
    void status(QObject *context, std::function<void(AuthorizationStatus)> done) const;

private:
    QDBusConnection m_connection;
};
