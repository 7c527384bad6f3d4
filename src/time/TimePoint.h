#pragma once

#include <QtGlobal>

/// A time point: seconds since 2001-01-01 00:00:00 UTC, with fractions, compared as that number.
using TimePoint = double;

namespace TimePoints {

/// Seconds between the Unix epoch and the reference instant 2001-01-01 00:00:00 UTC.
inline constexpr double kUnixOffset = 978307200.0;

/// Converts to Unix seconds (with fractions).
double toUnixSeconds(TimePoint t);
/// Converts from Unix seconds (with fractions).
TimePoint fromUnixSeconds(double unixSeconds);
/// The whole second in which `t` falls, as Unix seconds; saturates for values far outside any calendar.
qint64 wholeUnixSecond(TimePoint t);
/// Truncates toward zero to a signed 64-bit integer, saturating instead of overflowing (NaN gives 0).
qint64 saturatingTruncate(double seconds);

} // namespace TimePoints
