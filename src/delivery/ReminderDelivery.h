#pragma once

#include "store/DeliveryRecord.h"
#include "store/Reminder.h"
#include "delivery/DeliveryJournal.h"
#include "delivery/NotificationPoster.h"
#include "time/TimeContext.h"

#include <QDBusConnection>
#include <QObject>
#include <functional>
#include <memory>
#include <optional>

class Clock;

/// Shows each reminder at most once, whichever process and centre shows it: under the journal's
/// lock it skips what the journal already holds, posts, and records what the server accepted.
/// Also catches up the reminders that came due while nothing could show them. Answers arrive on
/// the thread that owns it; nothing is reported to the user but the notifications themselves.
class ReminderDelivery : public QObject, public DeliveryRecord
{
    Q_OBJECT

public:
    /// Missed reminders older than this are left alone.
    static constexpr double kMaxMissedAgeSeconds = 7 * 24 * 3600;
    /// More missed reminders than this at once are shown as one summary.
    static constexpr int kMaxSingleMissed = 3;

    enum class Result {
        /// The server accepted the notification and the journal records it.
        Delivered,
        /// The journal already held the id: nothing was posted.
        AlreadyDelivered,
        /// The server did not accept it; the journal is unchanged.
        Failed,
    };

    /// One notification of a catch-up and the reminders it stands for.
    struct Batch
    {
        QStringList ids;
        NotificationPoster::Notice notice;
    };

    /// `journal` may be empty: then nothing is recorded or checked and nothing is caught up.
    ReminderDelivery(std::optional<DeliveryJournal> journal, QDBusConnection connection,
        std::shared_ptr<const Clock> clock, QObject *parent = nullptr);
    ~ReminderDelivery() override;

    /// The production delivery, one per process: the default journal, the session bus, the
    /// system clock.
    static std::shared_ptr<ReminderDelivery> session();

    /// Posts `notice` for the reminder `id` unless it was delivered before; `done` gets the
    /// server's id of the notification when it was posted.
    void deliverPosted(const QString &id, const NotificationPoster::Notice &notice,
        std::function<void(Result, std::optional<uint>)> done);

    /// What a catch-up did.
    struct CaughtUp
    {
        /// How many reminders were shown now.
        int shown = 0;
        /// The journal began with this catch-up: requests registered before it (by an earlier
        /// version, whose deliveries it never recorded) should be registered again.
        bool journalBegan = false;
    };

    /// Delivers, once, every reminder of `reminders` that `missed` selects.
    void catchUp(const ReminderList &reminders, std::function<void(CaughtUp)> done = {});

    // DeliveryRecord: the catch-up above, and pruning the journal.
    void catchUpMissed(
        const ReminderList &reminders, std::function<void(bool recordBegan)> done) override;
    void forgetAllBut(const QSet<QString> &kept) override;
    /// Waits up to `kForgetWaitMs` for the journal's lock; where another process keeps it
    /// longer, says so and tries again at each later `forgetAllBut` and `forgetShown`.
    void forgetShown(const QString &id) override;
    void recordShown(const QStringList &ids) override;
    /// Runs `done` once no `forgetShown` waits for the lock any more (at once where none does).
    void whenForgotten(std::function<void()> done);

    /// How long a snooze waits for a journal another process holds; longer than a delivery holds
    /// it while the server takes its notification.
    static constexpr int kForgetWaitMs = 30000;

    /// The reminders to catch up: trigger second begun, due after the journal began and at most
    /// `kMaxMissedAgeSeconds` ago, not in the journal. Soonest first.
    static ReminderList missed(const ReminderList &reminders,
        const DeliveryJournal::Contents &journal, double nowUnixSeconds);
    /// The notifications for `missed` reminders: each with the body "Missed — due <day> <time>",
    /// or one summary "<N> reminders were missed" for more than `kMaxSingleMissed`.
    static QList<Batch> batches(
        const ReminderList &missed, TimePoint now, const TimeContext &context);

    const std::optional<DeliveryJournal> &journal() const { return m_journal; }

Q_SIGNALS:
    /// The user clicked a summary of missed reminders: the window should open.
    void openWindowRequested();
    /// Every summary posted by this object has been closed or clicked.
    void summariesSettled();

public:
    /// How many summaries wait for a click or a close.
    int openSummaries() const { return m_openSummaries.size(); }

private Q_SLOTS:
    void onActionInvoked(uint id, const QString &key);
    void onNotificationClosed(uint id, uint reason);

private:
    void postBatches(QList<Batch> batches, std::shared_ptr<DeliveryJournal::Lock> lock,
        CaughtUp result, std::function<void(CaughtUp)> done);
    void settle(uint id);
    void listenForClicks();
    void forgetWaiting();

    std::optional<DeliveryJournal> m_journal;
    NotificationPoster m_poster;
    std::shared_ptr<const Clock> m_clock;
    QList<uint> m_openSummaries;
    bool m_listening = false;
    /// Ids whose record must go (snoozed); kept until a journal rewrite took them out.
    QSet<QString> m_toForget;
    bool m_forgetting = false;
    QList<std::function<void()>> m_forgottenWaiters;
};
