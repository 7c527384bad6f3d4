#pragma once

#include "store/ReminderStore.h"
#include "support/FakeClock.h"
#include "support/InMemoryNotificationCenter.h"

#include <QColor>
#include <QTemporaryDir>

#include <memory>

/// A store on a fake clock, an in-memory centre and a file in a temporary folder.
struct StoreFixture
{
    explicit StoreFixture(TimePoint start);

    /// Moves the fake wall clock and lets the store's clock follow it.
    void advance(double seconds);

    QTemporaryDir dir;
    std::shared_ptr<FakeClock> clock;
    InMemoryNotificationCenter center;
    std::unique_ptr<ReminderStore> store;
};

/// The time point of a UTC wall time.
TimePoint utc(int year, int month, int day, int hour, int minute, int second, int msec = 0);

/// True when the channels differ by at most `tolerance`.
bool near(const QColor &a, const QColor &b, int tolerance = 6);
/// `top` with its alpha laid over the opaque `bottom`.
QColor over(const QColor &top, const QColor &bottom);
