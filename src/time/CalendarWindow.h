#pragma once

#include "time/TimePoint.h"

#include <optional>

/// The span of instants the calendar logic and the formatters work in: the years 1 to 9999
/// (UTC). Outside it some calendar systems get slow and the texts become meaningless.
namespace CalendarWindow {

/// 0001-01-01T00:00:00Z and 9999-12-31T23:59:59Z as Unix seconds.
inline constexpr double kFirstUnixSecond = -62135596800.0;
inline constexpr double kLastUnixSecond = 253402300799.0;

/// `t` as Unix milliseconds when it lies inside the window, else nothing (also for NaN).
std::optional<double> unixMillis(TimePoint t);

/// `t` as Unix milliseconds, moved to the nearer end of the window; nothing for NaN.
std::optional<double> clampedUnixMillis(TimePoint t);

/// The time point of a whole number of Unix milliseconds.
TimePoint fromUnixMillis(double unixMillis);

} // namespace CalendarWindow
