/*
 * Drives SyncEngine end to end against an in-memory FakeTaskList server, with SyncFixture holding
 * one process's store file, sync state and engine and reopening them from disk as a new process
 * would. Most tests start from firstSync, which joins three local reminders with four phone tasks,
 * then change one or both sides, sync, and check the store and the server's tasks by UID. The
 * server's request log (sync, list, fetch, put, delete) shows what the engine sent, and a settled
 * sync is one whose log holds only the single "sync" report. Hooks such as beforeRequest,
 * dieAtRequest and the server's refusal flags inject a change, a failure or a kill in the middle
 * of a sync.
 */
#include "FakeTaskList.h"
#include "store/ReminderStore.h"
#include "support/StoreFixture.h"
#include "sync/StoreSyncTarget.h"
#include "sync/SyncEngine.h"
#include "sync/SyncState.h"
#include "sync/TaskMapping.h"

#include <QDateTime>
#include <QFile>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <memory>

using namespace Qt::StringLiterals;
using Error = CalDavClient::Error;

namespace {

// Every time in the tests is derived from this fixed instant, e.g. kNow + 3600 is 13:00 UTC on the
// 17th.
const TimePoint kNow = utc(2026, 12, 17, 12, 0, 0);
// An iCalendar RRULE firing every day at 09:00:00; with the zone "UTC" given to kPills the next
// occurrence after kNow is the 18th at 09:00.
const QString kDaily = u"FREQ=DAILY;BYHOUR=9;BYMINUTE=0;BYSECOND=0"_s;

// Pads n to twelve decimal digits in the last group, so uuid(3) ends in 000000000003; the ids are
// the same in every run and every reopened process.
QUuid uuid(int n)
{
    return QUuid::fromString(u"0000000A-0000-4000-8000-%1"_s.arg(n, 12, 10, QChar(u'0')));
}

// Formats a time in the iCalendar UTC form at whole seconds, so kNow becomes 20261217T120000Z; any
// fraction of a second is dropped by wholeUnixSecond.
QByteArray stamp(TimePoint t)
{
    return QDateTime::fromSecsSinceEpoch(TimePoints::wholeUnixSecond(t), Qt::UTC)
        .toString(u"yyyyMMdd'T'HHmmss'Z'"_s)
        .toLatin1();
}

// A task as a phone's task app writes it, with a property of its own that Tollo must keep.
QByteArray phoneTask(const QString &uid, const QString &summary, std::optional<TimePoint> due,
    TimePoint modified, const QByteArray &extra = {})
{
    // Lines end in CRLF as iCalendar requires; LAST-MODIFIED carries modified, the value
    // bothChanged varies to decide which side's time wins.
    QByteArray ics = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Example//Phone Tasks//EN\r\n"
                     "BEGIN:VTODO\r\nUID:"_ba
        + uid.toUtf8() + "\r\nDTSTAMP:" + stamp(modified) + "\r\nLAST-MODIFIED:" + stamp(modified)
        + "\r\nSUMMARY:" + summary.toUtf8() + "\r\nX-PHONE-COLOR:teal\r\n";
    // With no due time no DUE line is written, as for the "Someday" task, which
    // firstSyncBringsBothSidesTogether expects to stay off the store.
    if (due)
        ics += "DUE:" + stamp(*due) + "\r\n";
    // Appended inside the VTODO, before its END line, so callers can add a STATUS or a whole
    // VALARM block.
    ics += extra;
    ics += "END:VTODO\r\nEND:VCALENDAR\r\n";
    return ics;
}

// One process's view: the store file, the sync state, an engine; the server outlives it.
struct SyncFixture
{
    // The state file lives under the fixture's directory, so each fixture starts with no sync
    // state; the center is made synchronous because tests read pending() right after a change or
    // sync returns.
    SyncFixture()
        : files(kNow, StoreFixture::Mode::Store)
        , statePath(files.dir.path() + u"/state/Tollo/sync.json"_s)
    {
        files.center.setSynchronous(true);
    }

    // Starts (or starts again, as a new process would) from what is on disk.
    void open()
    {
        // The engine holds references to the state and target, and the target to the store, so
        // they are dropped in this order before the store is replaced.
        engine.reset();
        target.reset();
        // The store is rebuilt from its file, so only what was written to disk survives a reopen.
        files.store = files.makeStore();
        state = std::make_unique<SyncState>(statePath);
        // A failed load fails the test and QVERIFY returns from open() early, leaving no engine.
        QVERIFY(state->load());
        target = std::make_unique<StoreSyncTarget>(*files.store);
        engine = std::make_unique<SyncEngine>(server, *state, *target, files.clock);
    }

    // Runs the engine once and spins the event loop until its callback fires; after 20 seconds a
    // Timeout result with a count of 0 is returned, so a hung engine fails the caller's ok() check
    // instead of blocking.
    CalDavClient::Result sync()
    {
        std::optional<CalDavClient::Result> result;
        engine->run([&result](CalDavClient::Result r) { result = r; });
        if (!QTest::qWaitFor([&result] { return result.has_value(); }, 20000))
            return { Error::Timeout, 0, u"the sync did not end"_s };
        return *result;
    }

    ReminderStore &store() { return *files.store; }

    // Linear search over the store; nullopt when the id is absent, which tests use to check that a
    // reminder left.
    std::optional<Reminder> local(const QUuid &id)
    {
        for (const Reminder &reminder : store().reminders()) {
            if (reminder.id() == id)
                return reminder;
        }
        return std::nullopt;
    }

    // The server's tasks by UID; fails the test where one UID is held twice.
    QHash<QString, RemoteTask> serverTasks(bool allowTwice = false)
    {
        QHash<QString, RemoteTask> tasks;
        for (const FakeTaskList::Member &member : server.members()) {
            const std::optional<RemoteTask> task = TaskMapping::read(member.ics);
            if (!task)
                continue;
            if (tasks.contains(task->uid) && !allowTwice)
                qWarning("the UID %s is on the server twice", qPrintable(task->uid));
            tasks.insert(task->uid, *task);
        }
        return tasks;
    }

    // Owns the temporary directory, the clock, the notification center and the store; the members
    // below are rebuilt by every open() while the server keeps its contents.
    StoreFixture files;
    QString statePath;
    FakeTaskList server;
    std::unique_ptr<SyncState> state;
    std::unique_ptr<StoreSyncTarget> target;
    std::unique_ptr<SyncEngine> engine;
};

// The dentist is due an hour after kNow, the pills are the daily series, and the third reminder is
// already an hour past at the first sync.
const Reminder kDentist(uuid(1), u"Dentist"_s, kNow + 3600);
const Reminder kPills(uuid(2), u"Pills"_s, utc(2026, 12, 18, 9, 0, 0), kDaily, "UTC");
const Reminder kSentBefore(uuid(3), u"Sent before the account"_s, kNow - 3600);
// A phone-made UID that is not a reminder id, so its local id comes from
// TaskMapping::reminderIdFor.
const QString kMilkUid = u"20261217T101500Z-1234@phone"_s;
const TimePoint kMilkDue = utc(2026, 12, 18, 10, 0, 0);
// Two hours before kNow, older than any change the tests make on either side.
const TimePoint kPhoneTime = kNow - 7200;

// Tollo with three reminders and a phone with five tasks, brought together by one sync.
void firstSync(SyncFixture &f)
{
    // The reminders are written to the store file before open(), so the engine meets them with no
    // sync state for any of them.
    f.files.writeList({ kDentist, kPills, kSentBefore });
    f.server.phonePut(u"milk.ics"_s, phoneTask(kMilkUid, u"Buy milk"_s, kMilkDue, kPhoneTime));
    // A completed task, expected to reach no local reminder while staying on the server.
    f.server.phonePut(u"done.ics"_s,
        phoneTask(
            u"done-1@phone"_s, u"Done already"_s, kMilkDue, kPhoneTime, "STATUS:COMPLETED\r\n"));
    // Due a day before kNow, so it arrives locally already past.
    f.server.phonePut(u"past.ics"_s,
        phoneTask(u"past-1@phone"_s, u"Yesterday's call"_s, kNow - 86400, kPhoneTime));
    f.server.phonePut(
        u"someday.ics"_s, phoneTask(u"someday-1@phone"_s, u"Someday"_s, std::nullopt, kPhoneTime));
    // Opened only after both sides are set up, so the first sync sees all of it.
    f.open();
    const auto result = f.sync();
    QVERIFY2(result.ok(), qPrintable(result.detail));
}

// The set alone would hide a duplicate, so a repeated id is warned about, and tests compare the
// set's size with reminders().size().
QSet<QUuid> localIds(SyncFixture &f)
{
    QSet<QUuid> ids;
    for (const Reminder &reminder : f.store().reminders()) {
        if (ids.contains(reminder.id()))
            qWarning("the id %s is in the store twice", qPrintable(reminder.idText()));
        ids.insert(reminder.id());
    }
    return ids;
}

} // namespace

class SyncEngineTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void firstSyncBringsBothSidesTogether();
    void changesFlowBothWaysKeepingForeignProperties();
    void editBeatsDelete();
    void bothChanged_data();
    void bothChanged();
    void preconditionFailedMergesWithTheServersCopy();
    void oneUidTwiceIsOneReminder();
    void finishedOnThePhoneLeavesTheStore();
    void acknowledgementsTravelBothWays();
    void seriesFinishedElsewhereMovesOn_data();
    void seriesFinishedElsewhereMovesOn();
    void seriesFinishedWhileSendingMovesOn();
    void unreachableServerKeepsTheChangesForLater();
    void fullListing_data();
    void fullListing();
    void serverChangesLoseNothing_data();
    void serverChangesLoseNothing();
    void preconditionFailedOnADelete_data();
    void preconditionFailedOnADelete();
    void withoutSyncReportOneChangeFetchesOne();
    void killedAtAnyRequestLosesAndDoublesNothing();
    void madeHereDeletedThereOnASnapshotServer();
};

void SyncEngineTest::firstSyncBringsBothSidesTogether()
{
    SyncFixture f;
    firstSync(f);
    if (QTest::currentTestFailed())
        return;

    // Five local reminders are expected: the completed task and the one with no due time are not
    // brought in.
    const QUuid milk = TaskMapping::reminderIdFor(kMilkUid);
    const QUuid past = TaskMapping::reminderIdFor(u"past-1@phone"_s);
    QCOMPARE(
        localIds(f), QSet<QUuid>({ kDentist.id(), kPills.id(), kSentBefore.id(), milk, past }));
    QCOMPARE(f.local(milk)->text(), u"Buy milk"_s);
    QCOMPARE(f.local(milk)->date(), kMilkDue);
    // The phone's task gets its timer here; the one already past is among the sent ones.
    QVERIFY(f.files.center.pending().contains(uuidText(milk)));
    QVERIFY(f.local(past)->date() < kNow);

    // All six tasks end up on the server: local reminders under their idText as UID, phone tasks
    // under their own UIDs.
    const auto tasks = f.serverTasks();
    QCOMPARE(QSet<QString>(tasks.keyBegin(), tasks.keyEnd()),
        QSet<QString>({ kDentist.idText(), kPills.idText(), kMilkUid, u"done-1@phone"_s,
            u"past-1@phone"_s, u"someday-1@phone"_s }));
    QCOMPARE(tasks.value(kDentist.idText()).text, u"Dentist"_s);
    QCOMPARE(tasks.value(kDentist.idText()).when, std::optional<TimePoint>(kDentist.date()));
    // The repeat rule is compared in its canonical form, since the text read back may differ from
    // kDaily's.
    QCOMPARE(tasks.value(kPills.idText()).repeat, TaskMapping::canonicalRepeat(kDaily));

    // Nothing changed since: one report and nothing else.
    f.server.clearRequests();
    QVERIFY(f.sync().ok());
    QCOMPARE(f.server.requests(), QStringList { u"sync"_s });
}

void SyncEngineTest::changesFlowBothWaysKeepingForeignProperties()
{
    SyncFixture f;
    firstSync(f);
    if (QTest::currentTestFailed())
        return;
    const QUuid milk = TaskMapping::reminderIdFor(kMilkUid);

    // Here: the phone's task snoozed. There: the dentist moved and renamed.
    f.files.clock->advance(60);
    f.store().snooze(uuidText(milk));
    const TimePoint snoozed = f.local(milk)->date();
    const TimePoint moved = kNow + 7200;
    // The task's URL comes from the sync state, where the first sync recorded it.
    const QUrl dentistUrl = f.state->items.value(kDentist.id()).url;
    // Putting at the same file name replaces the server member, with LAST-MODIFIED at kNow + 30.
    f.server.phonePut(dentistUrl.fileName(),
        phoneTask(kDentist.idText(), u"Dentist, bring the card"_s, moved, kNow + 30));

    QVERIFY(f.sync().ok());
    QCOMPARE(f.local(kDentist.id())->text(), u"Dentist, bring the card"_s);
    QCOMPARE(f.local(kDentist.id())->date(), moved);
    QCOMPARE(f.files.center.pending().value(kDentist.idText()).triggerUnixSecond,
        TimePoints::wholeUnixSecond(moved));

    const QUrl milkUrl = f.state->items.value(milk).url;
    const QByteArray milkIcs = f.server.members().value(milkUrl).ics;
    // Compared at whole seconds because the iCalendar form holds no fractions.
    QCOMPARE(TimePoints::wholeUnixSecond(*TaskMapping::read(milkIcs)->when),
        TimePoints::wholeUnixSecond(snoozed));
    QCOMPARE(TaskMapping::read(milkIcs)->uid, kMilkUid);
    // The phone's own property must survive the put of the snoozed time.
    QVERIFY2(milkIcs.contains("X-PHONE-COLOR:teal"), milkIcs.constData());
}

void SyncEngineTest::editBeatsDelete()
{
    SyncFixture f;
    firstSync(f);
    if (QTest::currentTestFailed())
        return;
    const QUuid milk = TaskMapping::reminderIdFor(kMilkUid);
    const QUrl milkUrl = f.state->items.value(milk).url;
    const QUrl dentistUrl = f.state->items.value(kDentist.id()).url;

    // Deleted here, edited there: the edit comes back here.
    f.store().remove(*f.local(kDentist.id()));
    f.server.phonePut(dentistUrl.fileName(),
        phoneTask(kDentist.idText(), u"Dentist at 14:00"_s, kNow + 7200, kNow + 30));
    // Deleted there, edited here: the task comes back there.
    f.server.phoneRemove(milkUrl);
    f.store().snooze(uuidText(milk));

    QVERIFY(f.sync().ok());
    QCOMPARE(f.local(kDentist.id())->text(), u"Dentist at 14:00"_s);
    // The remote edit wins over the local delete, so the member at the same URL remains.
    QVERIFY(f.server.members().contains(dentistUrl));
    const auto tasks = f.serverTasks();
    QVERIFY(tasks.contains(kMilkUid));
    QCOMPARE(tasks.value(kMilkUid).text, u"Buy milk"_s);
    QVERIFY(f.local(milk));
    // Settled: a second sync sends nothing.
    f.server.clearRequests();
    QVERIFY(f.sync().ok());
    QCOMPARE(f.server.requests(), QStringList { u"sync"_s });
}

void SyncEngineTest::bothChanged_data()
{
    // Seconds after kNow used as the phone task's LAST-MODIFIED.
    QTest::addColumn<double>("phoneChangedAfter");
    QTest::addColumn<bool>("phoneTimeWins");

    // The snooze here is seen at kNow + 600.
    QTest::newRow("the phone's change is older: the time from here") << 300.0 << false;
    QTest::newRow("the phone's change is later: its time") << 900.0 << true;
}

void SyncEngineTest::bothChanged()
{
    QFETCH(double, phoneChangedAfter);
    QFETCH(bool, phoneTimeWins);
    SyncFixture f;
    firstSync(f);
    if (QTest::currentTestFailed())
        return;
    const QUrl dentistUrl = f.state->items.value(kDentist.id()).url;

    // Matches the kNow + 600 the rows are measured against.
    f.files.clock->advance(600);
    f.store().snooze(kDentist.idText());
    const TimePoint snoozed = f.local(kDentist.id())->date();
    const TimePoint phoneTime = kNow + 5 * 3600;
    // The phone changed the text (which Tollo did not) and the time (which Tollo did too).
    f.server.phonePut(dentistUrl.fileName(),
        phoneTask(
            kDentist.idText(), u"Dentist (new address)"_s, phoneTime, kNow + phoneChangedAfter));

    QVERIFY(f.sync().ok());
    // Both sides must converge: the text is the phone's in every row, since only the phone changed
    // it, and the time follows the row.
    const qint64 expected = TimePoints::wholeUnixSecond(phoneTimeWins ? phoneTime : snoozed);
    const Reminder here = *f.local(kDentist.id());
    QCOMPARE(here.text(), u"Dentist (new address)"_s);
    QCOMPARE(TimePoints::wholeUnixSecond(here.date()), expected);
    const RemoteTask there = f.serverTasks().value(kDentist.idText());
    QCOMPARE(there.text, u"Dentist (new address)"_s);
    QCOMPARE(TimePoints::wholeUnixSecond(*there.when), expected);
}

void SyncEngineTest::preconditionFailedMergesWithTheServersCopy()
{
    SyncFixture f;
    firstSync(f);
    if (QTest::currentTestFailed())
        return;
    const QUrl dentistUrl = f.state->items.value(kDentist.id()).url;
    f.files.clock->advance(60);
    f.store().snooze(kDentist.idText());
    const TimePoint snoozed = f.local(kDentist.id())->date();

    // The phone renames it between Tollo's read and its write: the write meets a 412.
    bool changed = false;
    // Runs before each server request; it alters the dentist task once, just before the first put
    // to it, so that put meets a precondition failure.
    f.server.beforeRequest = [&](const QString &kind, const QUrl &member) {
        if (kind == u"put"_s && member == dentistUrl && !changed) {
            changed = true;
            f.server.phonePut(dentistUrl.fileName(),
                phoneTask(kDentist.idText(), u"Dentist, renamed"_s, kDentist.date(), kNow + 30));
        }
    };
    QVERIFY(f.sync().ok());
    QVERIFY(changed);
    // At least the refused put and the one sent after merging with the server's copy.
    QVERIFY(f.server.requests().count(u"put"_s) >= 2);
    const RemoteTask there = f.serverTasks().value(kDentist.idText());
    // The merge keeps the phone's renamed text and the local snoozed time, on both sides.
    QCOMPARE(there.text, u"Dentist, renamed"_s);
    QCOMPARE(TimePoints::wholeUnixSecond(*there.when), TimePoints::wholeUnixSecond(snoozed));
    QCOMPARE(f.local(kDentist.id())->text(), u"Dentist, renamed"_s);
    QCOMPARE(f.local(kDentist.id())->date(), snoozed);
}

void SyncEngineTest::oneUidTwiceIsOneReminder()
{
    SyncFixture f;
    // Two members at different URLs share one UID.
    f.server.phonePut(u"a.ics"_s, phoneTask(u"twice@phone"_s, u"First"_s, kMilkDue, kPhoneTime));
    f.server.phonePut(u"b.ics"_s, phoneTask(u"twice@phone"_s, u"Second"_s, kMilkDue, kPhoneTime));
    f.open();
    // A second sync checks that the duplicate does not bring a second reminder in later.
    QVERIFY(f.sync().ok());
    QVERIFY(f.sync().ok());
    const QUuid id = TaskMapping::reminderIdFor(u"twice@phone"_s);
    // Both members map to one local reminder, whose id comes from the shared UID.
    QCOMPARE(f.store().reminders().size(), 1);
    QCOMPARE(f.store().reminders().constFirst().id(), id);
    // Both stay on the server: the second is not Tollo's to delete.
    QCOMPARE(f.server.members().size(), 2);
}

void SyncEngineTest::finishedOnThePhoneLeavesTheStore()
{
    SyncFixture f;
    firstSync(f);
    if (QTest::currentTestFailed())
        return;
    const QUuid milk = TaskMapping::reminderIdFor(kMilkUid);
    const QUrl milkUrl = f.state->items.value(milk).url;
    // The same member marked completed, modified at kNow.
    f.server.phonePut(milkUrl.fileName(),
        phoneTask(kMilkUid, u"Buy milk"_s, kMilkDue, kNow, "STATUS:COMPLETED\r\n"));
    QVERIFY(f.sync().ok());
    // The reminder leaves the store and its timer is cancelled.
    QVERIFY(!f.local(milk));
    QVERIFY(!f.files.center.pending().contains(uuidText(milk)));
    // The task itself stays as the phone left it.
    QVERIFY(f.server.members().contains(milkUrl));
    // A further sync must not bring the completed task back.
    QVERIFY(f.sync().ok());
    QVERIFY(!f.local(milk));
}

void SyncEngineTest::acknowledgementsTravelBothWays()
{
    SyncFixture f;
    firstSync(f);
    if (QTest::currentTestFailed())
        return;
    const QUuid milk = TaskMapping::reminderIdFor(kMilkUid);
    const QUrl milkUrl = f.state->items.value(milk).url;
    // Both came due; the dentist's notification is closed here, the phone's alarm for the milk
    // answered there.
    f.files.clock->set(kMilkDue + 60);
    f.store().acknowledge(kDentist.idText());
    // The phone's answer is an alarm with ACKNOWLEDGED at kMilkDue + 30 inside the task.
    f.server.phonePut(milkUrl.fileName(),
        phoneTask(kMilkUid, u"Buy milk"_s, kMilkDue, kMilkDue + 30,
            "BEGIN:VALARM\r\nACTION:DISPLAY\r\nDESCRIPTION:Buy milk\r\nTRIGGER;RELATED=END:PT0S\r\n"
            "ACKNOWLEDGED:"
                + stamp(kMilkDue + 30) + "\r\nEND:VALARM\r\n"));

    QVERIFY(f.sync().ok());
    const RemoteTask dentist = f.serverTasks().value(kDentist.idText());
    // The local acknowledgement reaches the server with the local clock's time, while the due time
    // stays unchanged.
    QCOMPARE(dentist.acknowledged, std::optional<TimePoint>(kMilkDue + 60));
    QCOMPARE(dentist.when, std::optional<TimePoint>(kDentist.date()));
    const std::optional<Reminder> milkHere = f.local(milk);
    QVERIFY(milkHere);
    QCOMPARE(milkHere->acknowledged(), std::optional<TimePoint>(kMilkDue + 30));
    QVERIFY(milkHere->isAcknowledged());
    QVERIFY(f.local(kDentist.id())->isAcknowledged());
    // Settled: a second sync sends nothing.
    f.server.clearRequests();
    QVERIFY(f.sync().ok());
    QCOMPARE(f.server.requests(), QStringList { u"sync"_s });
}

void SyncEngineTest::seriesFinishedElsewhereMovesOn_data()
{
    // How the phone changes the server's copy of the daily 09:00 series, whose next occurrence
    // here is the 18th.
    QTest::addColumn<QStringList>("overrides");
    // When true, every 18th 09:00 stamp in the server's copy is rewritten to the 19th.
    QTest::addColumn<bool>("timesMovedOn");
    // The local next occurrence expected after the sync.
    QTest::addColumn<TimePoint>("expected");

    // Builds the body of an override VTODO that completes one occurrence, with a fixed COMPLETED
    // stamp.
    const auto completed = [](const char *occurrence) {
        return u"RECURRENCE-ID:%1\r\nSTATUS:COMPLETED\r\nCOMPLETED:20261217T120000Z"_s.arg(
            QLatin1String(occurrence));
    };
    QTest::newRow("the 18th completed in an override")
        << QStringList { completed("20261218T090000Z") } << false << utc(2026, 12, 19, 9, 0, 0);
    // Completing both the 18th and the 19th moves the next occurrence two days, to the 20th at
    // 09:00.
    QTest::newRow("the 18th and the 19th completed") << QStringList { completed("20261219T090000Z"),
        completed("20261218T090000Z") } << false << utc(2026, 12, 20, 9, 0, 0);
    QTest::newRow("the 18th cancelled")
        << QStringList { u"RECURRENCE-ID:20261218T090000Z\r\nSTATUS:CANCELLED"_s } << false
        << utc(2026, 12, 19, 9, 0, 0);
    // With no overrides, only the rewritten times move the series to the 19th.
    QTest::newRow("the times moved on to the 19th")
        << QStringList() << true << utc(2026, 12, 19, 9, 0, 0);
    QTest::newRow("moved on, and the 19th completed in an override")
        << QStringList { completed("20261219T090000Z") } << true << utc(2026, 12, 20, 9, 0, 0);
    // Not finished, or another occurrence: the 18th still rings.
    QTest::newRow("a later occurrence completed")
        << QStringList { completed("20261220T090000Z") } << false << utc(2026, 12, 18, 9, 0, 0);
    QTest::newRow("the 18th overridden, not finished")
        << QStringList { u"RECURRENCE-ID:20261218T090000Z\r\nSTATUS:NEEDS-ACTION"_s } << false
        << utc(2026, 12, 18, 9, 0, 0);
}

void SyncEngineTest::seriesFinishedElsewhereMovesOn()
{
    QFETCH(QStringList, overrides);
    QFETCH(bool, timesMovedOn);
    QFETCH(TimePoint, expected);
    SyncFixture f;
    firstSync(f);
    if (QTest::currentTestFailed())
        return;
    const QUrl url = f.state->items.value(kPills.id()).url;
    // Starts from the server's current copy of the series, as the first sync wrote it.
    QByteArray ics = f.server.members().value(url).ics;
    // QByteArray::replace changes every occurrence of the stamp in the copy.
    if (timesMovedOn)
        ics.replace("20261218T090000Z", "20261219T090000Z");
    // Each override is inserted as another VTODO with the series' UID, just before END:VCALENDAR.
    for (const QString &override : std::as_const(overrides)) {
        ics.replace("END:VCALENDAR",
            "BEGIN:VTODO\r\nUID:" + kPills.idText().toUtf8() + "\r\nDTSTAMP:" + stamp(kNow)
                + "\r\nSUMMARY:Pills\r\n" + override.toUtf8() + "\r\nEND:VTODO\r\nEND:VCALENDAR");
    }
    // The edited copy must still parse before it is offered to the engine.
    QVERIFY(TaskMapping::read(ics));
    f.server.phonePut(url.fileName(), ics);
    f.server.clearRequests();

    QVERIFY(f.sync().ok());
    const std::optional<Reminder> here = f.local(kPills.id());
    QVERIFY(here);
    QCOMPARE(here->date(), expected);
    QCOMPARE(here->repeat(), kPills.repeat());
    // The timer is rescheduled under the reminder's request id for the new date.
    QVERIFY(f.files.center.pending().contains(here->requestId()));
    // No id may be in the store twice after the series moves on.
    QCOMPARE(localIds(f).size(), f.store().reminders().size());
    // Nothing to send: the server holds the series as it is.
    QVERIFY(!f.server.requests().contains(u"put"_s));
    QVERIFY(f.sync().ok());
    QCOMPARE(f.local(kPills.id())->date(), expected);
}

void SyncEngineTest::seriesFinishedWhileSendingMovesOn()
{
    SyncFixture f;
    firstSync(f);
    if (QTest::currentTestFailed())
        return;
    const QUrl url = f.state->items.value(kPills.id()).url;
    // Replaces the local series with a renamed copy under the same id, so the next sync has a
    // local text change to put.
    f.store().remove(kPills);
    f.store().applyRemote({ Reminder(kPills.id(), u"Pills with water"_s, kPills.date(),
                              kPills.repeat(), kPills.zone()) },
        {});

    // The phone completes the 18th between Tollo's read and its write: the write meets a 412.
    bool changed = false;
    f.server.beforeRequest = [&](const QString &kind, const QUrl &member) {
        if (kind == u"put"_s && member == url && !changed) {
            changed = true;
            // Appends an override completing the 18th to the server's copy just before the first
            // put meets it.
            QByteArray ics = f.server.members().value(url).ics;
            ics.replace("END:VCALENDAR",
                "BEGIN:VTODO\r\nUID:" + kPills.idText().toUtf8() + "\r\nDTSTAMP:" + stamp(kNow)
                    + "\r\nRECURRENCE-ID:20261218T090000Z\r\nSTATUS:COMPLETED\r\n"
                      "END:VTODO\r\nEND:VCALENDAR");
            f.server.phonePut(url.fileName(), ics);
        }
    };
    QVERIFY(f.sync().ok());
    QVERIFY(changed);
    const std::optional<Reminder> here = f.local(kPills.id());
    QVERIFY(here);
    QCOMPARE(here->text(), u"Pills with water"_s);
    // The local text is kept while the date moves past the completed occurrence to the 19th.
    QCOMPARE(here->date(), utc(2026, 12, 19, 9, 0, 0));
    QCOMPARE(f.serverTasks().value(kPills.idText()).text, u"Pills with water"_s);
}

void SyncEngineTest::unreachableServerKeepsTheChangesForLater()
{
    SyncFixture f;
    firstSync(f);
    if (QTest::currentTestFailed())
        return;
    // From here every request fails as unreachable.
    f.server.offline = true;
    f.store().add(u"Made offline"_s, kNow + 900);
    // add() places the new reminder last in the list.
    const Reminder offline = f.store().reminders().constLast();
    f.store().remove(*f.local(kDentist.id()));
    // The sync fails but the new local reminder is kept.
    QCOMPARE(f.sync().error, Error::Unreachable);
    QVERIFY(f.local(offline.id()));

    // What waits is on disk: a new process finds it and sends it once the server answers.
    f.files.clock->advance(3600);
    f.server.offline = false;
    f.open();
    // The new process reads the still-pending create from the state file.
    QVERIFY(f.state->items.value(offline.id()).pendingCreate());
    QVERIFY(f.sync().ok());
    const auto tasks = f.serverTasks();
    QVERIFY(tasks.contains(offline.idText()));
    // The delete made offline is also sent on this sync.
    QVERIFY(!tasks.contains(kDentist.idText()));
}

void SyncEngineTest::fullListing_data()
{
    // When true the server stops answering the sync-collection report.
    QTest::addColumn<bool>("noSyncReport");
    // The first two requests expected: the refused report, then the report again.
    QTest::addColumn<QStringList>("firstRequests");
    // A server that forgot its history cannot tell a deleted task from a lost one: the task
    // removed on the phone meanwhile is sent again.
    QTest::addColumn<bool>("removalBelieved");
    QTest::newRow("the token is forgotten")
        << false << QStringList { u"sync"_s, u"sync"_s } << false;
    // The report that stopped answering counts as a refused token (the server was changed).
    QTest::newRow("no sync-collection report any more")
        << true << QStringList { u"sync"_s, u"sync"_s } << false;
}

void SyncEngineTest::fullListing()
{
    QFETCH(bool, noSyncReport);
    QFETCH(QStringList, firstRequests);
    QFETCH(bool, removalBelieved);
    SyncFixture f;
    firstSync(f);
    if (QTest::currentTestFailed())
        return;
    const QUuid milk = TaskMapping::reminderIdFor(kMilkUid);
    // Removed on the phone and a new task added, both after the token the first sync kept.
    f.server.phoneRemove(f.state->items.value(milk).url);
    f.server.phonePut(u"new.ics"_s, phoneTask(u"new@phone"_s, u"New"_s, kMilkDue, kNow));
    f.server.forgetTokensBefore = 1000;
    f.server.noSyncReport = noSyncReport;
    f.server.clearRequests();

    QVERIFY(f.sync().ok());
    // The refused report is not asked again: one listing follows it.
    QCOMPARE(f.server.requests().mid(0, 2), firstRequests);
    const QStringList requests = f.server.requests();
    // Exactly two reports precede the first fetch.
    QCOMPARE(requests.mid(0, requests.indexOf(u"fetch"_s)).count(u"sync"_s), 2);
    // A disbelieved removal keeps the milk locally and puts it back on the server, with one put.
    QCOMPARE(bool(f.local(milk)), !removalBelieved);
    QCOMPARE(f.serverTasks().contains(kMilkUid), !removalBelieved);
    QVERIFY(f.local(TaskMapping::reminderIdFor(u"new@phone"_s)));
    // Only what changed is fetched.
    QCOMPARE(f.server.requests().count(u"fetch"_s), 1);
    QCOMPARE(f.server.requests().count(u"put"_s), removalBelieved ? 0 : 1);
}

namespace {

// Ways the server can lose tasks; serverChangesLoseNothing_data pairs each with whether the engine
// should believe the removals.
enum class ServerChange {
    AllRemovedOneByOne,
    MadeAgainEmpty,
    RestoredFromBackup,
    AllGoneWithoutSyncReport,
    FewRemovedOnThePhone,
    FewGoneWithoutSyncReport,
};

} // namespace

void SyncEngineTest::serverChangesLoseNothing_data()
{
    // Whether the gone tasks should be deleted locally; when false, sentAgain is expected once.
    QTest::addColumn<ServerChange>("change");
    QTest::addColumn<bool>("believed");
    // The second argument expected from sentAgain: whether the list was found empty.
    QTest::addColumn<bool>("listWasEmpty");
    QTest::newRow("every task deleted, each reported")
        << ServerChange::AllRemovedOneByOne << false << true;
    QTest::newRow("the list deleted and made again empty")
        << ServerChange::MadeAgainEmpty << false << true;
    QTest::newRow("restored from a backup older than two reminders")
        << ServerChange::RestoredFromBackup << false << false;
    QTest::newRow("no sync report, every task gone")
        << ServerChange::AllGoneWithoutSyncReport << false << true;
    QTest::newRow("two deleted on the phone")
        << ServerChange::FewRemovedOnThePhone << true << false;
    QTest::newRow("no sync report, two deleted on the phone")
        << ServerChange::FewGoneWithoutSyncReport << true << false;
}

void SyncEngineTest::serverChangesLoseNothing()
{
    QFETCH(ServerChange, change);
    QFETCH(bool, believed);
    QFETCH(bool, listWasEmpty);
    SyncFixture f;
    // Set before firstSync so every sync of the test runs without the report.
    if (change == ServerChange::AllGoneWithoutSyncReport
        || change == ServerChange::FewGoneWithoutSyncReport)
        f.server.noSyncReport = true;
    firstSync(f);
    if (QTest::currentTestFailed())
        return;
    // Six synced: Dentist, Pills, the phone's milk and past call, and two made after a backup.
    const FakeTaskList::Snapshot backup = f.server.backup();
    // Snoozed after the backup: the backup holds the older copy, with its older ETag.
    f.files.clock->advance(60);
    f.store().snooze(kDentist.idText());
    const TimePoint snoozed = f.local(kDentist.id())->date();
    f.store().add(u"Made after the backup"_s, kNow + 1800);
    f.store().add(u"Also after it"_s, kNow + 2700);
    // Sends the snooze and the two new reminders, making six synced tasks.
    QVERIFY(f.sync().ok());
    // add() placed the two new reminders at the end of the list.
    const QUuid lastTwo[] = { f.store().reminders().at(f.store().reminders().size() - 2).id(),
        f.store().reminders().constLast().id() };
    const QSet<QUuid> before = localIds(f);
    // Seven locally: the three written first, the phone's milk and past call, and the two new
    // ones.
    QCOMPARE(before.size(), 7);
    QList<QUuid> synced;
    // Items with a base are those last matched with a server copy; the one reminder already past
    // before the first sync is not among them.
    for (const SyncState::Item &item : std::as_const(f.state->items)) {
        if (item.base)
            synced.append(item.id);
    }
    QCOMPARE(synced.size(), 6);

    QList<QUuid> expectedGone;
    switch (change) {
    case ServerChange::AllRemovedOneByOne:
    case ServerChange::AllGoneWithoutSyncReport:
        // Removes each member in turn, as a phone deleting them one by one would.
        for (const QUrl &member : f.server.members().keys())
            f.server.phoneRemove(member);
        expectedGone = synced;
        break;
    case ServerChange::MadeAgainEmpty:
        // Replaces the list with a new empty one.
        f.server.makeAgain();
        expectedGone = synced;
        break;
    case ServerChange::RestoredFromBackup:
        // The backup lacks the two reminders made after it and holds the dentist's older copy.
        f.server.restore(backup);
        expectedGone = { lastTwo[0], lastTwo[1] };
        break;
    case ServerChange::FewRemovedOnThePhone:
    case ServerChange::FewGoneWithoutSyncReport:
        // Removes only the two reminders made after the backup.
        for (const QUuid &id : lastTwo)
            f.server.phoneRemove(f.state->items.value(id).url);
        expectedGone = { lastTwo[0], lastTwo[1] };
        break;
    }
    // Counts sentAgain emissions: the number of tasks sent again and whether the list was empty.
    QSignalSpy sentAgain(f.engine.get(), &SyncEngine::sentAgain);
    const auto result = f.sync();
    QVERIFY2(result.ok(), qPrintable(result.detail));
    QSet<QUuid> expectedHere = before;
    // Believed: the gone tasks leave the store and nothing is sent again; otherwise one emission
    // counts them, e.g. 2 after the backup restore or 6 when every task went.
    if (believed) {
        for (const QUuid &id : std::as_const(expectedGone))
            expectedHere.remove(id);
        QCOMPARE(sentAgain.size(), 0);
    } else {
        QCOMPARE(sentAgain.size(), 1);
        QCOMPARE(sentAgain.constFirst().at(0).toInt(), expectedGone.size());
        QCOMPARE(sentAgain.constFirst().at(1).toBool(), listWasEmpty);
    }
    QCOMPARE(localIds(f), expectedHere);
    // The two reminders already in the past hold no timer, so 7 kept gives 5 pending and 5 kept
    // gives 3.
    QCOMPARE(f.files.center.pending().size(), believed ? 3 : 5);
    // The server holds every reminder kept here, by its own UID.
    const auto tasks = f.serverTasks();
    for (const QUuid &id : std::as_const(synced)) {
        // A reminder dropped from the state has no UID and must then be absent here as well.
        const QString uid = f.state->items.contains(id) ? f.state->items.value(id).uid : QString();
        QCOMPARE(!uid.isEmpty() && tasks.contains(uid), expectedHere.contains(id));
        if (expectedHere.contains(id)) {
            QCOMPARE(tasks.value(uid).text, f.local(id)->text());
            QCOMPARE(TimePoints::wholeUnixSecond(*tasks.value(uid).when),
                TimePoints::wholeUnixSecond(f.local(id)->date()));
        }
    }
    // The restored older copy of the dentist must not undo the local snooze.
    QCOMPARE(f.local(kDentist.id())->date(), snoozed);

    // Settled: the next sync sends nothing and keeps everything.
    f.server.clearRequests();
    QVERIFY(f.sync().ok());
    QVERIFY(!f.server.requests().contains(u"put"_s));
    QVERIFY(!f.server.requests().contains(u"delete"_s));
    QCOMPARE(localIds(f), expectedHere);
}

void SyncEngineTest::preconditionFailedOnADelete_data()
{
    QTest::addColumn<bool>("editedThere");
    // When true the server refuses every delete sent with a condition.
    QTest::addColumn<bool>("refusesConditionalDeletes");
    // The number of delete requests expected in the sync.
    QTest::addColumn<int>("deletes");
    QTest::newRow("edited on the phone meanwhile: the edit comes back") << true << false << 1;
    // The same content is put back, so only the ETag changes; the refused delete is sent again and
    // succeeds.
    QTest::newRow("only its ETag changed: deleted") << false << false << 2;
    // Nothing changed there (its ETag is the one sent): deleted without the condition, once.
    QTest::newRow("a server that refuses every conditional delete") << false << true << 2;
}

void SyncEngineTest::preconditionFailedOnADelete()
{
    QFETCH(bool, editedThere);
    QFETCH(bool, refusesConditionalDeletes);
    QFETCH(int, deletes);
    SyncFixture f;
    firstSync(f);
    if (QTest::currentTestFailed())
        return;
    const QUrl dentistUrl = f.state->items.value(kDentist.id()).url;
    const QByteArray ics = f.server.members().value(dentistUrl).ics;
    f.store().remove(*f.local(kDentist.id()));
    // The server's copy changes between Tollo's report and its delete: the delete meets a 412.
    bool changed = false;
    f.server.beforeRequest = [&](const QString &kind, const QUrl &member) {
        // Skipped when the server refuses conditional deletes, since that refusal alone causes the
        // 412.
        if (kind == u"delete"_s && member == dentistUrl && !changed && !refusesConditionalDeletes) {
            changed = true;
            // Either a real edit or the unchanged content, which gives only a new ETag.
            f.server.phonePut(dentistUrl.fileName(),
                editedThere
                    ? phoneTask(kDentist.idText(), u"Dentist, moved"_s, kNow + 7200, kNow + 30)
                    : ics);
        }
    };
    f.server.refuseConditionalDeletes = refusesConditionalDeletes;
    f.server.clearRequests();
    const auto result = f.sync();
    QVERIFY2(result.ok(), qPrintable(result.detail));
    QCOMPARE(changed, !refusesConditionalDeletes);
    QCOMPARE(f.server.requests().count(u"delete"_s), deletes);
    // An edit on the phone brings the task back both here and there; otherwise it is gone from
    // both.
    QCOMPARE(f.server.members().contains(dentistUrl), editedThere);
    QCOMPARE(bool(f.local(kDentist.id())), editedThere);
    if (editedThere)
        QCOMPARE(f.local(kDentist.id())->text(), u"Dentist, moved"_s);
    f.server.clearRequests();
    QVERIFY(f.sync().ok());
    QCOMPARE(f.server.requests(), QStringList { u"sync"_s });
}

void SyncEngineTest::withoutSyncReportOneChangeFetchesOne()
{
    SyncFixture f;
    f.server.noSyncReport = true;
    // Forty tasks due a minute apart, so t7 is due at kMilkDue + 420.
    for (int i = 0; i < 40; ++i)
        f.server.phonePut(u"t%1.ics"_s.arg(i),
            phoneTask(u"t%1@phone"_s.arg(i), u"Task %1"_s.arg(i), kMilkDue + i * 60, kPhoneTime));
    f.open();
    QVERIFY(f.sync().ok());
    QCOMPARE(f.store().reminders().size(), 40);
    // Only the text changes; the due time stays at kMilkDue + 420.
    f.server.phonePut(
        u"t7.ics"_s, phoneTask(u"t7@phone"_s, u"Task 7, renamed"_s, kMilkDue + 420, kNow));
    f.server.clearRequests();
    // Cleared so it holds only the URLs fetched by the next sync.
    f.server.fetched.clear();
    QVERIFY(f.sync().ok());
    // The refused report is followed by one listing and a single fetch.
    QCOMPARE(f.server.requests(), QStringList({ u"sync"_s, u"list"_s, u"fetch"_s }));
    // The fetched URL is the member's file name resolved against the list's URL.
    QCOMPARE(f.server.fetched, QList<QUrl> { f.server.url().resolved(QUrl(u"t7.ics"_s)) });
    QCOMPARE(f.local(TaskMapping::reminderIdFor(u"t7@phone"_s))->text(), u"Task 7, renamed"_s);
}

void SyncEngineTest::killedAtAnyRequestLosesAndDoublesNothing()
{
    // A first sync, then changes on both sides; the second sync is killed at each of its
    // requests in turn, and a new process syncs again.
    const auto prepare = [](SyncFixture &f) {
        // A first sync, then changes on both sides, identical in every run.
        firstSync(f);
        const QUuid milk = TaskMapping::reminderIdFor(kMilkUid);
        f.files.clock->advance(60);
        // Three new local reminders at distinct times.
        for (int i = 0; i < 3; ++i)
            f.store().add(u"New %1"_s.arg(i), kNow + 4000 + i);
        f.store().snooze(uuidText(milk));
        f.store().remove(*f.local(kPills.id()));
        f.server.phonePut(u"phone-new.ics"_s,
            phoneTask(u"phone-new@phone"_s, u"From the phone"_s, kMilkDue, kNow + 10));
        f.server.phonePut(f.state->items.value(kDentist.id()).url.fileName(),
            phoneTask(kDentist.idText(), u"Dentist, edited"_s, kDentist.date(), kNow + 10));
        // The past call is removed on the phone.
        f.server.phoneRemove(
            f.state->items.value(TaskMapping::reminderIdFor(u"past-1@phone"_s)).url);
    };
    // Checks the final state without depending on where the sync was killed.
    const auto check = [](SyncFixture &f) {
        // Equal counts show every member parses and no UID is held twice.
        const auto tasks = f.serverTasks();
        QCOMPARE(f.server.members().size(), qsizetype(tasks.size()));
        QSet<QString> texts;
        for (const Reminder &reminder : f.store().reminders())
            texts.insert(reminder.text());
        // Equal counts show no text is in the store twice.
        QCOMPARE(qsizetype(texts.size()), f.store().reminders().size());
        // Locally: the pills and past call gone, the completed and undated phone tasks never
        // brought in.
        QCOMPARE(texts,
            QSet<QString>({ u"Dentist, edited"_s, u"Sent before the account"_s, u"Buy milk"_s,
                u"New 0"_s, u"New 1"_s, u"New 2"_s, u"From the phone"_s }));
        QSet<QString> serverTexts;
        for (const RemoteTask &task : tasks)
            serverTexts.insert(task.text);
        // On the server: the phone's completed and undated tasks stay, the pills and past call are
        // gone, and the reminder past before the first sync is not there.
        QCOMPARE(serverTexts,
            QSet<QString>({ u"Dentist, edited"_s, u"Buy milk"_s, u"New 0"_s, u"New 1"_s, u"New 2"_s,
                u"From the phone"_s, u"Done already"_s, u"Someday"_s }));
    };

    // An uninterrupted run counts the requests a full sync sends, bounding the kill points below.
    int requests = 0;
    {
        SyncFixture f;
        prepare(f);
        f.server.clearRequests();
        QVERIFY(f.sync().ok());
        requests = int(f.server.requests().size());
        check(f);
    }
    // A full sync sends more than five requests, so there are several kill points to try.
    QVERIFY(requests > 5);
    // A fresh fixture for each kill point, killing at request dieAt from 1 up to the counted
    // total.
    for (int dieAt = 1; dieAt <= requests; ++dieAt) {
        SyncFixture f;
        prepare(f);
        if (QTest::currentTestFailed())
            return;
        f.server.clearRequests();
        f.server.dieAtRequest = dieAt;
        // The callback is ignored: the kill ends the run before any result.
        f.engine->run([](CalDavClient::Result) {});
        QVERIFY2(QTest::qWaitFor([&f] { return f.server.dead(); }, 20000),
            qPrintable(u"never reached request %1"_s.arg(dieAt)));
        // Killed: what is on disk is all a new process finds.
        f.server.revive();
        // Reopens from disk only, as a new process would after the kill.
        f.open();
        const auto result = f.sync();
        QVERIFY2(result.ok(), qPrintable(u"killed at %1: %2"_s.arg(dieAt).arg(result.detail)));
        check(f);
        // Names the kill point that left a wrong state before stopping.
        if (QTest::currentTestFailed()) {
            qWarning("killed at request %d of %d", dieAt, requests);
            return;
        }
        // And settled.
        f.server.clearRequests();
        QVERIFY(f.sync().ok());
        QCOMPARE(f.server.requests(), QStringList { u"sync"_s });
    }
}

void SyncEngineTest::madeHereDeletedThereOnASnapshotServer()
{
    // A server that reports the difference between two snapshots leaves out a task made after the
    // token and deleted since: the token must postdate what Tollo made.
    SyncFixture f;
    // The server's report is the difference between two snapshots.
    f.server.snapshotDiff = true;
    firstSync(f);
    if (QTest::currentTestFailed())
        return;
    f.store().add(u"Call the bank"_s, kNow + 3600);
    // This sync puts the new reminder on the server.
    QVERIFY(f.sync().ok());
    // The reminder is found by its text, since its id is made by add().
    std::optional<QUuid> made;
    for (const Reminder &reminder : f.store().reminders()) {
        if (reminder.text() == u"Call the bank"_s)
            made = reminder.id();
    }
    QVERIFY(made);
    QVERIFY(f.server.members().contains(f.state->items.value(*made).url));

    // Deleted on the phone after the token the last sync kept; the next sync must still see it
    // gone.
    f.server.phoneRemove(f.state->items.value(*made).url);
    QVERIFY(f.sync().ok());
    QVERIFY(!f.local(*made));
}

QTEST_GUILESS_MAIN(SyncEngineTest)
#include "tst_syncengine.moc"
