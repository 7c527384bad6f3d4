#pragma once

#include "time/TimePoint.h"

#include <QList>
#include <QString>
#include <QUuid>

#include <cstddef>

/// One reminder: what to be reminded of, and when. Never changed after creation.
class Reminder
{
public:
    /// A reminder with a fresh random (version 4) id. Checks nothing; the store validates.
    Reminder(QString text, TimePoint date);
    /// A reminder with a given id, as read from the store file.
    Reminder(QUuid id, QString text, TimePoint date);

    const QUuid &id() const { return m_id; }
    const QString &text() const { return m_text; }
    TimePoint date() const { return m_date; }

    /// The id's text form: 36 characters, upper-case hexadecimal, no braces. Also the
    /// identifier of the reminder's notification request.
    QString idText() const;

    friend bool operator==(const Reminder &a, const Reminder &b);

private:
    QUuid m_id;
    QString m_text;
    TimePoint m_date;
};

using ReminderList = QList<Reminder>;

/// Combines id, text and date, in that order.
size_t qHash(const Reminder &reminder, size_t seed = 0) noexcept;

/// The upper-case, brace-less text form of a UUID.
QString uuidText(const QUuid &id);
