#pragma once

#include "store/Reminder.h"

#include <QByteArray>

/// Every reminder as one iCalendar file: a VCALENDAR holding one VTODO per reminder, as sync
/// writes it (`TaskMapping`: UID the id, SUMMARY, DUE, a display VALARM, RRULE and DTSTART in
/// the zone's wall time for a series) and each zone's VTIMEZONE once.
namespace CalendarExport {

QByteArray write(const ReminderList &reminders, TimePoint now);

} // namespace CalendarExport
