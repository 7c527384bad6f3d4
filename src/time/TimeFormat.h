#pragma once

#include "time/TimePoint.h"
#include "time/TimeContext.h"

#include <QString>
#include <optional>

/// Times outside the years 1 to 9999 are formatted as the nearer end of that span; a time that
/// is not a number gives an empty text.
namespace TimeFormat {

/// "Today", "Tomorrow", "Yesterday" relative to `wallNow`'s calendar day, else the locale's
/// abbreviated weekday, day and month ("Mon, Dec 15"), never a year.
QString dayLabel(TimePoint date, TimePoint wallNow, const TimeContext &context);

/// Hour and minute in the locale's own 12- or 24-hour cycle ("9:05 AM", "09:05").
QString timeOfDay(TimePoint t, const TimeContext &context);

/// A recent past time with its day: "Today 14:00", "Yesterday 14:00", then the locale's
/// abbreviated weekday ("Mon 14:00") up to six days back, and `dayLabel`'s form before that.
QString recentDayAndTime(TimePoint t, TimePoint wallNow, const TimeContext &context);

/// The locale's complete date without time ("Monday, December 15, 2025").
QString completeDate(TimePoint t, const TimeContext &context);

/// Calendar days from `wallNow`'s local day to `date`'s: 0 the same day, 1 the next, -1 the one
/// before; nothing for a time that is not a number.
std::optional<qint64> daysBetween(TimePoint wallNow, TimePoint date, const TimeContext &context);

/// The full weekday, day and month with the time of day, in the locale's own words and order
/// ("Monday, December 15 at 9:05 AM"), never a year.
QString longDayAndTime(TimePoint t, const TimeContext &context);

} // namespace TimeFormat
