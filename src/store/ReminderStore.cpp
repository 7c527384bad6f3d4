#include "store/ReminderStore.h"

#include "store/AlertText.h"
#include "store/DeliveryRecord.h"
#include "store/NotificationCenter.h"
#include "store/NotificationSettings.h"
#include "store/PrivateFile.h"
#include "store/ReminderFile.h"
#include "store/ReminderWriter.h"
#include "store/StoreLock.h"
#include "store/StoreLogging.h"
#include "time/Recurrence.h"

#include <QHash>
#include <QSet>
#include <QThread>
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

namespace {

// White space and line breaks trimmed by add(): the Unicode space separators, the tab and the
// line breaks U+000A to U+000D, U+0085, U+2028 and U+2029. Other format characters (U+200B,
// U+FEFF) are content.
bool isTrimmed(QChar c)
{
    const char16_t u = c.unicode();
    return u == u'\t' || (u >= 0x0A && u <= 0x0D) || u == 0x85 || u == 0x2028 || u == 0x2029
        || c.category() == QChar::Separator_Space;
}

QString trimmed(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isTrimmed(text.at(begin)))
        ++begin;
    while (end > begin && isTrimmed(text.at(end - 1)))
        --end;
    return text.mid(begin, end - begin);
}

enum class Order { SoonestFirst, LatestFirst };

// The members of `list` whose date passes `keep`, stably ordered by date. Sorts small
// (date, position) keys instead of reminders: the position breaks ties, which keeps the sort
// stable, and only the result is copied.
template <typename Keep> ReminderList ordered(const ReminderList &list, Keep keep, Order order)
{
    std::vector<std::pair<TimePoint, qsizetype>> keys;
    keys.reserve(static_cast<size_t>(list.size()));
    for (qsizetype i = 0; i < list.size(); ++i) {
        const TimePoint date = list.at(i).date();
        if (keep(date))
            keys.emplace_back(order == Order::LatestFirst ? -date : date, i);
    }
    // A merge sort: its cost does not depend on patterns in the input, unlike introsort's.
    std::stable_sort(keys.begin(), keys.end());
    ReminderList result;
    result.reserve(static_cast<qsizetype>(keys.size()));
    for (const auto &key : keys)
        result.append(list.at(key.second));
    return result;
}

// A reminder's date, rule and zone as the store keeps them: a rule the recurrence engine refuses
// leaves the reminder one-shot at `date`, and an accepted one decides the first occurrence after
// `now` ("every weekday" chosen on a Saturday starts on Monday). Empty where the rule has none.
struct Placed
{
    TimePoint date;
    QString rule;
    QByteArray zone;
};

std::optional<Placed> place(TimePoint date, QString rule, QByteArray zone, TimePoint now)
{
    if (rule.isEmpty())
        return Placed { date, {}, {} };
    Recurrence::Error error {};
    const std::optional<Recurrence> recurrence = Recurrence::parse(rule, zone, &error);
    if (!recurrence) {
        qCWarning(lcStore) << "repeat rule" << rule << "in zone" << zone << "refused ("
                           << int(error) << "): the reminder is kept once";
        return Placed { date, {}, {} };
    }
    std::optional<TimePoint> first = recurrence->first(date);
    if (first && !(*first > now))
        first = recurrence->nextAfter(*first, now);
    if (!first)
        return std::nullopt;
    return Placed { *first, std::move(rule), std::move(zone) };
}

} // namespace

ReminderStore::ReminderStore(std::shared_ptr<const Clock> clock, QString fileURL,
    NotificationCenter *center, OnUnreadable onUnreadable, QObject *parent)
    : QObject(parent)
    , m_clock(std::move(clock))
    , m_fileURL(std::move(fileURL))
    , m_center(center)
    , m_now(m_clock->now())
    , m_refillAt(std::numeric_limits<double>::infinity())
    , m_seriesDueAt(std::numeric_limits<double>::infinity())
    , m_onUnreadable(onUnreadable)
{
    ReminderFile::ensureFolder(m_fileURL);
    ReminderFile::removeLeftovers(m_fileURL);
    m_timer.setInterval(1000);
    // Precise, so Qt does not align the ticks to whole seconds as it does for coarse timers.
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &ReminderStore::tick);
    if (m_center)
        connect(m_center, &NotificationCenter::requestRefused, this,
            &ReminderStore::onRequestRefused);
    load();
}

ReminderStore::~ReminderStore() = default;

ReminderList ReminderStore::sent() const
{
    return ordered(
        m_reminders, [now = m_now](TimePoint date) { return date <= now; }, Order::LatestFirst);
}

ReminderList ReminderStore::upcoming() const
{
    return ordered(
        m_reminders, [now = m_now](TimePoint date) { return date > now; }, Order::SoonestFirst);
}

void ReminderStore::add(const QString &text, TimePoint date, const QString &repeat,
    const QByteArray &zone, const QList<int> &alertsAhead, bool ringsUntilResponse)
{
    QString body = trimmed(text);
    if (body.isEmpty())
        return;
    // An infinite date would pass the wall-clock check, but no JSON number can hold it: every
    // later save would fail.
    if (!std::isfinite(date) || !(date > m_clock->now()))
        return;
    const TimePoint now = m_clock->now();
    std::optional<Placed> placed = place(date, repeat, zone, now);
    if (!placed)
        return;
    date = placed->date;
    // Where it stands among the upcoming ones decides whether it gets a request now.
    qsizetype sooner = 0;
    for (const Reminder &r : std::as_const(m_reminders))
        sooner += r.date() > now && r.date() <= date;
    m_reminders.append(Reminder(QUuid::createUuid(), std::move(body), date,
        std::move(placed->rule), std::move(placed->zone))
            .withAlerts(alertsAhead)
            .withRingingUntilResponse(ringsUntilResponse));
    updateSeriesDue();
    Q_EMIT remindersChanged();
    if (sooner < kScheduledWindow) {
        schedule(m_reminders.constLast());
        m_refillAt = std::min(m_refillAt, date);
        // The reminder it pushed out of the window waits for a later refill.
        const ReminderList upcoming = window();
        if (upcoming.size() == kScheduledWindow + 1)
            withdraw(upcoming.constLast());
    }
    save();
}

bool ReminderStore::edit(const QUuid &id, const QString &text, TimePoint date,
    const QString &repeat, const QByteArray &zone, const std::optional<QList<int>> &alertsAhead,
    std::optional<bool> ringsUntilResponse)
{
    QString body = trimmed(text);
    const TimePoint now = m_clock->now();
    if (body.isEmpty() || !std::isfinite(date) || !(date > now))
        return false;
    const auto at = std::find_if(m_reminders.cbegin(), m_reminders.cend(),
        [&id](const Reminder &r) { return r.id() == id; });
    if (at == m_reminders.cend())
        return false;
    std::optional<Placed> placed = place(date, repeat, zone, now);
    if (!placed)
        return false;
    // Its alerts ahead and its ringing stay as they were unless the caller chose anew.
    const Reminder edited
        = Reminder(id, std::move(body), placed->date, std::move(placed->rule),
            std::move(placed->zone))
              .withAlerts(alertsAhead ? *alertsAhead : at->alerts())
              .withRingingUntilResponse(
                  ringsUntilResponse ? *ringsUntilResponse : at->ringsUntilResponse());
    const qsizetype position = std::distance(m_reminders.cbegin(), at);
    // The requests of every entry with this id, alerts included: a series may have left a copy
    // of its own.
    const QStringList kept = requestIds(edited);
    QStringList withdrawn;
    for (const Reminder &r : std::as_const(m_reminders)) {
        if (r.id() != id)
            continue;
        for (const QString &request : requestIds(r)) {
            if (!kept.contains(request) && !withdrawn.contains(request))
                withdrawn.append(request);
        }
    }
    ReminderList list = m_reminders;
    list[position] = edited;
    for (qsizetype i = list.size() - 1; i > position; --i) {
        if (list.at(i).id() == id)
            list.removeAt(i);
    }
    if (list == m_reminders)
        return true;
    m_reminders = std::move(list);
    updateSeriesDue();
    Q_EMIT remindersChanged();
    for (const QString &request : std::as_const(withdrawn)) {
        m_center->removePending(request);
        setScheduled(request);
    }
    // Shown at its old time, perhaps: to be shown again at the new one.
    if (m_deliveryRecord)
        m_deliveryRecord->forgetShown(edited.requestId());
    const ReminderList upcoming = window();
    const qsizetype held = std::min<qsizetype>(upcoming.size(), kScheduledWindow);
    if (upcoming.first(held).contains(edited)) {
        // One with the same identifier replaces the pending request.
        schedule(edited);
        m_refillAt = std::min(m_refillAt, edited.date());
    } else {
        for (const QString &request : kept) {
            m_center->removePending(request);
            setScheduled(request);
        }
    }
    save();
    // The window's edges may have moved.
    refill();
    return true;
}

void ReminderStore::remove(const Reminder &reminder)
{
    const QUuid id = reminder.id();
    // The request of the occurrence the list holds now: a series may have moved on since the
    // caller saw it.
    QStringList requests = requestIds(reminder);
    for (const Reminder &r : std::as_const(m_reminders)) {
        if (r.id() == id && !requests.contains(r.requestId()))
            requests.append(requestIds(r));
    }
    m_reminders.removeIf([&id](const Reminder &r) { return r.id() == id; });
    updateSeriesDue();
    Q_EMIT remindersChanged();
    for (const QString &request : std::as_const(requests)) {
        m_center->removePending(request);
        setScheduled(request);
    }
    save();
    // A place in the window may have come free.
    refill();
}

void ReminderStore::snooze(const QString &identifier, double delay)
{
    const QUuid id = QUuid::fromString(identifier);
    if (uuidText(id) != identifier)
        return;
    // The notification of a series' occurrence snoozes that occurrence: its copy among the sent
    // ones, made here if the series has not moved on yet. The series goes on as it was.
    if (advanceDueSeries(m_clock->now()))
        Q_EMIT remindersChanged();
    const TimePoint now = m_clock->now();
    const TimePoint date = now + delay;
    // The ring it answers is handled; the moved one is still to come (it is later).
    if (!markAcknowledged(id, now))
        return;
    for (Reminder &reminder : m_reminders) {
        if (reminder.id() == id)
            reminder = reminder.movedTo(date);
    }
    updateSeriesDue();
    Q_EMIT remindersChanged();
    for (const Reminder &reminder : std::as_const(m_reminders)) {
        if (reminder.id() == id) {
            schedule(reminder);
            break;
        }
    }
    save();
    // Its delivery is recorded by now; the snoozed date is to be shown again.
    if (m_deliveryRecord)
        m_deliveryRecord->forgetShown(identifier);
}

void ReminderStore::acknowledge(const QString &identifier)
{
    const QUuid id = QUuid::fromString(identifier);
    if (uuidText(id) != identifier)
        return;
    // The notification of a series' occurrence is that occurrence's copy, made here if the
    // series has not moved on yet.
    if (advanceDueSeries(m_clock->now()))
        Q_EMIT remindersChanged();
    if (!markAcknowledged(id, m_clock->now()))
        return;
    Q_EMIT remindersChanged();
    save();
}

bool ReminderStore::markAcknowledged(const QUuid &id, TimePoint at)
{
    QList<TimePoint> occurrences;
    for (Reminder &reminder : m_reminders) {
        if (reminder.id() == id) {
            reminder = reminder.acknowledgedAt(at);
            if (!reminder.repeats())
                occurrences.append(reminder.date());
        }
    }
    if (occurrences.isEmpty())
        return std::any_of(m_reminders.cbegin(), m_reminders.cend(),
            [&id](const Reminder &reminder) { return reminder.id() == id; });
    // A copy's id names its series and occurrence: the series' task carries the acknowledgement
    // to other devices (the copies are this machine's own).
    for (Reminder &series : m_reminders) {
        if (!series.repeats())
            continue;
        for (const TimePoint occurrence : std::as_const(occurrences)) {
            if (Reminder::occurrenceId(series.id(), occurrence) == id)
                series = series.acknowledgedAt(at);
        }
    }
    return true;
}

void ReminderStore::clearSent()
{
    if (advanceDueSeries(m_clock->now()))
        Q_EMIT remindersChanged();
    const TimePoint now = m_now;
    m_reminders.removeIf([now](const Reminder &r) { return r.date() <= now && !r.repeats(); });
    updateSeriesDue();
    Q_EMIT remindersChanged();
    save();
}

bool ReminderStore::applyRemote(ReminderList upserts, const QList<QUuid> &removed)
{
    const TimePoint now = m_clock->now();
    QHash<QUuid, Reminder> incoming;
    incoming.reserve(upserts.size());
    for (Reminder &reminder : upserts) {
        if (reminder.repeats()) {
            // The device that made it counts the series from its first occurrence; this store
            // keeps only the next one.
            const std::optional<Recurrence> recurrence
                = Recurrence::parse(reminder.repeat(), reminder.zone());
            if (!recurrence) {
                reminder = reminder.withoutRepeat();
            } else if (!(reminder.date() > now)) {
                const std::optional<TimePoint> next = recurrence->nextAfter(reminder.date(), now);
                reminder = next ? reminder.movedTo(*next) : reminder.withoutRepeat();
            }
        }
        incoming.insert(reminder.id(), reminder);
    }
    const QSet<QUuid> gone(removed.cbegin(), removed.cend());

    // The requests of what goes or changes are withdrawn; those of the changed upcoming ones are
    // registered again below.
    QStringList withdrawn;
    ReminderList changed;
    QSet<QString> moved;
    ReminderList list;
    list.reserve(m_reminders.size() + incoming.size());
    QSet<QUuid> placed;
    for (const Reminder &reminder : std::as_const(m_reminders)) {
        const QUuid &id = reminder.id();
        const auto upsert = incoming.constFind(id);
        if (upsert == incoming.cend()) {
            if (gone.contains(id))
                withdrawn.append(requestIds(reminder));
            else
                list.append(reminder);
            continue;
        }
        if (placed.contains(id)) {
            // A second reminder with this id: the upsert stands for both.
            withdrawn.append(requestIds(reminder));
            continue;
        }
        placed.insert(id);
        list.append(*upsert);
        if (!(*upsert == reminder)) {
            if (reminder.requestId() != upsert->requestId() || reminder.date() > now)
                withdrawn.append(reminder.requestId());
            withdrawn.append(alertRequestIds(reminder));
            if (reminder.date() != upsert->date())
                moved.insert(upsert->requestId());
            changed.append(*upsert);
        }
    }
    // New here and already past: shown on the device they came from, never caught up here.
    QStringList pastArrivals;
    for (const Reminder &reminder : std::as_const(upserts)) {
        if (placed.contains(reminder.id()))
            continue;
        placed.insert(reminder.id());
        const Reminder &added = *incoming.constFind(reminder.id());
        list.append(added);
        changed.append(added);
        if (!(added.date() > now))
            pastArrivals.append(added.requestId());
    }
    if (withdrawn.isEmpty() && changed.isEmpty())
        return true;

    m_reminders = std::move(list);
    updateSeriesDue();
    Q_EMIT remindersChanged();
    for (const QString &request : std::as_const(withdrawn)) {
        m_center->removePending(request);
        setScheduled(request);
    }
    // Only those within the window of requests get one; `refill` fixes the window's edges.
    const ReminderList upcoming = window();
    QSet<QString> inWindow;
    for (qsizetype i = 0; i < std::min<qsizetype>(upcoming.size(), kScheduledWindow); ++i)
        inWindow.insert(upcoming.at(i).requestId());
    for (const Reminder &reminder : std::as_const(changed)) {
        if (!(reminder.date() > now))
            continue;
        // Moved to a later time on another device: to be shown again then.
        if (m_deliveryRecord && moved.contains(reminder.requestId()))
            m_deliveryRecord->forgetShown(reminder.requestId());
        if (inWindow.contains(reminder.requestId()))
            schedule(reminder);
    }
    if (m_deliveryRecord)
        m_deliveryRecord->recordShown(pastArrivals);
    const bool saved = save();
    refill();
    return saved;
}

void ReminderStore::start()
{
    QPointer<ReminderStore> self(this);
    m_center->requestAuthorization([self] {
        if (!self)
            return;
        self->refreshPermissionThen([self] {
            if (self)
                self->resync();
        });
    });
}

void ReminderStore::refreshPermission()
{
    refreshPermissionThen({});
}

void ReminderStore::refreshPermissionThen(std::function<void()> done)
{
    QPointer<ReminderStore> self(this);
    m_center->authorizationStatus([self, done = std::move(done)](AuthorizationStatus status) {
        if (!self)
            return;
        self->setNotificationsAllowed(status != AuthorizationStatus::Denied);
        if (done)
            done();
    });
}

void ReminderStore::setDeliveryRecord(std::shared_ptr<DeliveryRecord> record)
{
    m_deliveryRecord = std::move(record);
}

void ReminderStore::resync(std::function<void()> done)
{
    if (!m_deliveryRecord)
        return refill(std::move(done));
    QPointer<ReminderStore> self(this);
    m_deliveryRecord->catchUpMissed(
        m_reminders, [self, done = std::move(done)](bool recordBegan) mutable {
            if (self)
                self->refillThen(recordBegan, std::move(done));
        });
}

void ReminderStore::refill(std::function<void()> done)
{
    refillThen(false, std::move(done));
}

void ReminderStore::refillThen(bool replacePending, std::function<void()> done)
{
    QPointer<ReminderStore> self(this);
    m_refilling = true;
    m_center->pendingIdentifiers(
        [self, replacePending, done = std::move(done)](const QStringList &identifiers) {
            if (!self)
                return;
            // Read only now: a reminder added while the list was on its way is scheduled again,
            // which replaces its request rather than doubling it.
            self->registerWindow(identifiers, replacePending);
            self->m_refilling = false;
            if (done)
                done();
        });
}

ReminderList ReminderStore::window() const
{
    // Only reminders whose second is still ahead: a timer set for a second already begun would
    // never fire; the catch-up shows those.
    const double now = TimePoints::toUnixSeconds(m_clock->now());
    ReminderList soonest = ordered(
        m_reminders,
        [now](TimePoint date) { return double(TimePoints::wholeUnixSecond(date)) > now; },
        Order::SoonestFirst);
    if (soonest.size() > kScheduledWindow + 1)
        soonest = soonest.first(kScheduledWindow + 1);
    return soonest;
}

void ReminderStore::registerWindow(const QStringList &pendingIdentifiers, bool replacePending)
{
    QSet<QString> pending(pendingIdentifiers.cbegin(), pendingIdentifiers.cend());
    // A refused request may still be listed where the centre keeps it itself meanwhile; it is
    // registered again all the same.
    for (const QString &id : std::as_const(m_unscheduled))
        pending.remove(id);
    const ReminderList upcoming = window();
    m_refillAt = upcoming.isEmpty() ? std::numeric_limits<double>::infinity()
                                    : upcoming.constFirst().date();
    for (qsizetype i = 0; i < std::min<qsizetype>(upcoming.size(), kScheduledWindow); ++i) {
        const QString id = upcoming.at(i).requestId();
        if (!pending.remove(id) || replacePending)
            schedule(upcoming.at(i));
    }
    if (pending.isEmpty())
        return;
    // Requests of later reminders are registered again as they come near; a pending request
    // that belongs to no reminder is not ours to judge and stays.
    const double now = TimePoints::toUnixSeconds(m_clock->now());
    for (const Reminder &reminder : std::as_const(m_reminders)) {
        const QString id = reminder.requestId();
        if (pending.contains(id) && double(TimePoints::wholeUnixSecond(reminder.date())) > now) {
            withdraw(reminder);
            pending.remove(id);
        }
    }
}

void ReminderStore::openNotificationSettings()
{
    NotificationSettings::open();
}

void ReminderStore::startClock()
{
    m_timer.start();
}

void ReminderStore::tick()
{
    Q_ASSERT_X(QThread::currentThread() == thread(), "ReminderStore::tick",
        "the store is confined to its thread");
    const TimePoint now = m_clock->now();
    // The series move on and the clock moves in one step, so that no view ever sees a series
    // among the sent reminders or its fresh copy among the upcoming ones.
    if (advanceDueSeries(now)) {
        m_now = now;
        Q_EMIT remindersChanged();
    }
    // Also what the load advanced: this process writes the file. Tried once; the next change
    // saves the whole list anyway.
    if (m_unsavedAdvance) {
        m_unsavedAdvance = false;
        save();
    }
    setNow(now);
    if (m_now >= m_refillAt && !m_refilling)
        refill();
}

void ReminderStore::setReminders(ReminderList reminders)
{
    if (reminders == m_reminders) {
        m_reminders = std::move(reminders);
        return;
    }
    m_reminders = std::move(reminders);
    updateSeriesDue();
    Q_EMIT remindersChanged();
}

void ReminderStore::advanceSeries()
{
    const bool advanced = advanceDueSeries(m_clock->now());
    if (advanced)
        Q_EMIT remindersChanged();
    if (advanced || m_unsavedAdvance)
        save();
}

bool ReminderStore::advanceDueSeries(TimePoint now)
{
    if (!(m_seriesDueAt <= now))
        return false;
    ReminderList list;
    list.reserve(m_reminders.size() + 1);
    ReminderList copies;
    QSet<QUuid> ids;
    for (const Reminder &reminder : std::as_const(m_reminders))
        ids.insert(reminder.id());
    for (const Reminder &reminder : std::as_const(m_reminders)) {
        if (!reminder.repeats() || reminder.date() > now) {
            list.append(reminder);
            continue;
        }
        const std::optional<Recurrence> recurrence
            = Recurrence::parse(reminder.repeat(), reminder.zone());
        const Recurrence::Position position = recurrence
            ? recurrence->positionAt(reminder.date(), now)
            : Recurrence::Position { reminder.date(), std::nullopt };
        const TimePoint due = position.latestDue.value_or(reminder.date());
        // Its id is the request id of that occurrence, so the journal line that records its
        // delivery also stands for the copy, and a second advance finds it there.
        const QUuid copyId = Reminder::occurrenceId(reminder.id(), due);
        if (!ids.contains(copyId)) {
            Reminder copy(copyId, reminder.text(), due);
            // An occurrence acknowledged on another device is handled here too.
            if (reminder.acknowledged() && *reminder.acknowledged() >= due)
                copy = copy.acknowledgedAt(*reminder.acknowledged());
            copies.append(copy);
            ids.insert(copyId);
        }
        if (position.next) {
            list.append(reminder.movedTo(*position.next));
        } else {
            qCWarning(lcStore) << "repeat rule" << reminder.repeat() << "has no occurrence after"
                               << TimePoints::wholeUnixSecond(due) << ": the series ends with it";
        }
    }
    list.append(copies);
    m_reminders = std::move(list);
    m_unsavedAdvance = true;
    updateSeriesDue();
    return true;
}

void ReminderStore::updateSeriesDue()
{
    m_seriesDueAt = std::numeric_limits<double>::infinity();
    for (const Reminder &reminder : std::as_const(m_reminders)) {
        if (reminder.repeats())
            m_seriesDueAt = std::min(m_seriesDueAt, reminder.date());
    }
}

void ReminderStore::setNotificationsAllowed(bool allowed)
{
    if (allowed == m_notificationsAllowed)
        return;
    m_notificationsAllowed = allowed;
    Q_EMIT notificationsAllowedChanged();
}

void ReminderStore::onRequestRefused(const QString &identifier)
{
    // Only reminders still held count: a refusal may come after a removal.
    for (const Reminder &reminder : std::as_const(m_reminders)) {
        if (reminder.requestId() == identifier) {
            if (!m_unscheduled.contains(identifier)) {
                m_unscheduled.insert(identifier);
                Q_EMIT unscheduledChanged();
            }
            return;
        }
    }
}

void ReminderStore::setScheduled(const QString &identifier)
{
    if (m_unscheduled.remove(identifier))
        Q_EMIT unscheduledChanged();
}

void ReminderStore::setNow(TimePoint now)
{
    if (now == m_now)
        return;
    m_now = now;
    Q_EMIT nowChanged();
}

void ReminderStore::schedule(const Reminder &reminder)
{
    NotificationRequest request;
    request.identifier = reminder.requestId();
    request.title = reminder.text();
    request.defaultSound = true;
    request.triggerUnixSecond = TimePoints::wholeUnixSecond(reminder.date());
    request.ringsUntilResponse = reminder.ringsUntilResponse();
    // Asked again: a refusal of this request says so anew.
    setScheduled(request.identifier);
    m_center->add(request);
    // Each alert ahead still to come is a request of its own, registered with its reminder.
    const double now = TimePoints::toUnixSeconds(m_clock->now());
    for (const int seconds : reminder.alerts()) {
        const qint64 trigger = request.triggerUnixSecond - seconds;
        if (!(double(trigger) > now))
            continue;
        NotificationRequest alert;
        alert.identifier = reminder.alertRequestId(seconds);
        alert.title = AlertText::title(seconds, reminder.text());
        alert.triggerUnixSecond = trigger;
        alert.alert = true;
        m_center->add(alert);
    }
}

void ReminderStore::withdraw(const Reminder &reminder)
{
    for (const QString &request : requestIds(reminder))
        m_center->removePending(request);
}

QStringList ReminderStore::alertRequestIds(const Reminder &reminder)
{
    QStringList ids;
    for (const int seconds : reminder.alerts())
        ids.append(reminder.alertRequestId(seconds));
    return ids;
}

QStringList ReminderStore::requestIds(const Reminder &reminder)
{
    return QStringList { reminder.requestId() } + alertRequestIds(reminder);
}

bool ReminderStore::save()
{
    if (m_keepAsideBeforeSave) {
        // The file that failed to load is the user's data: move it aside before the current
        // list replaces it, and write nothing while that is impossible.
        const std::optional<QString> kept
            = PrivateFile::keepAside(m_fileURL, TimePoints::toUnixSeconds(m_clock->now()));
        if (!kept)
            return false;
        m_keepAsideBeforeSave = false;
    }
    const std::optional<QByteArray> bytes = ReminderWriter::encode(m_reminders);
    if (!bytes) {
        qCDebug(lcStore) << "cannot encode the reminder list";
        return false;
    }
    {
        // Another process that applies a change while no window runs holds it for a moment.
        const StoreLock lock(m_fileURL, StoreLock::kDefaultBound);
        if (!ReminderFile::write(m_fileURL, *bytes))
            return false;
    }
    m_unsavedAdvance = false;
    if (m_deliveryRecord) {
        QSet<QString> ids;
        ids.reserve(m_reminders.size());
        for (const Reminder &reminder : std::as_const(m_reminders)) {
            for (const QString &id : requestIds(reminder))
                ids.insert(id);
        }
        m_deliveryRecord->forgetAllBut(ids);
    }
    return true;
}

void ReminderStore::load()
{
    std::variant<ReminderList, ReminderFile::Failure> result;
    {
        const StoreLock lock(m_fileURL, StoreLock::kDefaultBound);
        if (m_onUnreadable == OnUnreadable::Recover) {
            result = ReminderFile::loadRecovering(m_fileURL);
        } else if (auto loaded = ReminderFile::load(m_fileURL);
                   auto *error = std::get_if<ReminderFile::LoadError>(&loaded)) {
            result = ReminderFile::Failure { *error, {} };
        } else {
            result = std::move(std::get<ReminderList>(loaded));
        }
        if (auto *failure = std::get_if<ReminderFile::Failure>(&result);
            failure && failure->error != ReminderFile::LoadError::Missing) {
            if (m_onUnreadable == OnUnreadable::Recover) {
                ReminderList recovered = std::move(failure->recovered);
                recover(recovered);
                result = std::move(recovered);
            } else {
                m_keepAsideBeforeSave = true;
            }
        }
    }
    auto *list = std::get_if<ReminderList>(&result);
    if (!list)
        return;
    for (Reminder &reminder : *list) {
        if (!reminder.repeats())
            continue;
        if (const auto error = Recurrence::check(reminder.repeat(), reminder.zone())) {
            qCWarning(lcStore) << "repeat rule" << reminder.repeat() << "in zone" << reminder.zone()
                               << "refused (" << int(*error)
                               << "): the reminder is kept once, at its date";
            reminder = reminder.withoutRepeat();
        }
    }
    setReminders(std::move(*list));
    // In memory only: which process writes the advance is the caller's choice.
    advanceDueSeries(m_clock->now());
}

void ReminderStore::recover(const ReminderList &recovered)
{
    // The user's data: moved aside before anything is written in its place, never replaced.
    const std::optional<QString> kept
        = PrivateFile::keepAside(m_fileURL, TimePoints::toUnixSeconds(m_clock->now()));
    m_recovery = Recovery { kept.value_or(QString()), recovered.size() };
    qCWarning(lcStore) << "the store file could not be read; kept as" << m_recovery->keptAs
                       << "with" << recovered.size() << "reminders brought back";
    if (!kept) {
        // Left in place: the first save tries again, and this list stays in memory meanwhile.
        m_keepAsideBeforeSave = true;
        return;
    }
    // Written as read, so that the next start loads what this one shows. Where it cannot be
    // written (a full disk), the clock's next tick tries once more, like an unsaved advance.
    const std::optional<QByteArray> bytes = ReminderWriter::encode(recovered);
    if (!bytes || !ReminderFile::write(m_fileURL, *bytes))
        m_unsavedAdvance = true;
}

void ReminderStore::dismissRecovery()
{
    if (!m_recovery)
        return;
    m_recovery.reset();
    Q_EMIT recoveryChanged();
}
