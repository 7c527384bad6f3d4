#pragma once

#include "time/TimePoint.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUuid>

#include <cstddef>
#include <optional>

/// One reminder: what to be reminded of, and when. Never changed after creation. A repeating
/// reminder also has a repeat rule (an RFC 5545 recurrence rule value) and the IANA time zone it
/// repeats in; its date is then its next occurrence.
class Reminder
{
public:
    /// A reminder with a fresh random (version 4) id. Checks nothing; the store validates.
    Reminder(QString text, TimePoint date);
    /// A reminder with a given id, as read from the store file.
    Reminder(QUuid id, QString text, TimePoint date);
    /// A repeating reminder (one-shot when `repeat` is empty). Checks nothing; the store validates.
    Reminder(QUuid id, QString text, TimePoint date, QString repeat, QByteArray zone);

    const QUuid &id() const { return m_id; }
    const QString &text() const { return m_text; }
    TimePoint date() const { return m_date; }
    /// The repeat rule; empty for a one-shot reminder.
    const QString &repeat() const { return m_repeat; }
    /// The IANA zone the rule repeats in; empty for a one-shot reminder.
    const QByteArray &zone() const { return m_zone; }
    bool repeats() const { return !m_repeat.isEmpty(); }
    /// The alerts ahead: seconds before the date at which an extra notification announces the
    /// reminder, ascending, each in [1, kMaxAlertSeconds]. Empty for most reminders.
    const QList<int> &alerts() const { return m_alerts; }

    /// Whether its notification keeps ringing until the user responds (critical, the sound
    /// repeated); false for most reminders.
    bool ringsUntilResponse() const { return m_ringsUntilResponse; }
    /// The same reminder, ringing until the user responds or not.
    Reminder withRingingUntilResponse(bool rings) const;

    /// The longest alert ahead kept: a week.
    static constexpr int kMaxAlertSeconds = 7 * 24 * 3600;
    /// The same reminder with these alerts ahead: out-of-range ones dropped, sorted, once each.
    Reminder withAlerts(QList<int> secondsBefore) const;
    /// The identifier of the request of the alert `secondsBefore` the occurrence at `date()`: a
    /// name-based UUID of the request id, the date's second and the offset, so that a moved
    /// reminder's alerts are new requests, shown again.
    QString alertRequestId(int secondsBefore) const;

    /// The same reminder at another date.
    Reminder movedTo(TimePoint date) const;
    /// The same reminder, one-shot.
    Reminder withoutRepeat() const;

    /// When the user last acted on its notification (closed it, snoozed it, opened Tollo from
    /// it), here or on another device (an alarm's ACKNOWLEDGED); none where never. Kept when the
    /// reminder moves.
    const std::optional<TimePoint> &acknowledged() const { return m_acknowledged; }
    /// The same reminder acknowledged at `when`, or at its acknowledgement where that is later.
    Reminder acknowledgedAt(TimePoint when) const;
    /// Whether its notification at `date()` is handled: acknowledged at or after that second.
    bool isAcknowledged() const;

    /// The id's text form: 36 characters, upper-case hexadecimal, no braces. Also the
    /// identifier of the reminder's notification request.
    QString idText() const;
    /// The identifier of the notification request for the occurrence at `date()`, also its line
    /// in the delivery journal: the id text for a one-shot reminder; for a repeating one the
    /// text of `occurrenceId(id(), date())`, so that each occurrence has a request, a timer and
    /// a journal line of its own.
    QString requestId() const;
    /// A name-based (version 5) UUID of a series and one occurrence's whole Unix second: the id
    /// of that occurrence's request and of its copy among the sent reminders.
    static QUuid occurrenceId(const QUuid &series, TimePoint occurrence);

    friend bool operator==(const Reminder &a, const Reminder &b);

private:
    QUuid m_id;
    QString m_text;
    TimePoint m_date;
    QString m_repeat;
    QByteArray m_zone;
    std::optional<TimePoint> m_acknowledged;
    QList<int> m_alerts;
    bool m_ringsUntilResponse = false;
};

using ReminderList = QList<Reminder>;

/// Combines id, text, date, repeat rule, zone, alerts and ringing, in that order.
size_t qHash(const Reminder &reminder, size_t seed = 0) noexcept;

/// The upper-case, brace-less text form of a UUID.
QString uuidText(const QUuid &id);
