/*
 * Holds a settable time point that now() returns until set or advance changes it.
 */
#include "support/FakeClock.h"

FakeClock::FakeClock(TimePoint start)
    : m_now(start)
{ }

TimePoint FakeClock::now() const
{
    return m_now;
}

void FakeClock::set(TimePoint t)
{
    m_now = t;
}

void FakeClock::advance(double seconds)
{
    m_now += seconds;
}
