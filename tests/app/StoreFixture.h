/*
 * Assembles a reminder store on a fake clock, an in-memory notification centre set to authorized,
 * and a file in its own temporary folder. Members are initialised in declaration order, and
 * store's constructor uses dir's path and center's address, so dir, clock and center must stay
 * declared before store.
 */
#pragma once

#include "store/ReminderStore.h"
#include "support/FakeClock.h"
#include "support/InMemoryNotificationCenter.h"

#include <QDateTime>
#include <QTemporaryDir>
#include <memory>

// A store on a fake clock, an in-memory centre and a private file, for window tests.
struct StoreFixture
{
    explicit StoreFixture(const QDateTime &start)
        : clock(std::make_shared<FakeClock>(at(start)))
        , store(clock, dir.filePath(QStringLiteral("reminders.json")), &center)
    {
        center.setStatus(AuthorizationStatus::Authorized);
    }

    static TimePoint at(const QDateTime &time)
    {
        // Only whole seconds are kept; the fraction of a second is dropped.
        return TimePoints::fromUnixSeconds(static_cast<double>(time.toSecsSinceEpoch()));
    }

    void advance(double seconds)
    {
        clock->advance(seconds);
        // The store is ticked after the clock moves, so it acts on the new time at once.
        store.tick();
    }

    QTemporaryDir dir;
    std::shared_ptr<FakeClock> clock;
    InMemoryNotificationCenter center;
    ReminderStore store;
};
