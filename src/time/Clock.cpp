/*
 * Reads CLOCK_REALTIME and joins its seconds and nanoseconds into one time point.
 */
#include "time/Clock.h"

#include <ctime>

TimePoint SystemClock::now() const
{
    timespec ts {};
    clock_gettime(CLOCK_REALTIME, &ts);
    return TimePoints::fromUnixSeconds(static_cast<double>(ts.tv_sec) + ts.tv_nsec / 1e9);
}
