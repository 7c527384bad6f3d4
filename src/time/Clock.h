#pragma once

#include "time/TimePoint.h"

/// Source of the wall-clock time. Injected so tests can pin and advance time.
class Clock
{
public:
    virtual ~Clock() = default;
    virtual TimePoint now() const = 0;
};

/// The system's wall clock (CLOCK_REALTIME).
class SystemClock final : public Clock
{
public:
    TimePoint now() const override;
};
