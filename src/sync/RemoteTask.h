#pragma once

#include "time/TimePoint.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

/// What Tollo reads of one task on the server (one iCalendar VTODO).
struct RemoteTask
{
    /// The task's UID, exactly as the server has it.
    QString uid;
    /// SUMMARY, unfolded and unescaped, a tab as a space and other control characters dropped;
    /// where it is blank, the first line of DESCRIPTION that is not.
    QString text;
    /// The earliest of DUE and the first firing of each display or audio alarm (absolute, or
    /// relative to DTSTART or, with RELATED=END, to DUE); none when it has none of these. Floating
    /// times are read in this machine's zone; a date without time at 09:00 there. Times after the
    /// year 3000 (which libical cannot write) count as unreadable. Alarms that fire before the
    /// latest one at or before DUE (any alarm where there is no DUE), within a week of it, are
    /// alerts ahead of it, not its time.
    std::optional<TimePoint> when;
    /// The alerts ahead: seconds before `when` at which the task's other alarms fire, ascending.
    QList<int> alerts;
    /// An alarm at `when` repeats (REPEAT) at most five minutes apart (DURATION): it keeps
    /// ringing until the user responds.
    bool ringsUntilResponse = false;
    /// The RRULE value text in libical's form (`TaskMapping::canonicalRepeat`), empty when it does
    /// not repeat.
    QString repeat;
    /// For a repeating task, the zone its rule repeats in: the IANA zone its DTSTART (or DUE)
    /// names, `UTC` for UTC times, this machine's zone for floating times; empty otherwise, or
    /// where the TZID names no zone Tollo knows.
    QByteArray zone;
    /// LAST-MODIFIED, where the task has one.
    std::optional<TimePoint> lastModified;
    /// STATUS:COMPLETED or STATUS:CANCELLED, or a COMPLETED date.
    bool finished = false;
    /// When the user acted on the alarm that fires at `when` (RFC 9074's ACKNOWLEDGED; the latest
    /// where several fire then); none where nobody did. For a repeating task, every occurrence
    /// up to it.
    std::optional<TimePoint> acknowledged;
    /// For a repeating task, the occurrences finished elsewhere: those whose override (a VTODO
    /// with the same UID and a RECURRENCE-ID) is finished, each at the time it would remind of
    /// (its RECURRENCE-ID at the master's distance between its start and `when`).
    QList<TimePoint> finishedOccurrences;

    /// Whether this task becomes a reminder: not finished, with a time and a text.
    bool becomesReminder() const;
};
