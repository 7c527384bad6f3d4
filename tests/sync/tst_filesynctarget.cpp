#include "deliver/FileSyncTarget.h"
#include "store/ReminderFile.h"
#include "support/StoreFixture.h"

#include <QFile>
#include <QProcess>
#include <QTest>
#include <functional>
#include <variant>

using namespace Qt::StringLiterals;

// The store file as a sync's target without a window: changed under the lock, never while a
// Tollo runs or after someone else changed it, and the timers follow the change.
class TestFileSyncTarget : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void applyChangesFileAndTimers();
    void refusesAndLeavesTheFile_data();
    void refusesAndLeavesTheFile();
    void unreadableFileIsNoEmptyList_data();
    void unreadableFileIsNoEmptyList();
};

namespace {

const TimePoint kNow = utc(2026, 12, 17, 9, 0, 0);

const Reminder kKept(
    QUuid::fromString(u"11111111-1111-4111-8111-111111111111"_s), u"kept"_s, kNow + 3600);
const Reminder kMoved(
    QUuid::fromString(u"22222222-2222-4222-8222-222222222222"_s), u"moved"_s, kNow + 7200);
const Reminder kGone(
    QUuid::fromString(u"33333333-3333-4333-8333-333333333333"_s), u"gone"_s, kNow + 9000);

ReminderList fileList(const QString &path)
{
    auto loaded = ReminderFile::load(path);
    return std::holds_alternative<ReminderList>(loaded) ? std::get<ReminderList>(loaded)
                                                        : ReminderList();
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

void TestFileSyncTarget::applyChangesFileAndTimers()
{
    StoreFixture fixture(kNow, StoreFixture::Mode::Store);
    fixture.center.setSynchronous(true);
    fixture.writeList({ kKept, kMoved, kGone });
    FileSyncTarget target(fixture.path, fixture.clock, &fixture.center, [] { return false; });
    QCOMPARE(target.load(), std::nullopt);
    QCOMPARE(target.reminders(), (ReminderList { kKept, kMoved, kGone }));

    const Reminder moved = kMoved.movedTo(kNow + 600);
    const Reminder added(QUuid::fromString(u"44444444-4444-4444-8444-444444444444"_s),
        u"from the phone"_s, kNow + 1200);
    QVERIFY(target.apply({ moved, added }, { kGone.id() }));
    QCOMPARE(target.refusal(), std::nullopt);

    ReminderList expected { kKept, moved, added };
    ReminderList onDisk = fileList(fixture.path);
    const auto byId = [](const Reminder &a, const Reminder &b) { return a.idText() < b.idText(); };
    std::sort(expected.begin(), expected.end(), byId);
    std::sort(onDisk.begin(), onDisk.end(), byId);
    QCOMPARE(onDisk, expected);
    QCOMPARE(target.reminders().size(), 3);

    // The new and the moved reminder hold a request at their new second; the removed one none.
    const auto &pending = fixture.center.pending();
    QVERIFY(pending.contains(added.idText()));
    QCOMPARE(pending.value(added.idText()).triggerUnixSecond,
        qint64(TimePoints::toUnixSeconds(added.date())));
    QVERIFY(pending.contains(moved.idText()));
    QCOMPARE(pending.value(moved.idText()).triggerUnixSecond,
        qint64(TimePoints::toUnixSeconds(moved.date())));
    QVERIFY(fixture.center.removed().contains(kGone.idText()));
    QVERIFY(!pending.contains(kGone.idText()));

    // The target's own write is no change by someone else: a second change goes through.
    QVERIFY(target.apply({}, { kKept.id() }));
    QCOMPARE(fileList(fixture.path).size(), 2);
}

void TestFileSyncTarget::refusesAndLeavesTheFile_data()
{
    QTest::addColumn<QString>("cause");
    QTest::newRow("a Tollo runs") << u"window"_s;
    QTest::newRow("the file changed since it was read") << u"changed"_s;
    QTest::newRow("another process holds the lock") << u"locked"_s;
}

void TestFileSyncTarget::refusesAndLeavesTheFile()
{
    QFETCH(QString, cause);
    StoreFixture fixture(kNow, StoreFixture::Mode::Store);
    fixture.center.setSynchronous(true);
    fixture.writeList({ kKept, kGone });
    bool windowRuns = false;
    FileSyncTarget target(
        fixture.path, fixture.clock, &fixture.center, [&windowRuns] { return windowRuns; });
    QCOMPARE(target.load(), std::nullopt);

    QProcess holder;
    if (cause == u"window"_s) {
        windowRuns = true;
    } else if (cause == u"changed"_s) {
        // A keep made in a window meanwhile.
        fixture.writeList({ kKept, kGone, kMoved });
    } else {
        // The lock is an flock on the store's folder, held here by another process.
        holder.start(u"flock"_s, { fixture.folder, u"cat"_s });
        QVERIFY(holder.waitForStarted());
        // Held once a try without waiting fails (exit code 1).
        QTRY_VERIFY_WITH_TIMEOUT(
            QProcess::execute(u"flock"_s, { u"-n"_s, fixture.folder, u"true"_s }) == 1, 10000);
    }
    const QByteArray before = fileBytes(fixture.path);

    QVERIFY(!target.apply({ kKept.movedTo(kNow + 60) }, { kGone.id() }));
    QVERIFY(target.refusal());
    QCOMPARE(target.windowAppeared(), cause == u"window"_s);
    QCOMPARE(fileBytes(fixture.path), before);
    QVERIFY(fixture.center.added().isEmpty());
    QVERIFY(fixture.center.removed().isEmpty());

    if (holder.state() != QProcess::NotRunning) {
        holder.closeWriteChannel();
        QVERIFY(holder.waitForFinished());
    }
}

void TestFileSyncTarget::unreadableFileIsNoEmptyList_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("not JSON") << QByteArray("{ not json");
    QTest::newRow("a reminder without a date")
        << QByteArray(R"([{"id":"11111111-1111-4111-8111-111111111111","text":"x"}])");
}

void TestFileSyncTarget::unreadableFileIsNoEmptyList()
{
    QFETCH(QByteArray, bytes);
    StoreFixture fixture(kNow, StoreFixture::Mode::Store);
    fixture.writeFile(bytes);
    FileSyncTarget target(fixture.path, fixture.clock, &fixture.center, [] { return false; });
    // Read as empty, the file would have every synced reminder deleted on the server.
    QVERIFY(target.load());
    QVERIFY(!target.apply({ kKept }, {}));
    QCOMPARE(fileBytes(fixture.path), bytes);

    // A missing file is an empty store, and the first change makes it.
    QVERIFY(QFile::remove(fixture.path));
    QCOMPARE(target.load(), std::nullopt);
    QVERIFY(target.reminders().isEmpty());
    QVERIFY(target.apply({ kKept }, {}));
    QCOMPARE(fileList(fixture.path), ReminderList { kKept });
}

QTEST_GUILESS_MAIN(TestFileSyncTarget)
#include "tst_filesynctarget.moc"
