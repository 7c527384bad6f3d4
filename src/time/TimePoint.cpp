/*
 * Converts time points to and from Unix seconds by shifting by the fixed offset, and turns them
 * into whole seconds without overflowing a 64-bit integer.
 */
#include "time/TimePoint.h"

#include <cmath>
#include <limits>

namespace TimePoints {

double toUnixSeconds(TimePoint t)
{
    return t + kUnixOffset;
}

TimePoint fromUnixSeconds(double unixSeconds)
{
    return unixSeconds - kUnixOffset;
}

qint64 saturatingTruncate(double seconds)
{
    if (std::isnan(seconds))
        return 0;
    // 2^63 is exactly representable; anything at or beyond it would overflow the conversion.
    constexpr double limit = 9223372036854775808.0;
    if (seconds >= limit)
        return std::numeric_limits<qint64>::max();
    if (seconds < -limit)
        return std::numeric_limits<qint64>::min();
    return static_cast<qint64>(seconds);
}

qint64 wholeUnixSecond(TimePoint t)
{
    // Flooring before truncating rounds negative fractions down: -0.5 gives -1, not 0.
    return saturatingTruncate(std::floor(toUnixSeconds(t)));
}

} // namespace TimePoints
