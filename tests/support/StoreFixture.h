#pragma once

#include "store/Reminder.h"
#include "store/ReminderStore.h"
#include "support/FakeClock.h"
#include "support/InMemoryNotificationCenter.h"
#include "time/TimePoint.h"

#include <QByteArray>
#include <QDateTime>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

/// A reminder store on a fake wall clock, an in-memory notification centre and a store file
/// (`<folder>/reminders.json`) in a private temporary folder.
struct StoreFixture
{
    enum class Mode {
        /// For views and windows: the store is open from the start (`store`), the centre
        /// answers at once and has authorized notifications.
        Window,
        /// For the store itself: files are written first, then each `makeStore()` starts a
        /// store as a launch would; the centre answers later, its status not determined.
        Store,
    };

    explicit StoreFixture(TimePoint start, Mode mode = Mode::Window);

    /// A new store on the fixture's file, clock and centre, loading the file as a launch does.
    std::unique_ptr<ReminderStore> makeStore(
        ReminderStore::OnUnreadable onUnreadable = ReminderStore::OnUnreadable::KeepAsideAtSave);
    /// Moves the fake wall clock and lets the open store's clock follow it.
    void advance(double seconds);

    /// Writes `bytes` as the store file, creating its folder.
    void writeFile(const QByteArray &bytes);
    /// Writes `list` as the store file, as the store would.
    void writeList(const ReminderList &list);
    /// The names in the store file's folder, hidden ones too, sorted.
    QStringList folderEntries() const;

    /// The time point of a wall time.
    static TimePoint at(const QDateTime &time);

    QTemporaryDir dir;
    QString folder;
    QString path;
    std::shared_ptr<FakeClock> clock;
    InMemoryNotificationCenter center;
    /// The open store (`Mode::Window`), else empty.
    std::unique_ptr<ReminderStore> store;
};

/// The time point of a UTC wall time.
TimePoint utc(int year, int month, int day, int hour, int minute, int second, int msec = 0);
