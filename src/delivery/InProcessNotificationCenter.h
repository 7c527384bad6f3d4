#pragma once

#include "store/NotificationCenter.h"

#include <QDBusConnection>
#include <QHash>
#include <QTimer>
#include <memory>
#include <set>
#include <utility>

class Clock;
class SoundPlayer;
class ReminderDelivery;

/// Keeps the requests in the running application and posts each one when the wall clock
/// reaches its second. For sessions without a systemd user manager; requests end with the
/// process. With a `ReminderDelivery`, a request whose reminder the delivery journal already
/// holds (shown by an earlier run of the application) is not shown again.
class InProcessNotificationCenter : public NotificationCenter
{
    Q_OBJECT

public:
    InProcessNotificationCenter(QDBusConnection connection, std::shared_ptr<const Clock> clock,
        std::shared_ptr<ReminderDelivery> delivery = nullptr, QObject *parent = nullptr);
    ~InProcessNotificationCenter() override;

    void requestAuthorization(std::function<void()> done) override;
    void authorizationStatus(std::function<void(AuthorizationStatus)> done) override;
    void pendingIdentifiers(std::function<void(QStringList)> done) override;
    void add(const NotificationRequest &request) override;
    void removePending(const QString &identifier) override;

    /// The player for servers that play no sound themselves; none by default. Must outlive the
    /// centre.
    void setSoundPlayer(SoundPlayer *player) { m_player = player; }

    /// Posts every request whose second has come, then waits for the next one (at most a
    /// second, so a jump of the wall clock or a suspend is noticed within a second).
    void check();

private:
    void arm();

    QDBusConnection m_connection;
    SoundPlayer *m_player = nullptr;
    std::shared_ptr<const Clock> m_clock;
    std::shared_ptr<ReminderDelivery> m_delivery;
    QHash<QString, NotificationRequest> m_pending;
    /// The pending requests by trigger second, so the soonest is found without a scan.
    std::set<std::pair<qint64, QString>> m_order;
    QTimer m_timer;
};
