#pragma once

#include "time/TimePoint.h"

#include <QByteArray>
#include <optional>

/// A wall-clock time as iCalendar writes it: a date and a time of day, no zone.
struct WallTime
{
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

/// Time zones and wall times of tasks, through ICU (the zones the reminders repeat in), so that a
/// task's times and Tollo's repeats agree on every daylight-saving change.
namespace TaskTimes {

/// The IANA zone ICU knows for a TZID: the name itself, a Windows zone name, or the IANA name at
/// the end of a path-like TZID (`/freeassociation.sourceforge.net/Europe/Berlin`); empty when none.
QByteArray ianaZone(const QByteArray &tzid);

/// Whether `wall` names a time of day on a real date in the years 1 to 9999: hours 0 to 23,
/// minutes 0 to 59, seconds 0 to 60 (a leap second). libical reads larger fields (a second of 99)
/// without complaint; such a time is unreadable, not rolled over.
bool isValid(const WallTime &wall);

/// The instant of `wall` in `zone` (an IANA name), to the second: a wall time that a
/// daylight-saving gap skips moves forward by the gap, one in a repeated hour is the first of the
/// two (as the reminders' repeats place them). Nothing for an unknown zone or a year outside
/// 1 to 9999 or a wall time that is not `isValid`.
std::optional<TimePoint> fromWallTime(const WallTime &wall, const QByteArray &zone);

/// The wall time in `zone` of the whole second in which `t` falls; nothing for an unknown zone or
/// an instant outside the years 1 to 9999.
std::optional<WallTime> toWallTime(TimePoint t, const QByteArray &zone);

/// The zone of this machine, in which floating times and dates are read.
QByteArray localZone();

} // namespace TaskTimes
