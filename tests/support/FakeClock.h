#pragma once

#include "time/Clock.h"

/// A wall clock that stands still until a test sets or advances it.
class FakeClock final : public Clock
{
public:
    explicit FakeClock(TimePoint start = 0);

    TimePoint now() const override;
    void set(TimePoint t);
    void advance(double seconds);

private:
    TimePoint m_now;
};
