/*
 * Sets up the temporary folder, file path and fake clock; in Window mode it also opens a store at
 * once on a centre that answers synchronously and reports authorization.
 */
#include "support/StoreFixture.h"

#include "store/ReminderWriter.h"

#include <QDir>
#include <QFile>
#include <QTest>

StoreFixture::StoreFixture(TimePoint start, Mode mode)
    : folder(dir.path() + QStringLiteral("/Tollo"))
    , path(folder + QStringLiteral("/reminders.json"))
    , clock(std::make_shared<FakeClock>(start))
{
    if (mode == Mode::Store)
        return;
    // The centre is configured before makeStore, so the new store's first queries get immediate,
    // authorized answers.
    center.setSynchronous(true);
    center.setStatus(AuthorizationStatus::Authorized);
    store = makeStore();
}

std::unique_ptr<ReminderStore> StoreFixture::makeStore(ReminderStore::OnUnreadable onUnreadable)
{
    return std::make_unique<ReminderStore>(clock, path, &center, onUnreadable);
}

void StoreFixture::advance(double seconds)
{
    clock->advance(seconds);
    // Only a Window-mode fixture has an open store to tick; in Store mode only the clock moves.
    if (store)
        store->tick();
}

void StoreFixture::writeFile(const QByteArray &bytes)
{
    QDir().mkpath(folder);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // A short write fails the test instead of leaving a truncated file.
    QCOMPARE(file.write(bytes), bytes.size());
}

void StoreFixture::writeList(const ReminderList &list)
{
    writeFile(*ReminderWriter::encode(list));
}

QStringList StoreFixture::folderEntries() const
{
    return QDir(folder).entryList(
        QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

TimePoint StoreFixture::at(const QDateTime &time)
{
    // Milliseconds are kept as a fraction: 1500 ms becomes 1.5 s.
    return TimePoints::fromUnixSeconds(double(time.toMSecsSinceEpoch()) / 1000.0);
}

TimePoint utc(int year, int month, int day, int hour, int minute, int second, int msec)
{
    return StoreFixture::at(
        QDateTime(QDate(year, month, day), QTime(hour, minute, second, msec), Qt::UTC));
}
