#pragma once

#include "store/Reminder.h"
#include "sync/RemoteTask.h"

#include <QByteArray>
#include <QString>
#include <QUuid>
#include <optional>

/// One reminder = one iCalendar VTODO resource, both ways, through libical.
namespace TaskMapping {

/// The task in a calendar object resource (a VCALENDAR holding one VTODO, possibly with
/// VTIMEZONEs and overrides of single occurrences, of which the master is read); nothing for
/// malformed input, another component, a task without UID or several different UIDs.
std::optional<RemoteTask> read(const QByteArray &ics);

/// The resource for `reminder` under `uid`: UID, SUMMARY, DUE (UTC, to the second), DTSTAMP and
/// LAST-MODIFIED at `modified`, and one VALARM with ACTION:DISPLAY and the text, with an absolute
/// trigger at the due second. A repeating reminder has DTSTART and DUE in its zone's wall time
/// (with libical's VTIMEZONE of the zone), its RRULE, and the alarm's trigger relative to each
/// occurrence's start (an absolute one would fire once). Given the resource as the server last
/// had it (`previous`, with the same UID), every property, parameter and component Tollo does not
/// own is kept as it was; Tollo owns SUMMARY, DUE (DURATION goes, it excludes DUE), DTSTAMP,
/// LAST-MODIFIED, the RRULE where it could hold it, and the alarm marked `X-TOLLO-ALARM`. The
/// task's times move with the reminder and the other alarms keep their distance from it; a
/// display alarm of another client firing at the old due time or at the time the reminder was
/// read from stays as that client wrote it, and only a task without one gets Tollo's alarm.
QByteArray write(const Reminder &reminder, const QString &uid, TimePoint modified,
    const QByteArray &previous = {});

/// A recurrence rule in the form `read` gives it (libical's order of the parts), for comparing a
/// reminder's rule with a task's; empty for a rule libical cannot read.
QString canonicalRepeat(const QString &rule);

/// The reminder id for a task's UID: the UID itself where it is a UUID, otherwise a name-based
/// (version 5) UUID of it, so that one UID always gives the same reminder.
QUuid reminderIdFor(const QString &uid);

/// The reminder a task becomes, with `reminderIdFor(task.uid)`; nothing where
/// `!task.becomesReminder()`.
std::optional<Reminder> reminderFor(const RemoteTask &task);

} // namespace TaskMapping
