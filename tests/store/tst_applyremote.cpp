/*
 * Exercises ReminderStore::applyRemote, which takes a batch of incoming reminders plus a list of
 * ids to drop and folds them into the store. Each test builds a StoreFixture around the fixed
 * instant kNow. It then checks four outcomes together: the store's list, the list read back from
 * the fixture's file, the requests pending in or removed from the fixture's center, and how often
 * remindersChanged fired. Most tests seed the store with one applyRemote call and observe a second
 * one, so spies and snapshots are taken between the two.
 */
#include "delivery/DeliveryJournal.h"
#include "delivery/ReminderDelivery.h"
#include "store/ReminderFile.h"
#include "store/ReminderStore.h"
#include "support/StoreFixture.h"
#include "time/Recurrence.h"

#include <QDBusConnection>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Builds an id whose last twelve digits are n in decimal, zero-padded. For example, uuid(42) ends
// in 000000000042, so small numbers give distinct, readable ids.
QUuid uuid(int n)
{
    return QUuid::fromString(u"00000000-0000-4000-8000-%1"_s.arg(n, 12, 10, QChar(u'0')));
}

// Every fixture starts its clock here, so the trigger times below are plain offsets in seconds
// from this instant.
const TimePoint kNow = utc(2026, 12, 17, 12, 0, 0);
// A daily rule firing at 9:00:00, used where a test needs a series rather than a one-shot.
const QString kDaily = u"FREQ=DAILY;BYHOUR=9;BYMINUTE=0;BYSECOND=0"_s;

// Reads the saved file back. Any load error becomes an empty list, so a comparison against the
// expected list fails instead of the test aborting on a bad variant access.
ReminderList fileList(const QString &path)
{
    auto loaded = ReminderFile::load(path);
    return std::get_if<ReminderList>(&loaded) ? std::get<ReminderList>(loaded) : ReminderList();
}

} // namespace

class ApplyRemoteTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void replacesAddsAndRemovesByIdInOneSave();
    void neverLeavesTwoRemindersWithOneId();
    void pastTasks_data();
    void pastTasks();
    void nothingNewChangesNothing();
    void pastArrivalsAreNotCaughtUp();
};

// The first call seeds ids 1, 2 and 3. The second replaces 2, adds 4 and drops 3, and every check
// after it concerns only that second call.
void ApplyRemoteTest::replacesAddsAndRemovesByIdInOneSave()
{
    StoreFixture f(kNow);
    f.store->applyRemote(
        { Reminder(uuid(1), u"Keep"_s, kNow + 3600), Reminder(uuid(2), u"Move"_s, kNow + 7200),
            Reminder(uuid(3), u"Drop"_s, kNow + 9000) },
        {});
    // Created after seeding, so the spy counts only signals from the second call.
    QSignalSpy changed(f.store.get(), &ReminderStore::remindersChanged);
    // Snapshot of the removal log, so that mid(removedBefore) below looks only at withdrawals made
    // by the second call.
    const qsizetype removedBefore = f.center.removed().size();

    QVERIFY(f.store->applyRemote(
        { Reminder(uuid(2), u"Moved"_s, kNow + 600), Reminder(uuid(4), u"New"_s, kNow + 1200) },
        { uuid(3) }));

    // Replace, add and remove together must come out as a single change notification, matching the
    // single save.
    QCOMPARE(changed.size(), 1);
    // The order matters because list equality is ordered: id 1 stays where it was, id 2 is
    // replaced in place, and the new id 4 goes at the end.
    const ReminderList expected { Reminder(uuid(1), u"Keep"_s, kNow + 3600),
        Reminder(uuid(2), u"Moved"_s, kNow + 600), Reminder(uuid(4), u"New"_s, kNow + 1200) };
    QCOMPARE(f.store->reminders(), expected);
    QCOMPARE(fileList(f.path), expected);
    // The removed one's request is withdrawn; the moved and the new one are registered at their
    // new second.
    QVERIFY(f.center.removed().mid(removedBefore).contains(uuidText(uuid(3))));
    QVERIFY(!f.center.pending().contains(uuidText(uuid(3))));
    QCOMPARE(f.center.pending().value(uuidText(uuid(2))).title, u"Moved"_s);
    // The request is registered at the whole Unix second of the new time, kNow + 600, not at the
    // old kNow + 7200.
    QCOMPARE(f.center.pending().value(uuidText(uuid(2))).triggerUnixSecond,
        TimePoints::wholeUnixSecond(kNow + 600));
    QVERIFY(f.center.pending().contains(uuidText(uuid(4))));
}

// Two duplicate sources are combined: the loaded file holds id 1 twice, and the incoming batch
// holds id 5 twice.
void ApplyRemoteTest::neverLeavesTwoRemindersWithOneId()
{
    // The store is made only after the file below is written, so it starts from that duplicated
    // content.
    StoreFixture f(kNow, StoreFixture::Mode::Store);
    // A file written by hand (or by an older version) may hold one id twice.
    f.writeList(
        { Reminder(uuid(1), u"One"_s, kNow + 60), Reminder(uuid(1), u"Two"_s, kNow + 120) });
    f.center.setSynchronous(true);
    const auto store = f.makeStore();
    QVERIFY(store->applyRemote(
        { Reminder(uuid(1), u"Three"_s, kNow + 180), Reminder(uuid(5), u"A"_s, kNow + 240),
            Reminder(uuid(5), u"B"_s, kNow + 300) },
        {}));
    // Both file entries for id 1 give way to the incoming "Three". Of the two incoming id 5
    // entries, the later "B" is the one that stays.
    QCOMPARE(store->reminders(),
        ReminderList(
            { Reminder(uuid(1), u"Three"_s, kNow + 180), Reminder(uuid(5), u"B"_s, kNow + 300) }));
}

// Each row sends one reminder dated a week before kNow. It gives what the store should keep and
// whether a request should remain pending.
void ApplyRemoteTest::pastTasks_data()
{
    QTest::addColumn<Reminder>("incoming");
    QTest::addColumn<Reminder>("kept");
    QTest::addColumn<bool>("requested");

    const TimePoint lastWeek = utc(2026, 12, 10, 9, 0, 0);
    QTest::newRow("one-shot: among the sent ones, no request") << Reminder(uuid(7), u"Done"_s,
        lastWeek) << Reminder(uuid(7), u"Done"_s, lastWeek) << false;
    // kNow is at noon, so a daily 9:00 series from last week next fires at 9:00 on the following
    // day. That occurrence becomes the kept date and is requested.
    QTest::newRow("series: its next occurrence, requested")
        << Reminder(uuid(8), u"Pills"_s, lastWeek, kDaily, "UTC")
        << Reminder(uuid(8), u"Pills"_s, utc(2026, 12, 18, 9, 0, 0), kDaily, "UTC") << true;
    // UNTIL lies before kNow, so the series has no occurrence left. It is kept as a one-shot with
    // its rule dropped and gets no request.
    QTest::newRow("series whose rule ended: one-shot at its date") << Reminder(uuid(9), u"Course"_s,
        lastWeek, u"FREQ=DAILY;UNTIL=20261212T090000Z;BYHOUR=9;BYMINUTE=0;BYSECOND=0"_s,
        "UTC") << Reminder(uuid(9), u"Course"_s, lastWeek) << false;
    // The store refuses this frequency and keeps the reminder as a plain one-shot at its original
    // date.
    QTest::newRow("series with a rule refused: one-shot at its date")
        << Reminder(uuid(10), u"Bad"_s, lastWeek, u"FREQ=SECONDLY"_s, "UTC")
        << Reminder(uuid(10), u"Bad"_s, lastWeek) << false;
}

void ApplyRemoteTest::pastTasks()
{
    QFETCH(Reminder, incoming);
    QFETCH(Reminder, kept);
    QFETCH(bool, requested);

    StoreFixture f(kNow);
    QVERIFY(f.store->applyRemote({ incoming }, {}));
    QCOMPARE(f.store->reminders(), ReminderList { kept });
    QCOMPARE(f.center.pending().contains(kept.requestId()), requested);
    // upcoming() should hold exactly the one reminder that has a pending request, and nothing
    // otherwise.
    QCOMPARE(f.store->upcoming().size(), requested ? 1 : 0);
}

// The first call stores the reminder. The file is then deleted, so that any save by the second
// call would show up as the file reappearing.
void ApplyRemoteTest::nothingNewChangesNothing()
{
    StoreFixture f(kNow);
    const Reminder reminder(uuid(1), u"Same"_s, kNow + 60);
    QVERIFY(f.store->applyRemote({ reminder }, {}));
    QFile::remove(f.path);
    QSignalSpy changed(f.store.get(), &ReminderStore::remindersChanged);
    // Sends the same reminder again and removes id 42, which was never stored. Neither counts as a
    // change.
    QVERIFY(f.store->applyRemote({ reminder }, { uuid(42) }));
    QCOMPARE(changed.size(), 0);
    QVERIFY(!QFile::exists(f.path));
}

// Checks that a reminder already past when it arrives is recorded as delivered, while one still
// ahead is left for normal delivery.
void ApplyRemoteTest::pastArrivalsAreNotCaughtUp()
{
    StoreFixture f(kNow);
    const DeliveryJournal journal(f.dir.path() + u"/state/Tollo/delivered"_s);
    // A read a week back must succeed, confirming the journal can be read before delivery is wired
    // in.
    QVERIFY(journal.read(TimePoints::toUnixSeconds(kNow - 7 * 86400)));
    // The connection is looked up under a name that was never connected, so no bus is reached
    // during the test.
    f.store->setDeliveryRecord(
        std::make_shared<ReminderDelivery>(journal, QDBusConnection(u"no bus"_s), f.clock));
    const Reminder past(uuid(1), u"Came due on the phone"_s, kNow - 3600);
    const Reminder upcoming(uuid(2), u"Still to come"_s, kNow + 3600);
    QVERIFY(f.store->applyRemote({ past, upcoming }, {}));

    // The one that came due elsewhere is never shown as missed; the one still to come is shown
    // at its time.
    QTRY_VERIFY_WITH_TIMEOUT(
        journal.read(TimePoints::toUnixSeconds(kNow))->ids.contains(past.requestId()), 10000);
    QVERIFY(!journal.read(TimePoints::toUnixSeconds(kNow))->ids.contains(upcoming.requestId()));
    // Moves the clock to kNow + 7200, past the upcoming reminder at kNow + 3600. Only that one is
    // missing from the journal, so missed() returns it alone.
    f.advance(7200);
    const auto contents = journal.read(TimePoints::toUnixSeconds(f.clock->now()));
    QCOMPARE(ReminderDelivery::missed(
                 f.store->reminders(), *contents, TimePoints::toUnixSeconds(f.clock->now())),
        ReminderList { upcoming });
}

QTEST_GUILESS_MAIN(ApplyRemoteTest)
#include "tst_applyremote.moc"
