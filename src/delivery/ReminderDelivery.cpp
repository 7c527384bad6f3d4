/*
 * Shows reminders as desktop notifications and records in a journal which ones were shown, so that
 * processes sharing the journal post each reminder once. A single delivery and a catch-up both
 * take the journal's lock, read the journal, post, and append ids while still holding the lock. A
 * catch-up posts its batches one after another under that one lock. Too many missed reminders
 * collapse into one summary notification whose click opens the window; the server's action and
 * close signals settle such summaries. Snoozed ids that should be forgotten are queued, and the
 * removal is retried on later changes.
 */
#include "delivery/ReminderDelivery.h"

#include "base/DBusNames.h"
#include "delivery/CentersLogging.h"
#include "time/Clock.h"
#include "time/TimeFormat.h"

#include <QDBusConnection>
#include <algorithm>
#include <utility>

namespace {

constexpr auto kService = DBusNames::kNotifications;
constexpr auto kPath = DBusNames::kNotificationsPath;

} // namespace

// Without a journal nothing is recorded, and a catch-up reports nothing shown.
ReminderDelivery::ReminderDelivery(std::optional<DeliveryJournal> journal,
    QDBusConnection connection, std::shared_ptr<const Clock> clock, QObject *parent)
    : QObject(parent)
    , m_journal(std::move(journal))
    , m_poster(connection)
    , m_clock(std::move(clock))
{ }

void ReminderDelivery::listenForClicks()
{
    // Connects the two server signals only once per object.
    if (m_listening)
        return;
    m_listening = true;
    // Only the notification server's own signals count: the name resolves to its owner. Set up
    // only before a summary is posted: a delivery that offers no action needs none of it.
    QDBusConnection connection = m_poster.connection();
    connection.connect(kService, kPath, kService, QStringLiteral("ActionInvoked"), this,
        SLOT(onActionInvoked(uint, QString)));
    connection.connect(kService, kPath, kService, QStringLiteral("NotificationClosed"), this,
        SLOT(onNotificationClosed(uint, uint)));
}

ReminderDelivery::~ReminderDelivery() = default;

// Every call shares one instance, built on the session bus with the default journal path and the
// system clock.
std::shared_ptr<ReminderDelivery> ReminderDelivery::session()
{
    // Never destroyed, like the session's centre: answers may arrive until the process ends.
    static const auto *const delivery = new std::shared_ptr<ReminderDelivery>(
        std::make_shared<ReminderDelivery>(DeliveryJournal(DeliveryJournal::defaultPath()),
            QDBusConnection::sessionBus(), std::make_shared<SystemClock>()));
    return *delivery;
}

void ReminderDelivery::deliverPosted(const QString &id, const NotificationPoster::Notice &notice,
    std::function<void(Result, std::optional<uint>)> done)
{
    // Without a journal the notice is posted at once and is never reported as AlreadyDelivered.
    if (!m_journal) {
        m_poster.post(notice, this, [done](const NotificationPoster::Outcome &outcome) {
            done(outcome.id ? Result::Delivered : Result::Failed, outcome.id);
        });
        return;
    }
    // The lock is captured into the post's callback, so the journal stays locked until the server
    // answers. Another process therefore cannot read the journal between this check and the
    // append, and so cannot post the same id as well.
    m_journal->whenLocked(
        this, [this, id, notice, done](std::shared_ptr<DeliveryJournal::Lock> lock) {
            const double now = TimePoints::toUnixSeconds(m_clock->now());
            const auto contents = m_journal->read(now);
            if (contents && contents->ids.contains(id))
                return done(Result::AlreadyDelivered, std::nullopt);
            // Without a journal the reminder is still shown: better once unrecorded than never.
            const bool record = contents.has_value();
            m_poster.post(notice, this,
                [this, id, record, done, lock](const NotificationPoster::Outcome &outcome) {
                    // A failed post records nothing, so a later attempt may post the reminder
                    // again.
                    if (!outcome.id)
                        return done(Result::Failed, std::nullopt);
                    if (record)
                        m_journal->append({ id });
                    done(Result::Delivered, outcome.id);
                });
        });
}

void ReminderDelivery::catchUp(const ReminderList &reminders, std::function<void(CaughtUp)> done)
{
    // Allows a null `done`.
    const auto answer = [done](CaughtUp result) {
        if (done)
            done(result);
    };
    if (!m_journal)
        return answer({});
    m_journal->whenLocked(
        this, [this, reminders, answer](std::shared_ptr<DeliveryJournal::Lock> lock) {
            const TimePoint now = m_clock->now();
            // Read under the lock: a resync that ran meanwhile has recorded what it showed.
            const auto contents = m_journal->read(TimePoints::toUnixSeconds(now));
            if (!contents)
                return answer({});
            const ReminderList list = missed(reminders, *contents, TimePoints::toUnixSeconds(now));
            // Starts with zero shown and carries the journal's `fresh` flag through as
            // `journalBegan`.
            postBatches(batches(list, now, TimeContext::system()), std::move(lock),
                { 0, contents->fresh }, answer);
        });
}

// Posts one batch per call. Each answer hands the remaining batches, the lock and the running
// total to the next call, so the lock is held until the last answer and `done` receives the total.
// For example, with three single batches where the second fails, shown ends at 2, and only the
// first and third ids are appended.
void ReminderDelivery::postBatches(QList<Batch> pending,
    std::shared_ptr<DeliveryJournal::Lock> lock, CaughtUp result,
    std::function<void(CaughtUp)> done)
{
    if (pending.isEmpty())
        return done(result);
    const Batch batch = pending.takeFirst();
    // Listening starts before posting, so a click that comes right after the post is not lost.
    if (batch.notice.defaultAction)
        listenForClicks();
    m_poster.post(batch.notice, this,
        [this, batch, pending = std::move(pending), lock = std::move(lock), result,
            done = std::move(done)](const NotificationPoster::Outcome &outcome) mutable {
            CaughtUp now = result;
            if (outcome.id) {
                m_journal->append(batch.ids);
                now.shown += int(batch.ids.size());
                // Only summaries that offer a click are tracked until they settle.
                if (batch.notice.defaultAction)
                    m_openSummaries.append(*outcome.id);
            }
            postBatches(std::move(pending), std::move(lock), now, std::move(done));
        });
}

void ReminderDelivery::catchUpMissed(
    const ReminderList &reminders, std::function<void(bool recordBegan)> done)
{
    catchUp(reminders, [done = std::move(done)](CaughtUp caughtUp) {
        if (done)
            done(caughtUp.journalBegan);
    });
}

void ReminderDelivery::forgetAllBut(const QSet<QString> &kept)
{
    if (!m_journal)
        return;
    // Pruning counts as a change, so ids whose earlier removal failed are tried again.
    m_journal->prune(kept);
    if (!m_toForget.isEmpty())
        forgetWaiting();
}

void ReminderDelivery::recordShown(const QStringList &ids)
{
    if (!m_journal || ids.isEmpty())
        return;
    m_journal->whenLocked(this, [this, ids](std::shared_ptr<DeliveryJournal::Lock>) {
        if (!m_journal->append(ids))
            qCWarning(lcCenters) << "cannot record reminders that came due elsewhere:" << ids;
    });
}

void ReminderDelivery::forgetShown(const QString &id)
{
    if (!m_journal)
        return;
    // Ids gather in a set, and one locked removal takes them all.
    m_toForget.insert(id);
    forgetWaiting();
}

void ReminderDelivery::forgetWaiting()
{
    // One removal at a time. Ids that arrive meanwhile stay in `m_toForget` for the next call.
    if (m_forgetting)
        return;
    m_forgetting = true;
    // The flag is cleared before the waiters run, so a waiter that calls `whenForgotten` again is
    // answered at once instead of being queued. The exchange empties the list first.
    const auto settle = [this] {
        m_forgetting = false;
        for (const auto &waiter : std::exchange(m_forgottenWaiters, {}))
            waiter();
    };
    m_journal->whenLocked(
        this, kForgetWaitMs,
        [this, settle](std::shared_ptr<DeliveryJournal::Lock>) {
            // Only the ids actually sent to `remove` are dropped from the queue on success. On
            // failure they all stay queued.
            const QSet<QString> ids = m_toForget;
            if (m_journal->remove(ids))
                m_toForget.subtract(ids);
            else
                qCWarning(lcCenters) << "cannot take snoozed reminders out of" << m_journal->path()
                                     << "; they may not be shown again:" << ids.values();
            settle();
        },
        [this, settle] {
            qCWarning(lcCenters) << m_journal->path() << "stayed locked by another process for"
                                 << kForgetWaitMs << "ms; snoozed reminders stay recorded as shown"
                                 << "until the next change:" << m_toForget.values();
            settle();
        });
}

void ReminderDelivery::whenForgotten(std::function<void()> done)
{
    // Answers at once when no removal is running; otherwise `done` runs once the current one
    // settles.
    if (!m_forgetting)
        return done();
    m_forgottenWaiters.append(std::move(done));
}

// A reminder counts as missed when its second has begun, it fell due after the journal began, it
// is no older than `kMaxMissedAgeSeconds`, it is not in the journal, and it is not acknowledged.
// The stable sort keeps the input order for equal dates.
ReminderList ReminderDelivery::missed(
    const ReminderList &reminders, const DeliveryJournal::Contents &journal, double nowUnixSeconds)
{
    ReminderList result;
    for (const Reminder &reminder : reminders) {
        const double due = TimePoints::toUnixSeconds(reminder.date());
        // Its timer's second has begun: from here on only a catch-up can show it.
        const bool begun = double(TimePoints::wholeUnixSecond(reminder.date())) <= nowUnixSeconds;
        if (begun && due > journal.sinceUnixSeconds && nowUnixSeconds - due <= kMaxMissedAgeSeconds
            && !journal.ids.contains(reminder.requestId()) && !reminder.isAcknowledged())
            result.append(reminder);
    }
    std::stable_sort(result.begin(), result.end(),
        [](const Reminder &a, const Reminder &b) { return a.date() < b.date(); });
    return result;
}

QList<ReminderDelivery::Batch> ReminderDelivery::batches(
    const ReminderList &missed, TimePoint now, const TimeContext &context)
{
    QList<Batch> result;
    // Above `kMaxSingleMissed`, a single clickable summary carries every id, so one successful
    // post records them all. At or below it, each reminder gets its own notice with its text and
    // when it was due.
    if (missed.size() > kMaxSingleMissed) {
        Batch summary;
        for (const Reminder &reminder : missed)
            summary.ids.append(reminder.requestId());
        //: A notification's title; always more than three.
        summary.notice.summary = tr("%n reminders were missed", nullptr, int(missed.size()));
        summary.notice.defaultAction = true;
        result.append(summary);
        return result;
    }
    for (const Reminder &reminder : missed) {
        Batch single;
        single.ids = { reminder.requestId() };
        single.notice.summary = reminder.text();
        //: A notification's text; %1 is the day and time it was due, "Yesterday 14:00".
        single.notice.body = tr("Missed — due %1")
                                 .arg(TimeFormat::recentDayAndTime(reminder.date(), now, context));
        result.append(single);
    }
    return result;
}

void ReminderDelivery::onActionInvoked(uint id, const QString &key)
{
    // Actions on any other notification, including single missed reminders, are ignored here.
    if (!m_openSummaries.contains(id))
        return;
    if (key == NotificationPoster::kDefaultAction)
        Q_EMIT openWindowRequested();
    // Any action key settles the summary, not only the default one.
    settle(id);
}

void ReminderDelivery::onNotificationClosed(uint id, uint reason)
{
    Q_UNUSED(reason);
    settle(id);
}

void ReminderDelivery::settle(uint id)
{
    // `removeAll` returns 0 for an id that is not an open summary or is already settled.
    // `summariesSettled` fires once, when the last open summary settles.
    if (!m_openSummaries.removeAll(id))
        return;
    if (m_openSummaries.isEmpty())
        Q_EMIT summariesSettled();
}
