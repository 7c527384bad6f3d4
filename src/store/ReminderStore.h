#pragma once

#include "time/Clock.h"
#include "store/Reminder.h"

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>

class DeliveryRecord;
class NotificationCenter;

/// The one observable store: the reminders, the permission flag and a one-second clock.
/// Confined to the main thread. Assigning an equal value to a tracked property emits nothing.
class ReminderStore : public QObject
{
    Q_OBJECT

public:
    /// How many of the soonest upcoming reminders hold a request in the centre at a time; the
    /// rest are registered as these come due (`refill`).
    static constexpr int kScheduledWindow = 64;

    /// What the load does with a store file that is there but cannot be read or decoded.
    enum class OnUnreadable {
        /// Loads an empty list and keeps the file aside at the first save: for a process that
        /// cannot tell the user (a timer's refill, a snooze while no window runs), which leaves
        /// the file to the window.
        KeepAsideAtSave,
        /// Keeps the file aside at once, brings back its whole entries and saves them, all
        /// under the store's lock; `recovery()` says what happened. For the window.
        Recover,
    };

    /// What a load with `OnUnreadable::Recover` did with a file it could not read.
    struct Recovery
    {
        /// Where the file was kept, or empty where it could not be moved: it is then left where
        /// it is, nothing is written over it, and the first save tries again.
        QString keptAs;
        /// How many reminders were brought back.
        qsizetype broughtBack = 0;
    };

    /// Builds a store on an injected clock, store file and notification centre, then loads the
    /// file. The clock does not tick until `startClock()`. `center` must outlive the store.
    ReminderStore(std::shared_ptr<const Clock> clock, QString fileURL, NotificationCenter *center,
        OnUnreadable onUnreadable = OnUnreadable::KeepAsideAtSave, QObject *parent = nullptr);
    ~ReminderStore() override;

    /// How far a snooze moves a reminder, in seconds.
    static constexpr double snoozeDelay = 600.0;

    // Tracked properties.
    const ReminderList &reminders() const { return m_reminders; }
    bool notificationsAllowed() const { return m_notificationsAllowed; }
    TimePoint now() const { return m_now; }

    /// Reminders with `date <= now`, latest first (stable).
    ReminderList sent() const;
    /// Reminders with `date > now`, soonest first (stable).
    ReminderList upcoming() const;

    const QString &fileURL() const { return m_fileURL; }
    NotificationCenter *center() const { return m_center; }
    const Clock &clock() const { return *m_clock; }

    /// Trims `text`, ignores an empty text or a `date` not after the wall clock (or not finite),
    /// else appends, schedules and saves. With a `repeat` rule (and the IANA `zone` it repeats
    /// in) the reminder repeats from `date` on; a rule the recurrence engine refuses adds it
    /// one-shot. `alertsAhead`: seconds before each occurrence at which an extra notification
    /// announces it (`Reminder::withAlerts`); `ringsUntilResponse`: its notification keeps
    /// ringing until the user responds.
    void add(const QString &text, TimePoint date, const QString &repeat = {},
        const QByteArray &zone = {}, const QList<int> &alertsAhead = {},
        bool ringsUntilResponse = false);
    /// Removes every reminder with this id, withdraws its pending request, saves.
    void remove(const Reminder &reminder);
    /// Moves the reminder whose id text is `identifier` to the clock's time plus `delay` seconds
    /// (`snoozeDelay` unless the user chose another length), schedules it again and saves; the
    /// ring it answers is acknowledged, as `acknowledge` does. An id no longer in the store
    /// changes nothing.
    void snooze(const QString &identifier, double delay = snoozeDelay);
    /// Replaces the reminder `id` (every entry with that id) by one with the same id holding
    /// `text`, `date` and `repeat` (in `zone`), checked as `add` checks them: returns false and
    /// changes nothing for an unknown id, an empty text or a date not after the wall clock. The
    /// entry keeps its place in the list; its pending request is withdrawn and the new one
    /// registered (where it is among the soonest), and the record that it was shown is
    /// forgotten, so a sent reminder kept again at a new time is shown again then. Saves.
    /// `alertsAhead` and `ringsUntilResponse` replace the reminder's own where given; else they
    /// stay as they were.
    bool edit(const QUuid &id, const QString &text, TimePoint date, const QString &repeat = {},
        const QByteArray &zone = {}, const std::optional<QList<int>> &alertsAhead = {},
        std::optional<bool> ringsUntilResponse = {});
    /// The user acted on the notification of the reminder whose id text is `identifier` (closed
    /// it or opened Tollo from it): it is acknowledged at the clock's time, and so is the series
    /// of an occurrence's copy (which other devices learn through the series' task). Saves. An id
    /// no longer in the store changes nothing. `snooze` acknowledges too.
    void acknowledge(const QString &identifier);
    /// Removes every reminder with `date <= now`, saves. Touches no notification. Repeating
    /// reminders move on first, so a series is never cleared, only its sent occurrences.
    void clearSent();

    /// Takes in the changes a sync brought from another device: each upsert replaces every
    /// reminder with its id (or is added where none has it), and every reminder whose id is in
    /// `removed` goes, so no two reminders ever share an id. A repeating upsert whose date has
    /// passed moves to its next occurrence (one-shot at its date where the rule has none or is
    /// refused); a one-shot whose date has passed is kept among the sent ones as it is, without a
    /// notification of its own. Registers the requests of the changed upcoming reminders and
    /// withdraws those of removed and replaced ones, then saves once. Returns whether the save
    /// succeeded (true also where nothing changed).
    bool applyRemote(ReminderList upserts, const QList<QUuid> &removed);

    /// Moves each repeating reminder whose occurrence has come to its next occurrence after the
    /// clock's time, with a one-shot copy of its latest due occurrence among the sent ones (only
    /// the latest: a series missed for days leaves one); a series with no further occurrence
    /// leaves only that copy. Saves what this or the load advanced. Only the process that
    /// writes the store file calls it: the loading already advances in memory.
    void advanceSeries();
    /// The load or a refill advanced a series that no save has written yet.
    bool hasUnsavedAdvance() const { return m_unsavedAdvance; }

    /// Lets the resync catch up missed reminders through `record` and keeps it to the reminders
    /// in the list at each save. Without one, nothing is caught up.
    void setDeliveryRecord(std::shared_ptr<DeliveryRecord> record);

    /// Launch sequence: request authorization, then refresh the permission flag, then resync.
    void start();
    /// Asks the centre for its status and assigns `notificationsAllowed` (not denied).
    /// Run at launch and each time the application becomes active.
    void refreshPermission();
    /// Catches up the reminders missed meanwhile (with a delivery), then `refill`s. `done` runs
    /// afterwards (not at all if the store is destroyed while waiting for the centre).
    void resync(std::function<void()> done = {});
    /// Gives each of the `kScheduledWindow` soonest upcoming reminders whose second is still
    /// ahead a request where it has none, and withdraws the pending requests of later ones.
    void refill(std::function<void()> done = {});
    /// Opens the desktop's notification settings, where the desktop is known.
    void openNotificationSettings();

    /// The id texts of the reminders whose request the centre refused: they fire at most while
    /// this process runs, and the next `refill` or `resync` registers them again.
    const QSet<QString> &unscheduled() const { return m_unscheduled; }

    /// What the load did with a store file it could not read, until `dismissRecovery()`.
    const std::optional<Recovery> &recovery() const { return m_recovery; }
    /// The user has read what `recovery()` says: it is forgotten.
    void dismissRecovery();

    /// Starts the repeating one-second timer that sets `now`.
    void startClock();
    /// One tick of the clock: `now` = the clock's current time.
    void tick();

Q_SIGNALS:
    void remindersChanged();
    void notificationsAllowedChanged();
    void nowChanged();
    void unscheduledChanged();
    void recoveryChanged();

private:
    void setReminders(ReminderList reminders);
    void setNotificationsAllowed(bool allowed);
    void setNow(TimePoint now);
    void onRequestRefused(const QString &identifier);
    void setScheduled(const QString &identifier);
    void refreshPermissionThen(std::function<void()> done);
    void schedule(const Reminder &reminder);
    /// Withdraws the requests of `reminder`: its own and its alerts'.
    void withdraw(const Reminder &reminder);
    static QStringList alertRequestIds(const Reminder &reminder);
    /// The request of `reminder`, then those of its alerts.
    static QStringList requestIds(const Reminder &reminder);
    void refillThen(bool replacePending, std::function<void()> done);
    /// `replacePending`: hand over every request of the window again, also those pending
    /// (registered by an earlier version, whose deliveries went unrecorded).
    void registerWindow(const QStringList &pendingIdentifiers, bool replacePending);
    ReminderList window() const;
    bool save();
    void load();
    /// Under the store's lock, after a load that failed: keeps the file aside and writes
    /// `recovered` in its place.
    void recover(const ReminderList &recovered);
    /// Acknowledges the reminder `id` in `m_reminders` at `at`, and the series it is an
    /// occurrence's copy of; false where no reminder has that id.
    bool markAcknowledged(const QUuid &id, TimePoint at);
    /// Advances the due series in `m_reminders` at `now` without a signal; true when it changed.
    bool advanceDueSeries(TimePoint now);
    void updateSeriesDue();

    std::shared_ptr<const Clock> m_clock;
    QString m_fileURL;
    NotificationCenter *m_center;
    ReminderList m_reminders;
    bool m_notificationsAllowed = true;
    TimePoint m_now;
    QTimer m_timer;
    std::shared_ptr<DeliveryRecord> m_deliveryRecord;
    /// When the soonest scheduled reminder comes due, freeing a place in the window.
    TimePoint m_refillAt;
    bool m_refilling = false;
    /// The soonest occurrence of a repeating reminder, when `tick` advances the series.
    TimePoint m_seriesDueAt;
    bool m_unsavedAdvance = false;
    /// Set when the file at start could not be decoded: the first save keeps it aside first.
    bool m_keepAsideBeforeSave = false;
    QSet<QString> m_unscheduled;
    OnUnreadable m_onUnreadable;
    std::optional<Recovery> m_recovery;
};
