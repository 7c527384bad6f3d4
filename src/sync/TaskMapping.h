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
/// VTIMEZONEs); nothing for malformed input, another component or several different UIDs.
std::optional<RemoteTask> read(const QByteArray &ics);

/// The resource for `reminder` under `uid`: UID, SUMMARY, DUE (UTC, to the second), DTSTAMP and
/// LAST-MODIFIED at `modified`, one VALARM with ACTION:DISPLAY and an absolute trigger at the due
/// second, and the RRULE (with DTSTART in the reminder's zone) for a repeating reminder. Given the
/// resource as the server last had it (`previous`), every property and component Tollo does not
/// own is kept as it was, and only Tollo's own are replaced.
QByteArray write(const Reminder &reminder, const QString &uid, TimePoint modified,
    const QByteArray &previous = {});

/// The reminder id for a task's UID: the UID itself where it is a UUID, otherwise a name-based
/// (version 5) UUID of it, so that one UID always gives the same reminder.
QUuid reminderIdFor(const QString &uid);

/// The reminder a task becomes, with `reminderIdFor(task.uid)`; nothing where
/// `!task.becomesReminder()`.
std::optional<Reminder> reminderFor(const RemoteTask &task);

} // namespace TaskMapping
