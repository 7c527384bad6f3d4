/*
 * Implements Reminder as a value: every change returns a modified copy and leaves the original
 * alone. Occurrence and alert request ids are version 5 UUIDs of the reminder's id and the
 * occurrence's whole Unix second, so the same reminder and date always give the same ids, while a
 * moved date gives new ones.
 */
#include "store/Reminder.h"

#include <QHashFunctions>

#include <algorithm>
#include <utility>

Reminder::Reminder(QString text, TimePoint date)
    : Reminder(QUuid::createUuid(), std::move(text), date)
{
}

Reminder::Reminder(QUuid id, QString text, TimePoint date)
    : m_id(id)
    , m_text(std::move(text))
    , m_date(date)
{
}

Reminder::Reminder(QUuid id, QString text, TimePoint date, QString repeat, QByteArray zone)
    : m_id(id)
    , m_text(std::move(text))
    , m_date(date)
    , m_repeat(std::move(repeat))
    , m_zone(std::move(zone))
{
    // A one-shot reminder never keeps a zone, so two one-shots that differ only in the zone passed
    // in come out equal.
    if (m_repeat.isEmpty())
        m_zone.clear();
}

Reminder Reminder::movedTo(TimePoint date) const
{
    Reminder moved = *this;
    moved.m_date = date;
    return moved;
}

Reminder Reminder::withoutRepeat() const
{
    Reminder oneShot = *this;
    oneShot.m_repeat.clear();
    oneShot.m_zone.clear();
    return oneShot;
}

Reminder Reminder::acknowledgedAt(TimePoint when) const
{
    Reminder acknowledged = *this;
    // The acknowledgement only moves forward: an earlier `when` leaves the later time in place.
    if (!m_acknowledged || *m_acknowledged < when)
        acknowledged.m_acknowledged = when;
    return acknowledged;
}

bool Reminder::isAcknowledged() const
{
    // Compared by whole seconds, so an acknowledgement earlier within the date's own second still
    // counts as handled.
    return m_acknowledged
        && TimePoints::wholeUnixSecond(*m_acknowledged) >= TimePoints::wholeUnixSecond(m_date);
}

Reminder Reminder::withAlerts(QList<int> secondsBefore) const
{
    // Out-of-range values are dropped, then the rest are sorted and deduplicated: {600, 0, 600,
    // 60} becomes {60, 600}.
    secondsBefore.removeIf([](int s) { return s < 1 || s > kMaxAlertSeconds; });
    std::sort(secondsBefore.begin(), secondsBefore.end());
    secondsBefore.erase(
        std::unique(secondsBefore.begin(), secondsBefore.end()), secondsBefore.end());
    Reminder result = *this;
    result.m_alerts = std::move(secondsBefore);
    return result;
}

Reminder Reminder::withRingingUntilResponse(bool rings) const
{
    Reminder result = *this;
    result.m_ringsUntilResponse = rings;
    return result;
}

QString Reminder::alertRequestId(int secondsBefore) const
{
    // The name joins the date's second and the offset, so the same offset at a new date gives a
    // different request id.
    return uuidText(QUuid::createUuidV5(m_id,
        QByteArray::number(TimePoints::wholeUnixSecond(m_date)) + "-alert-"
            + QByteArray::number(secondsBefore)));
}

QString Reminder::idText() const
{
    return uuidText(m_id);
}

QString Reminder::requestId() const
{
    // A repeating reminder needs one id per occurrence; a one-shot reminder has only one
    // occurrence, so its own id serves.
    return repeats() ? uuidText(occurrenceId(m_id, m_date)) : idText();
}

QUuid Reminder::occurrenceId(const QUuid &series, TimePoint occurrence)
{
    return QUuid::createUuidV5(series, QByteArray::number(TimePoints::wholeUnixSecond(occurrence)));
}

bool operator==(const Reminder &a, const Reminder &b)
{
    return a.m_id == b.m_id && a.m_text == b.m_text && a.m_date == b.m_date
        && a.m_repeat == b.m_repeat && a.m_zone == b.m_zone && a.m_acknowledged == b.m_acknowledged
        && a.m_alerts == b.m_alerts && a.m_ringsUntilResponse == b.m_ringsUntilResponse;
}

// Hashes a subset of the fields operator== compares, which keeps equal reminders hashing equal.
size_t qHash(const Reminder &reminder, size_t seed) noexcept
{
    return qHashMulti(seed, reminder.id(), reminder.text(), reminder.date(), reminder.repeat(),
        reminder.zone(), reminder.alerts());
}

QString uuidText(const QUuid &id)
{
    return id.toString(QUuid::WithoutBraces).toUpper();
}
