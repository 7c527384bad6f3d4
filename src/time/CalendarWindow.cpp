/*
 * Converts time points to and from Unix milliseconds, refusing or clamping those outside the
 * year-1-to-9999 window.
 */
#include "time/CalendarWindow.h"

#include <algorithm>
#include <cmath>

namespace CalendarWindow {

std::optional<double> unixMillis(TimePoint t)
{
    const double seconds = TimePoints::toUnixSeconds(t);
    // Written negated so that NaN, which fails every comparison, is refused too.
    if (!(seconds >= kFirstUnixSecond && seconds <= kLastUnixSecond))
        return std::nullopt;
    return seconds * 1000.0;
}

std::optional<double> clampedUnixMillis(TimePoint t)
{
    const double seconds = TimePoints::toUnixSeconds(t);
    // Tested first because std::clamp would let NaN through.
    if (std::isnan(seconds))
        return std::nullopt;
    return std::clamp(seconds, kFirstUnixSecond, kLastUnixSecond) * 1000.0;
}

TimePoint fromUnixMillis(double unixMillis)
{
    return TimePoints::fromUnixSeconds(unixMillis / 1000.0);
}

} // namespace CalendarWindow
