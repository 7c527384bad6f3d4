#pragma once

#include "time/TimePoint.h"
#include "time/TimeContext.h"

#include <QString>

namespace ReminderTime {

/// A fresh entry's time: `now + 900 s`, moved forward to the next whole minute unless it is on one.
/// Outside the years 1 to 9999 the calendar is not asked and the result is `now + 900 s`.
TimePoint defaultDate(TimePoint now, const TimeContext &context);

/// 09:00:00 on the calendar day after `now`'s (first occurrence; inside a DST gap the next
/// existing time). Falls back as the calendar requires; outside the years 1 to 9999 gives `now`.
TimePoint tomorrowMorning(TimePoint now, const TimeContext &context);

/// True when `text` without leading and trailing spaces and tabs is not empty and `date > now`.
/// Line breaks are not trimmed here.
bool canKeep(const QString &text, TimePoint date, TimePoint now);

/// "in 42s", "in 4 min", "in 1 h 5 min", "in 1 d 1 h": the time from `now` until `date`, in whole
/// seconds truncated toward zero and saturated, so any pair of values gives a text.
QString countdown(TimePoint date, TimePoint now);

} // namespace ReminderTime
