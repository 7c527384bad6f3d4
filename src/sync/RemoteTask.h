#pragma once

#include "time/TimePoint.h"

#include <QByteArray>
#include <QString>
#include <optional>

/// What Tollo reads of one task on the server (one iCalendar VTODO).
struct RemoteTask
{
    /// The task's UID, exactly as the server has it.
    QString uid;
    /// SUMMARY, unfolded and unescaped.
    QString text;
    /// The earlier of DUE and the earliest absolute alarm trigger; none when it has neither.
    std::optional<TimePoint> when;
    /// The RRULE value text, empty when it does not repeat.
    QString repeat;
    /// The IANA zone the task's times name (TZID), empty for UTC or floating times.
    QByteArray zone;
    /// LAST-MODIFIED, where the task has one.
    std::optional<TimePoint> lastModified;
    /// STATUS:COMPLETED or STATUS:CANCELLED (or a COMPLETED date).
    bool finished = false;

    /// Whether this task becomes a reminder: not finished, with a time and a text.
    bool becomesReminder() const;
};
