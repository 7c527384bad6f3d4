#pragma once

#include "delivery/NotificationPoster.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusUnixFileDescriptor>
#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <chrono>
#include <functional>
#include <optional>
#include <utility>

class ReminderDelivery;
class SoundPlayer;

/// One reminder's notification, from posting to its end. Asks the server what it can do,
/// posts with the snooze button ("Snooze 10 min", or the length chosen) and a default action
/// where the server shows actions, plays the sound itself where the server plays none, then
/// waits (bounded) until the notification is acted on or closed and hands the action to the
/// running application over D-Bus (`org.freedesktop.Application` on `app.tollo.Tollo`, started
/// for it where it is not running).
class NotificationDelivery : public QObject
{
    Q_OBJECT

public:
    static inline const QString kSnoozeAction = NotificationPoster::kSnoozeAction;
    static inline const QString kDefaultAction = NotificationPoster::kDefaultAction;
    /// The application's action that acknowledges a reminder (not offered on the notification:
    /// called once the user closed it or opened Tollo from it).
    static inline const QString kAcknowledgeAction = QStringLiteral("acknowledge");
    static inline const QString kSoundEvent = QStringLiteral("message-new-instant");
    /// How long a notification waits for the user at most.
    static constexpr std::chrono::hours kWaitLimit { 12 };

    /// `identifier` is the reminder's id text; without one nothing is offered to act on.
    /// `player` must outlive the delivery.
    NotificationDelivery(QDBusConnection connection, SoundPlayer *player, QString identifier,
        QString title, QObject *parent = nullptr);
    ~NotificationDelivery() override;

    /// The action keys and labels offered to a server with `capabilities`.
    static QStringList actionsFor(const QStringList &capabilities, const QString &identifier);
    /// The call that hands `action` (a key of `actionsFor`) on to the application, carrying the
    /// server's activation token where it sent one. Nothing for a key Tollo never offered.
    static std::optional<QDBusMessage> applicationCall(
        const QString &action, const QString &identifier, const QString &activationToken);

    /// Starts; `posted` runs once the server has accepted (nothing) or refused (the reason) the
    /// notification, `finished` once everything has ended (after `posted`).
    void start(std::function<void(std::optional<QString>)> posted, std::function<void()> finished);
    /// Posts through `delivery` (which must outlive this one), so the journal records the
    /// notification and skips one shown before; without it, posts directly.
    void setReminderDelivery(ReminderDelivery *delivery) { m_reminderDelivery = delivery; }
    /// Where set, a snooze goes to `snooze` first, which applies it where no Tollo runs to take
    /// it and answers whether it did; otherwise (or when it did not) the snooze goes to Tollo.
    using SnoozeHere = std::function<void(const QString &identifier, std::function<void(bool)>)>;
    void setSnoozeHere(SnoozeHere snooze) { m_snoozeHere = std::move(snooze); }
    /// Where set, an acknowledgement goes to `acknowledge` first, which records it where no
    /// Tollo runs and answers whether it did; otherwise (or when it did not) it goes to Tollo.
    void setAcknowledgeHere(SnoozeHere acknowledge) { m_acknowledgeHere = std::move(acknowledge); }
    /// Whether the notification offers a snooze (not for an alert ahead: its reminder comes
    /// anyway). Offered by default.
    void setOffersSnooze(bool offers) { m_offersSnooze = offers; }
    /// The window program started directly where the bus cannot start Tollo for "Open Tollo"
    /// (a run from the build tree, an install without the D-Bus service file).
    void setWindowProgram(QString program) { m_windowProgram = std::move(program); }
    /// Shortens the wait for the user (tests).
    void setWaitLimit(std::chrono::milliseconds limit) { m_waitLimit = limit; }

    /// How often the sound comes again, and for how long, while a notification that rings until
    /// the user responds waits.
    static constexpr std::chrono::seconds kRingInterval { 30 };
    static constexpr std::chrono::minutes kRingLimit { 10 };
    /// Keep ringing until the user responds: critical urgency, resident where the server keeps
    /// notifications (`persistence`), and the sound again every `kRingInterval` for up to
    /// `kRingLimit`, until the user acts on the notification or closes it.
    void setRingsUntilResponse(bool rings) { m_rings = rings; }
    /// Other ring timing (tests).
    void setRingTiming(std::chrono::milliseconds interval, std::chrono::milliseconds limit)
    {
        m_ringInterval = interval;
        m_ringLimit = limit;
    }
    /// Asked before each ring: false once the reminder no longer waits for this user (removed,
    /// moved, or acknowledged on another device); the ringing then stops and the notification
    /// is withdrawn.
    void setStillWaiting(std::function<bool()> stillWaiting)
    {
        m_stillWaiting = std::move(stillWaiting);
    }
    /// The system bus whose logind holds off sleep from the start of the delivery until the
    /// notification is posted and its sound started; the system bus unless set.
    void setSystemBus(QDBusConnection systemBus) { m_systemBus = std::move(systemBus); }
    /// Whether the sound is to come again (tests).
    bool ringing() const { return m_ringTimer.isActive(); }

private Q_SLOTS:
    void onActionInvoked(uint id, const QString &action);
    void onNotificationClosed(uint id, uint reason);
    void onActivationToken(uint id, const QString &token);

private:
    void post(const QStringList &capabilities);
    void onPosted(
        std::optional<uint> id, const QString &failure, bool serverPlaysSound, bool waits);
    void endWait();
    void ring();
    void stopRinging();
    /// Whether a signal for notification `id` arrived before the server's answer said which
    /// notification is ours: it is kept (a few at most) and heard once the answer came.
    bool heldBack(uint id, std::function<void()> handle);
    void forward(const QDBusMessage &call, const QString &action);
    /// Records that the user acted on the notification, then runs `then`.
    void acknowledge(std::function<void()> then);
    void startWindowProgram();
    void finishIfDone();

    QDBusConnection m_connection;
    SoundPlayer *m_player;
    ReminderDelivery *m_reminderDelivery = nullptr;
    QString m_identifier;
    QString m_title;
    SnoozeHere m_snoozeHere;
    SnoozeHere m_acknowledgeHere;
    bool m_offersSnooze = true;
    QString m_windowProgram;
    std::function<void(std::optional<QString>)> m_posted;
    std::function<void()> m_finished;
    std::chrono::milliseconds m_waitLimit = kWaitLimit;
    QTimer m_waitTimer;
    uint m_notificationId = 0;
    QString m_activationToken;
    bool m_posting = false;
    QList<std::pair<uint, std::function<void()>>> m_early;
    bool m_subscribed = false;
    bool m_waiting = false;
    bool m_soundPlaying = false;
    bool m_forwarding = false;
    bool m_done = false;
    bool m_rings = false;
    std::chrono::milliseconds m_ringInterval = kRingInterval;
    std::chrono::milliseconds m_ringLimit = kRingLimit;
    std::function<bool()> m_stillWaiting;
    QTimer m_ringTimer;
    QElapsedTimer m_ringing;
    bool m_waitsForAction = false;
    QDBusConnection m_systemBus = QDBusConnection::systemBus();
    /// Held from the start until the notification is posted and its sound started.
    QDBusUnixFileDescriptor m_sleepLock;
};
