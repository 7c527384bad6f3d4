/*
 * Checks how repeating reminders, each a recurrence rule plus a time zone, are encoded, decoded,
 * added, moved on and acted on by the store. Each test builds a Fixture with a temporary store
 * file, a FakeClock and an in-memory notification centre, writes a starting list, and opens a
 * ReminderStore as a launch would. It then moves the fake clock and calls tick, refill,
 * advanceSeries, snooze, acknowledge, remove or clearSent. Expectations compare the store's list
 * with the file decoded by ReminderReader. A due series moves to its next occurrence and leaves a
 * one-shot copy whose id is derived from the series id and the occurrence time.
 */
#include "store/ReminderReader.h"
#include "store/ReminderStore.h"
#include "store/ReminderWriter.h"
#include "support/FakeClock.h"
#include "support/InMemoryNotificationCenter.h"
#include "time/Recurrence.h"
#include "time/TimePoint.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Every day at 09:00:00 in the reminder's own zone; in the tests below the next occurrence of this
// rule is 86400 seconds after the previous one.
const QString kDaily = u"FREQ=DAILY;BYHOUR=9;BYMINUTE=0;BYSECOND=0"_s;
const QByteArray kBerlin = "Europe/Berlin"_ba;

// Aborts the run on unreadable test data, so a typo fails loudly instead of producing an invalid
// time; only whole seconds survive, since toSecsSinceEpoch drops milliseconds.
TimePoint at(const QString &iso)
{
    const QDateTime parsed = QDateTime::fromString(iso, Qt::ISODate);
    if (!parsed.isValid())
        qFatal("unreadable instant in test data: %s", qPrintable(iso));
    return TimePoints::fromUnixSeconds(double(parsed.toSecsSinceEpoch()));
}

// The last group is n in decimal, zero-padded to 12 digits; for example uuid(7) ends in
// 000000000007, which keeps ids in expected lists equal to the literals in the JSON tests.
QUuid uuid(int n)
{
    return QUuid::fromString(u"00000000-0000-4000-8000-%1"_s.arg(n, 12, 10, QChar(u'0')));
}

// Friday 18 December 2026, 09:00 in Berlin.
const TimePoint kFriday0900 = at(u"2026-12-18T09:00:00+01:00"_s);

// Defaults give the daily 09:00 Berlin "Pills" series that most tests use, with id uuid(n).
Reminder series(int n, TimePoint date, const QString &rule = kDaily,
    const QByteArray &zone = kBerlin, const QString &text = u"Pills"_s)
{
    return Reminder(uuid(n), text, date, rule, zone);
}

// An unopenable file yields an empty array rather than a failure, so before-and-after comparisons
// see the bytes exactly as written.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A store file in a temporary folder, a fake wall clock and an in-memory centre.
struct Fixture
{
    // The folder is created here because writeList opens the file directly and creates no folders.
    explicit Fixture(TimePoint start)
        : clock(std::make_shared<FakeClock>(start))
    {
        QDir().mkpath(folder);
    }

    // Each call opens a new store on the same file, clock and centre, loading the file as a launch
    // does; calling it again after a reset simulates a restart.
    std::unique_ptr<ReminderStore> makeStore()
    {
        return std::make_unique<ReminderStore>(clock, path, &center);
    }
    // On failure QVERIFY records it and returns from this helper only, so the calling test keeps
    // running and fails at a later check.
    void writeList(const ReminderList &list)
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(*ReminderWriter::encode(list));
    }
    // A missing or undecodable file gives an empty list rather than failing here.
    ReminderList fileList() const
    {
        return ReminderReader::decode(readAll(path)).value_or(ReminderList());
    }

    // Declared before folder and path because their initializers read dir.path(), and members
    // initialize in declaration order.
    QTemporaryDir dir;
    QString folder = dir.path() + u"/Tollo"_s;
    QString path = folder + u"/reminders.json"_s;
    // Shared with every store, so each set() in a test is the time the store sees next.
    std::shared_ptr<FakeClock> clock;
    InMemoryNotificationCenter center;
};

// Returns a pointer into the list passed in, or null when no entry has that id.
const Reminder *find(const ReminderList &list, const QUuid &id)
{
    for (const Reminder &reminder : list) {
        if (reminder.id() == id)
            return &reminder;
    }
    return nullptr;
}

// Identifier text of the notification request the store is expected to schedule for occurrence
// date of series n.
QString occurrence(int n, TimePoint date)
{
    return uuidText(Reminder::occurrenceId(uuid(n), date));
}

} // namespace

// Each slot is a Qt Test case; a slot ending in _data supplies rows for the slot of the same name,
// which then runs once per row.
class TestRepeatingReminders : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void oneShotReminderIsWrittenAsEver();
    void repeatingReminderRoundTrips();
    void unreadableRepeatLeavesTheReminderOnce_data();
    void unreadableRepeatLeavesTheReminderOnce();
    void refusedRuleLoadsOnce_data();
    void refusedRuleLoadsOnce();
    void addedSeriesStartsWhereTheRuleDoes();
    void occurrencesHaveRequestsOfTheirOwn();
    void dueSeriesMovesOnAndLeavesACopy();
    void viewsNeverSeeAHalfStep();
    void missedDaysLeaveOneCopy();
    void seriesWithoutFurtherOccurrenceEnds();
    void snoozeOfAnOccurrenceLeavesTheSeries_data();
    void snoozeOfAnOccurrenceLeavesTheSeries();
    void acknowledgementOfAnOccurrence_data();
    void acknowledgementOfAnOccurrence();
    void cancelRemovesTheSeries();
    void clearSentKeepsTheSeries();
    void restartAddsNoSecondCopy();
    void repeatsInItsZoneWhereverTheUserIs();
    void onlyTheWriterWritesTheMove();
};

// A one-shot reminder keeps its encoding with no repeat or zone keys, while a series adds them
// after date; the writer escapes '/' as '\/' and writes 2.0 as 2.
void TestRepeatingReminders::oneShotReminderIsWrittenAsEver()
{
    const ReminderList list { Reminder(uuid(1), u"a/b"_s, 1.5), series(2, 2.0) };
    const QByteArray bytes = *ReminderWriter::encode(list);
    QCOMPARE(bytes,
        R"([{"id":"00000000-0000-4000-8000-000000000001","text":"a\/b","date":1.5},)"
        R"({"id":"00000000-0000-4000-8000-000000000002","text":"Pills","date":2,)"
        R"("repeat":"FREQ=DAILY;BYHOUR=9;BYMINUTE=0;BYSECOND=0","zone":"Europe\/Berlin"}])"_ba);
}

// Round trip with a monthly rule of several parts, a zone name with two slashes, and text with
// quotes and non-ASCII characters; list equality checks every field.
void TestRepeatingReminders::repeatingReminderRoundTrips()
{
    const ReminderList list { series(1, kFriday0900),
        series(2, kFriday0900 + 60, u"FREQ=MONTHLY;BYMONTHDAY=31,-1;BYSETPOS=1"_s,
            "America/Argentina/Buenos_Aires"_ba, u"Rent \"é\" 🎉"_s),
        Reminder(uuid(3), u"once"_s, kFriday0900) };
    const std::optional<ReminderList> decoded
        = ReminderReader::decode(*ReminderWriter::encode(list));
    QVERIFY(decoded);
    QCOMPARE(*decoded, list);
    QVERIFY(decoded->at(0).repeats());
    QVERIFY(!decoded->at(2).repeats());
}

// Malformed repeat members, including a duplicate key, a null zone, and a rule or a zone on its
// own; each must leave the reminder loading as a one-shot.
void TestRepeatingReminders::unreadableRepeatLeavesTheReminderOnce_data()
{
    QTest::addColumn<QByteArray>("members");
    QTest::newRow("rule not a string") << R"("repeat":7,"zone":"UTC")"_ba;
    QTest::newRow("rule an object") << R"("repeat":{"FREQ":["DAILY"]},"zone":"UTC")"_ba;
    QTest::newRow("no zone") << R"("repeat":"FREQ=DAILY")"_ba;
    QTest::newRow("no rule") << R"("zone":"UTC")"_ba;
    QTest::newRow("empty rule") << R"("repeat":"","zone":"UTC")"_ba;
    QTest::newRow("rule twice")
        << R"("repeat":"FREQ=DAILY","zone":"UTC","repeat":"FREQ=WEEKLY")"_ba;
    QTest::newRow("zone null") << R"("repeat":"FREQ=DAILY","zone":null)"_ba;
}

// The row's members are spliced into the first object; the second reminder shows that a bad entry
// does not affect its neighbour, and ignoreMessage fails the test if the warning is not emitted.
void TestRepeatingReminders::unreadableRepeatLeavesTheReminderOnce()
{
    QFETCH(QByteArray, members);
    const QByteArray bytes = R"([{"id":"00000000-0000-4000-8000-000000000001","text":"a","date":5,)"
        + members + R"(},{"id":"00000000-0000-4000-8000-000000000002","text":"b","date":6}])";
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"repeat of reminder .* kept once"_s));
    const std::optional<ReminderList> list = ReminderReader::decode(bytes);
    QVERIFY(list);
    QCOMPARE(*list, (ReminderList { Reminder(uuid(1), u"a"_s, 5), Reminder(uuid(2), u"b"_s, 6) }));
}

// Rules that are well-formed JSON strings but that the store refuses: an unknown frequency, a
// COUNT limit, a minutely frequency, and an unknown zone.
void TestRepeatingReminders::refusedRuleLoadsOnce_data()
{
    QTest::addColumn<QString>("rule");
    QTest::addColumn<QByteArray>("zone");
    QTest::newRow("libical refuses it") << u"FREQ=SOMETIMES"_s << kBerlin;
    QTest::newRow("count") << u"FREQ=DAILY;COUNT=3"_s << kBerlin;
    QTest::newRow("every minute") << u"FREQ=MINUTELY"_s << kBerlin;
    QTest::newRow("unknown zone") << kDaily << "Atlantis/Capital"_ba;
}

// The refused series loads with its text and date but without repeat and zone, keeping its place
// in file order ahead of the valid series.
void TestRepeatingReminders::refusedRuleLoadsOnce()
{
    QFETCH(QString, rule);
    QFETCH(QByteArray, zone);
    Fixture f(kFriday0900 - 3600);
    const Reminder other = series(2, kFriday0900);
    f.writeList({ series(1, kFriday0900 + 60, rule, zone), other });

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"repeat rule .* refused"_s));
    const auto store = f.makeStore();
    QCOMPARE(store->reminders().size(), 2);
    QCOMPARE(store->reminders().at(0), Reminder(uuid(1), u"Pills"_s, kFriday0900 + 60));
    QCOMPARE(store->reminders().at(1), other);
}

void TestRepeatingReminders::addedSeriesStartsWhereTheRuleDoes()
{
    // Saturday 19 December, 08:00 in Berlin; "every weekday at 09:00" chosen for today.
    Fixture f(at(u"2026-12-19T08:00:00+01:00"_s));
    const auto store = f.makeStore();
    const QString weekdays = u"FREQ=WEEKLY;BYDAY=MO,TU,WE,TH,FR;BYHOUR=9;BYMINUTE=0;BYSECOND=0"_s;
    // With a weekdays-only rule, a series chosen for Saturday 09:00 is expected to start at the
    // rule's first occurrence, the following Monday at 09:00.
    store->add(u"Stand-up"_s, at(u"2026-12-19T09:00:00+01:00"_s), weekdays, kBerlin);
    QCOMPARE(store->reminders().size(), 1);
    const Reminder added = store->reminders().constFirst();
    QCOMPARE(added.date(), at(u"2026-12-21T09:00:00+01:00"_s));
    QCOMPARE(added.repeat(), weekdays);
    QCOMPARE(added.zone(), kBerlin);
    // The add is written at once: the file holds exactly the store's list.
    QCOMPARE(f.fileList(), store->reminders());

    // A rule the engine refuses keeps the reminder, once, at the chosen time.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"repeat rule .* refused"_s));
    // FREQ=NEVER is refused, so the reminder is added as a one-shot at the chosen 10:00 instead of
    // being dropped.
    store->add(u"Odd"_s, at(u"2026-12-19T10:00:00+01:00"_s), u"FREQ=NEVER"_s, kBerlin);
    QCOMPARE(store->reminders().size(), 2);
    QVERIFY(!store->reminders().constLast().repeats());
    QCOMPARE(store->reminders().constLast().date(), at(u"2026-12-19T10:00:00+01:00"_s));
}

void TestRepeatingReminders::occurrencesHaveRequestsOfTheirOwn()
{
    const Reminder first = series(1, kFriday0900);
    const Reminder second = first.movedTo(kFriday0900 + 86400);
    // A one-shot reminder's request id is its own id text, while each occurrence of a series gets
    // a different id that is not the series id.
    QCOMPARE(Reminder(uuid(1), u"x"_s, kFriday0900).requestId(), uuidText(uuid(1)));
    QVERIFY(first.requestId() != second.requestId());
    QVERIFY(first.requestId() != first.idText());
    // The same occurrence gives the same id in every process; fractions do not count.
    QCOMPARE(first.requestId(), series(1, kFriday0900 + 0.25).requestId());
    // A name-based SHA-1 uuid depends only on its inputs, which is what lets every process derive
    // the same id.
    QCOMPARE(QUuid::fromString(first.requestId()).version(), QUuid::Sha1);
}

void TestRepeatingReminders::dueSeriesMovesOnAndLeavesACopy()
{
    // The clock starts 10 s before the series is due, so nothing moves on load; the one-shot is
    // due two hours after the series.
    Fixture f(kFriday0900 - 10);
    f.writeList({ series(1, kFriday0900), Reminder(uuid(2), u"later"_s, kFriday0900 + 7200) });
    const auto store = f.makeStore();
    QVERIFY(!store->hasUnsavedAdvance());
    // refill asks the centre for pending ids, and the answer arrives through the event loop;
    // QTRY_VERIFY spins the loop until the occurrence's request shows up.
    store->refill();
    QTRY_VERIFY(f.center.pending().contains(occurrence(1, kFriday0900)));

    // Half a second past due: tick must move the series to the next day and leave a one-shot copy
    // for the due occurrence.
    f.clock->set(kFriday0900 + 0.5);
    store->tick();
    const TimePoint saturday = kFriday0900 + 86400;
    const Reminder *moved = find(store->reminders(), uuid(1));
    QVERIFY(moved);
    QCOMPARE(moved->date(), saturday);
    QCOMPARE(moved->repeat(), kDaily);
    const Reminder *copy = find(store->reminders(), Reminder::occurrenceId(uuid(1), kFriday0900));
    QVERIFY(copy);
    // The copy is a plain one-shot at the occurrence time, with the same text and no repeat or
    // zone.
    QCOMPARE(*copy, Reminder(copy->id(), u"Pills"_s, kFriday0900));
    // Only the copy counts as sent; the moved series, now on Saturday, sorts after the Friday
    // 11:00 one-shot as the last upcoming entry.
    QCOMPARE(store->sent(), ReminderList { *copy });
    QCOMPARE(store->upcoming().constLast(), *moved);
    QCOMPARE(f.fileList(), store->reminders());
    // tick writes the move itself, so nothing is left unsaved.
    QVERIFY(!store->hasUnsavedAdvance());

    // The next occurrence gets its own request once the list of pending ones is back.
    store->refill();
    QTRY_VERIFY(f.center.pending().contains(occurrence(1, saturday)));
    // The trigger is the whole Unix second of the Saturday occurrence.
    QCOMPARE(f.center.pending().value(occurrence(1, saturday)).triggerUnixSecond,
        TimePoints::wholeUnixSecond(saturday));
}

void TestRepeatingReminders::viewsNeverSeeAHalfStep()
{
    // look records what a view would read at each change signal during one tick; the series must
    // never appear sent and its copy never upcoming, so the move and the copy must be published
    // together.
    Fixture f(kFriday0900 - 1);
    f.writeList({ series(1, kFriday0900) });
    const auto store = f.makeStore();
    const QUuid copyId = Reminder::occurrenceId(uuid(1), kFriday0900);
    QStringList seen;
    const auto look = [&] {
        for (const Reminder &r : store->sent())
            seen << (r.id() == uuid(1) ? u"series sent"_s : u"copy sent"_s);
        for (const Reminder &r : store->upcoming())
            seen << (r.id() == copyId ? u"copy upcoming"_s : u"series upcoming"_s);
    };
    connect(store.get(), &ReminderStore::remindersChanged, this, look);
    connect(store.get(), &ReminderStore::nowChanged, this, look);
    f.clock->set(kFriday0900);
    store->tick();
    // At least one signal must fire during the move, or the check below would prove nothing.
    QVERIFY(!seen.isEmpty());
    QVERIFY2(!seen.contains(u"series sent"_s) && !seen.contains(u"copy upcoming"_s),
        qPrintable(seen.join(u", "_s)));
}

void TestRepeatingReminders::missedDaysLeaveOneCopy()
{
    // Logged out from Friday 08:00 to Monday 10:00; every day at 09:00.
    Fixture f(at(u"2026-12-21T10:00:00+01:00"_s));
    // Four occurrences have passed, Friday through Monday at 09:00; the load keeps a copy of the
    // latest one only and moves the series to Tuesday 09:00, series first in the list.
    f.writeList({ series(1, kFriday0900) });
    const QByteArray before = readAll(f.path);
    const auto store = f.makeStore();
    const TimePoint monday = at(u"2026-12-21T09:00:00+01:00"_s);
    const Reminder copy(Reminder::occurrenceId(uuid(1), monday), u"Pills"_s, monday);
    const ReminderList expected { series(1, monday + 86400), copy };
    QCOMPARE(store->reminders(), expected);
    // Moved on in memory only, until the writer saves it.
    QVERIFY(store->hasUnsavedAdvance());
    QCOMPARE(readAll(f.path), before);
    // advanceSeries is the writing step: it saves the moved series and the copy, after which the
    // file matches the expected list.
    store->advanceSeries();
    QCOMPARE(f.fileList(), expected);
    QVERIFY(!store->hasUnsavedAdvance());
}

void TestRepeatingReminders::seriesWithoutFurtherOccurrenceEnds()
{
    Fixture f(kFriday0900 - 1);
    // UNTIL stops the rule later the same day, so the Friday 09:00 occurrence is its last one.
    f.writeList({ series(1, kFriday0900, u"FREQ=DAILY;UNTIL=20261218T235959"_s) });
    const auto store = f.makeStore();
    f.clock->set(kFriday0900 + 1);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"no occurrence after .* ends"_s));
    // With no next occurrence, the series is expected to end with a warning, leaving only the copy
    // of its final occurrence.
    store->tick();
    QCOMPARE(store->reminders(),
        ReminderList {
            Reminder(Reminder::occurrenceId(uuid(1), kFriday0900), u"Pills"_s, kFriday0900) });
}

void TestRepeatingReminders::snoozeOfAnOccurrenceLeavesTheSeries_data()
{
    // One row snoozes after a tick has already moved the series; the other snoozes while the
    // series still holds the due occurrence.
    QTest::addColumn<bool>("tickedFirst");
    QTest::newRow("the series had moved on") << true;
    QTest::newRow("the snooze comes first") << false;
}

void TestRepeatingReminders::snoozeOfAnOccurrenceLeavesTheSeries()
{
    QFETCH(bool, tickedFirst);
    Fixture f(kFriday0900 - 1);
    f.writeList({ series(1, kFriday0900) });
    const auto store = f.makeStore();
    f.clock->set(kFriday0900 + 30);
    if (tickedFirst)
        store->tick();
    // The notification's snooze names the occurrence it showed.
    store->snooze(occurrence(1, kFriday0900));
    const QUuid copyId = Reminder::occurrenceId(uuid(1), kFriday0900);
    // Both acknowledged at the snooze: the series carries it to other devices.
    const ReminderList expected { series(1, kFriday0900 + 86400).acknowledgedAt(kFriday0900 + 30),
        Reminder(copyId, u"Pills"_s, kFriday0900 + 30 + ReminderStore::snoozeDelay)
            .acknowledgedAt(kFriday0900 + 30) };
    // Both rows end the same way: the copy is moved to snoozeDelay after the press, the series is
    // on Saturday, and both are stamped acknowledged at 09:00:30.
    QCOMPARE(store->reminders(), expected);
    QCOMPARE(f.fileList(), expected);
    // The new request is scheduled under the copy's own id, at a whole second.
    QCOMPARE(f.center.pending().value(uuidText(copyId)).triggerUnixSecond,
        TimePoints::wholeUnixSecond(kFriday0900 + 30 + ReminderStore::snoozeDelay));
}

void TestRepeatingReminders::acknowledgementOfAnOccurrence_data()
{
    // Either acknowledged through this store, or already acknowledged in the file by another
    // device at 09:00:30.
    QTest::addColumn<bool>("here");
    QTest::newRow("acted on here") << true;
    QTest::newRow("acknowledged on another device") << false;
}

void TestRepeatingReminders::acknowledgementOfAnOccurrence()
{
    QFETCH(bool, here);
    Fixture f(kFriday0900 - 1);
    const TimePoint at = kFriday0900 + 30;
    f.writeList({ here ? series(1, kFriday0900) : series(1, kFriday0900).acknowledgedAt(at) });
    // The store opens a minute past due, so an acknowledgement made here is stamped 09:01:00.
    f.clock->set(kFriday0900 + 60);
    const auto store = f.makeStore();
    if (here)
        store->acknowledge(occurrence(1, kFriday0900));
    // advanceSeries saves the move and the copy; the copy takes the series's acknowledgement time.
    store->advanceSeries();
    // The occurrence's copy is handled (no catch-up shows it), and so is the series up to it;
    // its next occurrence is not.
    const QUuid copyId = Reminder::occurrenceId(uuid(1), kFriday0900);
    const TimePoint acknowledged = here ? kFriday0900 + 60 : at;
    const ReminderList expected { series(1, kFriday0900 + 86400).acknowledgedAt(acknowledged),
        Reminder(copyId, u"Pills"_s, kFriday0900).acknowledgedAt(acknowledged) };
    QCOMPARE(store->reminders(), expected);
    QCOMPARE(f.fileList(), expected);
    QVERIFY(expected.at(1).isAcknowledged());
    // The same acknowledgement time counts as handled for the Friday copy, but not for the series,
    // whose date is now after it.
    QVERIFY(!expected.at(0).isAcknowledged());
}

void TestRepeatingReminders::cancelRemovesTheSeries()
{
    Fixture f(kFriday0900 + 10);
    f.writeList({ series(1, kFriday0900) });
    const auto store = f.makeStore();
    // Loading 10 s past due moves the series in memory; advanceSeries writes the move, and refill
    // schedules Saturday's request.
    store->advanceSeries();
    store->refill();
    const TimePoint saturday = kFriday0900 + 86400;
    QTRY_VERIFY(f.center.pending().contains(occurrence(1, saturday)));
    // The row shows the series as the list had it.
    store->remove(*find(store->reminders(), uuid(1)));
    QVERIFY(!find(store->reminders(), uuid(1)));
    // Removing the series also withdraws its pending request for the next occurrence.
    QVERIFY(!f.center.pending().contains(occurrence(1, saturday)));
    // What was sent stays.
    QCOMPARE(store->sent().size(), 1);
    QCOMPARE(f.fileList(), store->reminders());
}

void TestRepeatingReminders::clearSentKeepsTheSeries()
{
    Fixture f(kFriday0900 - 1);
    f.writeList({ series(1, kFriday0900), Reminder(uuid(2), u"old"_s, kFriday0900 - 60) });
    const auto store = f.makeStore();
    // This first tick, one second before 09:00, moves nothing; the one-shot dated a minute earlier
    // is already sent.
    store->tick();
    // Its time has come, and the clock has not ticked yet.
    f.clock->set(kFriday0900);
    store->clearSent();
    // The sent one the list showed is gone; the series has moved on, its copy comes next tick.
    QVERIFY(!find(store->reminders(), uuid(2)));
    QCOMPARE(*find(store->reminders(), uuid(1)), series(1, kFriday0900 + 86400));
    QCOMPARE(f.fileList(), store->reminders());
}

void TestRepeatingReminders::restartAddsNoSecondCopy()
{
    Fixture f(kFriday0900 + 5);
    f.writeList({ series(1, kFriday0900) });
    auto store = f.makeStore();
    // Saving the move leaves two entries: the Saturday series and the Friday copy.
    store->advanceSeries();
    const ReminderList once = store->reminders();
    QCOMPARE(once.size(), 2);
    // The store is destroyed and a new one is opened an hour later, as on a restart; the reloaded
    // list must equal the saved one, with no second Friday copy and nothing unsaved.
    store.reset();
    f.clock->set(kFriday0900 + 3600);
    store = f.makeStore();
    QVERIFY(!store->hasUnsavedAdvance());
    QCOMPARE(store->reminders(), once);
}

// The series keeps the zone it was made in: a user in New York still gets the Berlin 09:00.
void TestRepeatingReminders::repeatsInItsZoneWhereverTheUserIs()
{
    // Sets the process zone to New York; the guard sets it to UTC at scope exit, so later tests
    // run in a fixed zone.
    qputenv("TZ", "America/New_York");
    const auto restore = qScopeGuard([] { qputenv("TZ", "UTC"); });
    Fixture f(kFriday0900 - 1);
    f.writeList({ series(1, kFriday0900) });
    const auto store = f.makeStore();
    f.clock->set(kFriday0900 + 1);
    store->tick();
    // The next occurrence must be Saturday 09:00 at Berlin's offset, not 09:00 New York time.
    QCOMPARE(find(store->reminders(), uuid(1))->date(), at(u"2026-12-19T09:00:00+01:00"_s));
    QCOMPARE(find(store->reminders(), uuid(1))->zone(), kBerlin);
}

// A delivery moves the series on in its own memory only; the window's store writes. A keep made
// in the window at that moment is in the file with the move.
void TestRepeatingReminders::onlyTheWriterWritesTheMove()
{
    Fixture f(kFriday0900 - 1);
    f.writeList({ series(1, kFriday0900) });
    const auto window = f.makeStore();
    f.clock->set(kFriday0900 + 0.2);
    InMemoryNotificationCenter deliveryCenter;
    // A second store on the same file plays the delivery process: opened 0.2 s after due, it moves
    // the series in memory only and reports the move as unsaved.
    const ReminderStore delivery(f.clock, f.path, &deliveryCenter);
    QVERIFY(delivery.hasUnsavedAdvance());
    // Meanwhile the window store adds a one-shot, writing a file in which the series has not moved
    // yet.
    window->add(u"Kept meanwhile"_s, kFriday0900 + 3600);
    f.clock->set(kFriday0900 + 0.9);
    window->tick();
    const ReminderList file = f.fileList();
    QCOMPARE(file.size(), 3);
    QCOMPARE(find(file, uuid(1))->date(), kFriday0900 + 86400);
    QVERIFY(find(file, Reminder::occurrenceId(uuid(1), kFriday0900)));
    // The window's tick writes the move: the series first, the kept one-shot second, then the
    // copy.
    QCOMPARE(file.at(1).text(), u"Kept meanwhile"_s);
}

QTEST_GUILESS_MAIN(TestRepeatingReminders)
#include "tst_repeatingreminders.moc"
