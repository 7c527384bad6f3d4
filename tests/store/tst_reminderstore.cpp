/*
 * Tests for ReminderStore, each run against a StoreFixture that supplies a settable clock starting
 * at kT0, an in-memory notification centre and a temporary folder. A typical case seeds the
 * reminder file or the centre, builds a store with `makeStore()`, and drives it through add, edit,
 * remove, snooze, acknowledge, tick or resync. It then checks the stored list and its
 * sent/upcoming views, the centre's added, removed and pending requests, the remindersChanged
 * count and the exact bytes on disk. Some cases attach a delivery record, either a journal-backed
 * ReminderDelivery or a recording stub, to check what the store asks it to forget or keep.
 */
#include "delivery/DeliveryJournal.h"
#include "delivery/ReminderDelivery.h"
#include "store/DeliveryRecord.h"
#include "store/ReminderFile.h"
#include "store/ReminderStore.h"
#include "store/ReminderWriter.h"
#include "support/StoreFixture.h"
#include "time/TimePoint.h"

#include <QDBusConnection>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <limits>
#include <memory>
#include <random>

using namespace Qt::StringLiterals;

namespace {

// 2026-06-16 22:45:00 UTC.
const TimePoint kT0 = TimePoints::fromUnixSeconds(1781649900.0);

// Builds a fixed, readable id whose last group is `n` in decimal, zero-padded to 12 digits
// (uuid(7) ends in "000000000007"). Tests can therefore name reminders and their request
// identifiers by number and compare lists exactly.
QUuid uuid(int n)
{
    return QUuid::fromString(u"00000000-0000-4000-8000-%1"_s.arg(n, 12, 10, QChar(u'0')));
}

// A file that is missing or cannot be opened yields an empty array instead of failing the test, so
// callers compare bytes directly and a missing file shows up as a mismatch.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Qt reports owner and current-user bits separately, so a folder readable, writable and listable
// only by its owner reports exactly these six bits.
constexpr QFileDevice::Permissions kOwnerAll = QFileDevice::ReadOwner | QFileDevice::WriteOwner
    | QFileDevice::ExeOwner | QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser;
// The same for a file: read and write for the owner only, with no execute bit.
constexpr QFileDevice::Permissions kOwnerReadWrite = QFileDevice::ReadOwner
    | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser;

// Every permission bit Qt reports, so "0600" fails if group or others can read.
QFileDevice::Permissions permissionsOf(const QString &path)
{
    return QFile::permissions(path);
}

// The store fixture at kT0, the store started by each `makeStore()`.
struct Fixture : StoreFixture
{
    // Every case starts its fake clock at kT0 and uses the fixture's store mode.
    Fixture()
        : StoreFixture(kT0, Mode::Store)
    { }
};

// Reduces a list to its ids in order, so the order of the derived lists can be checked without
// spelling out texts and dates.
QList<QUuid> ids(const ReminderList &list)
{
    QList<QUuid> result;
    for (const Reminder &r : list)
        result.append(r.id());
    return result;
}

} // namespace

// Each private slot is one Qt Test case; a slot ending in `_data` fills the rows that the slot of
// the same name fetches with QFETCH.
class TestReminderStore : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void derivedListsPartitionByNow();
    void add_data();
    void add();
    void addChecksTheWallClock_data();
    void addChecksTheWallClock();
    void addAppendsSchedulesAndSaves();
    void alertsAheadAreRequestsOfTheirOwn();
    void alertsGoWithTheirReminderAndStayInTheJournal();
    void removeWithdrawsEveryCopyAndSaves();
    void removeOfAMissingReminderStillWithdrawsAndSaves();
    void clearSentKeepsUpcomingAndTouchesNoNotification();
    void snoozeMovesTheReminderTenMinutesFromNow();
    void acknowledgeMarksAndSaves_data();
    void acknowledgeMarksAndSaves();
    void snoozeOfAnUnknownIdChangesNothing_data();
    void snoozeOfAnUnknownIdChangesNothing();
    void snoozeForTheChosenLength();
    void editKeepsIdAndPlaceAndMovesTheRequest();
    void editKeepsASentReminderAgain();
    void editOfASeriesWithdrawsItsOccurrence();
    void editRefusesWhatAddRefuses_data();
    void editRefusesWhatAddRefuses();
    void clockChangesOnlyNow();
    void clockTicksAboutEverySecond();
    void refreshPermission_data();
    void refreshPermission();
    void startRequestsThenRefreshesThenResyncs();
    void resyncSchedulesAReminderAddedMeanwhileOnce();
    void destroyedStoreIgnoresLateAnswers();
    void datesOutsideAnyCalendar();
    void firstStartCreatesPrivateFolderButNoFile();
    void savedFileIsPrivate();
    void savedListReloadsEqual();
    void undecodableFileIsKeptAsideBeforeFirstSave_data();
    void undecodableFileIsKeptAsideBeforeFirstSave();
    void keptFilesAreNeverOverwritten();
    void folderInPlaceOfFileIsKeptAside();
    void onlyTheSoonestHoldRequestsAndTheNextMovesUp();
    void addAndRemoveKeepTheWindow();
    void saveKeepsOnlyListedIdsInTheDeliveryJournal();
    void requestsFromBeforeTheJournalAreHandedOverAgain();
};

// The sent view holds dates at or before now, newest first; the upcoming view holds later dates,
// soonest first; equal dates keep file order in both. With this list, upcoming is 6 (+1), then 3
// and 4 (+5), and sent is 2 (exactly now, so counted as sent), then 1 and 5 (-10).
void TestReminderStore::derivedListsPartitionByNow()
{
    Fixture f;
    {
        // An empty folder gives an empty store with both views empty; the block ends this store
        // before the file is written.
        auto store = f.makeStore();
        QVERIFY(store->sent().isEmpty());
        QVERIFY(store->upcoming().isEmpty());
    }
    // Added in this order; equal dates must keep it.
    const ReminderList list {
        Reminder(uuid(1), u"a"_s, kT0 - 10),
        Reminder(uuid(2), u"boundary"_s, kT0),
        Reminder(uuid(3), u"c"_s, kT0 + 5),
        Reminder(uuid(4), u"d"_s, kT0 + 5),
        Reminder(uuid(5), u"e"_s, kT0 - 10),
        Reminder(uuid(6), u"f"_s, kT0 + 1),
    };
    f.writeList(list);
    auto store = f.makeStore();
    QCOMPARE(store->reminders(), list);
    QCOMPARE(ids(store->upcoming()), QList<QUuid>({ uuid(6), uuid(3), uuid(4) }));
    QCOMPARE(ids(store->sent()), QList<QUuid>({ uuid(2), uuid(1), uuid(5) }));

    // Moving the clock to kT0 + 5 and ticking makes 3, 4 and 6 sent as well. 3 and 4 sit exactly
    // at now, so they lead, still in file order.
    f.clock->set(kT0 + 5);
    store->tick();
    QVERIFY(store->upcoming().isEmpty());
    QCOMPARE(
        ids(store->sent()), QList<QUuid>({ uuid(3), uuid(4), uuid(6), uuid(2), uuid(1), uuid(5) }));
}

// A null `stored` marks a row the store must refuse. Trimming follows Unicode white space at both
// ends, including no-break and ideographic spaces, next-line and line/paragraph separators. A
// zero-width space is not white space, so it stays.
void TestReminderStore::add_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored"); // null: ignored

    QTest::newRow("plain") << u"Call mum"_s << u"Call mum"_s;
    QTest::newRow("spaces and line breaks at both ends")
        << u"  \n Call mum \r\n\t"_s << u"Call mum"_s;
    QTest::newRow("inner spaces and lines stay") << u" a  b\nc "_s << u"a  b\nc"_s;
    QTest::newRow("unicode separators")
        << u"\u00A0\u2003\u3000x\u0085\u2028\u2029\u000B\u000C"_s << u"x"_s;
    QTest::newRow("zero-width space is content") << u"\u200Bx\u200B"_s << u"\u200Bx\u200B"_s;
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("only white space") << u" \t \u00A0 "_s << QString();
    QTest::newRow("only line breaks") << u"\n\r\u2028\u0085"_s << QString();
}

void TestReminderStore::add()
{
    QFETCH(QString, typed);
    QFETCH(QString, stored);

    Fixture f;
    auto store = f.makeStore();
    QSignalSpy changed(store.get(), &ReminderStore::remindersChanged);
    store->add(typed, kT0 + 60);
    // A refused add emits no signal, hands nothing to the centre and writes no file.
    if (stored.isNull()) {
        QVERIFY(store->reminders().isEmpty());
        QCOMPARE(changed.count(), 0);
        QVERIFY(f.center.added().isEmpty());
        QVERIFY(!QFile::exists(f.path));
        return;
    }
    QCOMPARE(store->reminders().size(), 1);
    QCOMPARE(store->reminders().first().text(), stored);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(f.center.added().size(), 1);
    // The request title is the trimmed text, not what was typed.
    QCOMPARE(f.center.added().first().title, stored);
}

// The date must lie strictly after the clock as read at the moment of the add, not after the
// store's last-ticked now. With the clock 0.5 s ahead, a date 0.3 s after now is already behind
// the clock and is refused. Infinite and NaN dates are always refused.
void TestReminderStore::addChecksTheWallClock_data()
{
    QTest::addColumn<double>("wallAhead"); // how far the wall clock has run past `now`
    QTest::addColumn<double>("date"); // relative to `now`
    QTest::addColumn<bool>("accepted");

    const double inf = std::numeric_limits<double>::infinity();
    QTest::newRow("later") << 0.0 << 0.001 << true;
    QTest::newRow("equal to the wall clock") << 0.0 << 0.0 << false;
    QTest::newRow("earlier") << 0.0 << -1.0 << false;
    QTest::newRow("after now, not after the wall clock") << 0.5 << 0.3 << false;
    QTest::newRow("after now and the wall clock") << 0.5 << 0.6 << true;
    QTest::newRow("infinite") << 0.0 << inf << false;
    QTest::newRow("not a number") << 0.0 << std::numeric_limits<double>::quiet_NaN() << false;
}

void TestReminderStore::addChecksTheWallClock()
{
    QFETCH(double, wallAhead);
    QFETCH(double, date);
    QFETCH(bool, accepted);

    Fixture f;
    auto store = f.makeStore();
    // Advances the clock without ticking, so the store's now stays at kT0 while the clock has
    // moved on.
    f.clock->advance(wallAhead);
    store->add(u"x"_s, kT0 + date);
    QCOMPARE(store->reminders().size(), accepted ? 1 : 0);
    QCOMPARE(f.center.added().size(), accepted ? 1 : 0);
    // The file exists only when the add was accepted, because only an accepted add saves.
    QCOMPARE(QFile::exists(f.path), accepted);
}

void TestReminderStore::addAppendsSchedulesAndSaves()
{
    Fixture f;
    f.writeList({ Reminder(uuid(1), u"later"_s, kT0 + 3600) });
    // A synchronous centre applies each hand-over inside the call; denied permission shows that
    // scheduling does not depend on it.
    f.center.setSynchronous(true);
    f.center.setStatus(AuthorizationStatus::Denied);
    auto store = f.makeStore();
    store->refreshPermission();
    QVERIFY(!store->notificationsAllowed());

    // 22:45:30.7 UTC: the request is due at the start of that second.
    const TimePoint date = TimePoints::fromUnixSeconds(1781649930.7);
    store->add(u" soon "_s, date);

    QCOMPARE(store->reminders().size(), 2);
    const Reminder added = store->reminders().last();
    QCOMPARE(added.text(), u"soon"_s);
    QCOMPARE(added.date(), date);
    // New reminders get a random (version 4) id, unlike the fixed ids that uuid() builds for
    // seeded data.
    QCOMPARE(added.id().version(), QUuid::Random);

    // Handed over although notifications are denied.
    QCOMPARE(f.center.added().size(), 1);
    const NotificationRequest &request = f.center.added().first();
    QCOMPARE(request.identifier, added.idText());
    // The identifier is the id text in upper case without braces, 36 characters long.
    QCOMPARE(request.identifier, request.identifier.toUpper());
    QCOMPARE(request.identifier.size(), 36);
    QCOMPARE(request.title, u"soon"_s);
    QVERIFY(request.defaultSound);
    // The trigger is the whole second containing the date: 1781649930.7 becomes 1781649930.
    QCOMPARE(request.triggerUnixSecond, 1781649930);

    // The save writes exactly what ReminderWriter encodes for the whole list.
    QCOMPARE(readAll(f.path), *ReminderWriter::encode(store->reminders()));
}

// Alerts are stored sorted, without duplicates and without zero: {86400, 900, 300, 3600, 900, 0}
// becomes {300, 900, 3600, 86400}. The reminder falls at kT0 + 1800.5, so the 3600 and 86400
// alerts would fire before kT0 and get no request. The 300 and 900 ones fire at the reminder's
// second minus their lead, with an "In N minutes:" title.
void TestReminderStore::alertsAheadAreRequestsOfTheirOwn()
{
    Fixture f;
    f.center.setSynchronous(true);
    auto store = f.makeStore();
    // Half an hour ahead: the alerts an hour and a day before have passed already.
    const TimePoint date = kT0 + 1800.5;
    // The two empty arguments are the repeat rule and its zone, as in the series test below; the
    // alert list follows them.
    store->add(u"Call the plumber"_s, date, {}, {}, { 86400, 900, 300, 3600, 900, 0 });
    const Reminder added = store->reminders().constLast();
    QCOMPARE(added.alerts(), QList<int>({ 300, 900, 3600, 86400 }));

    QHash<QString, NotificationRequest> expected;
    const qint64 second = TimePoints::wholeUnixSecond(date);
    // The fifth field is false for the reminder's own request and true for each alert's.
    expected.insert(added.idText(), { added.idText(), u"Call the plumber"_s, true, second, false });
    for (const auto &[ahead, title] : { std::pair { 300, u"In 5 minutes: Call the plumber"_s },
             std::pair { 900, u"In 15 minutes: Call the plumber"_s } }) {
        const QString id = added.alertRequestId(ahead);
        expected.insert(id, { id, title, true, second - ahead, true });
    }
    QCOMPARE(f.center.pending(), expected);
    QCOMPARE(f.center.added().size(), 3);
    // Each its own request, none the reminder's.
    QCOMPARE(QSet<QString>({ added.alertRequestId(300), added.alertRequestId(900), added.idText() })
                 .size(),
        3);

    // Kept in the file.
    QVERIFY(readAll(f.path).contains(R"(,"alerts":[300,900,3600,86400]})"));
    // std::get throws if load returned anything other than a list, which fails the test.
    QCOMPARE(std::get<ReminderList>(ReminderFile::load(f.path)), store->reminders());

    // One that rings until the user responds says so in its own request, not in its alerts'.
    store->add(u"Train"_s, kT0 + 600, {}, {}, { 300 }, true);
    const Reminder train = store->reminders().constLast();
    QVERIFY(train.ringsUntilResponse());
    QVERIFY(f.center.pending().value(train.idText()).ringsUntilResponse);
    QVERIFY(!f.center.pending().value(train.alertRequestId(300)).ringsUntilResponse);
    QVERIFY(readAll(f.path).contains(R"(,"alerts":[300],"ringUntilResponse":true})"));
}

// The journal starts with one alert id of each reminder. After removing `gone`, only the listed
// reminder's alert id may remain. Pruning must therefore keep alert ids of listed reminders, not
// just reminder ids.
void TestReminderStore::alertsGoWithTheirReminderAndStayInTheJournal()
{
    Fixture f;
    f.center.setSynchronous(true);
    const Reminder kept = Reminder(uuid(1), u"kept"_s, kT0 + 3600).withAlerts({ 900 });
    const Reminder gone = Reminder(uuid(2), u"gone"_s, kT0 + 7200).withAlerts({ 300, 3600 });
    f.writeList({ kept, gone });
    const QString journalPath = f.dir.path() + u"/state/Tollo/delivered"_s;
    const DeliveryJournal journal(journalPath);
    // Reading at a time before any entry creates the journal, so the append below has a file to
    // extend.
    QVERIFY(journal.read(TimePoints::toUnixSeconds(kT0 - 1000)));
    // An alert shown already: pruning at each save must not forget it, or it would count twice.
    QVERIFY(journal.append({ kept.alertRequestId(900), gone.alertRequestId(3600) }));
    auto store = f.makeStore();
    // The connection is looked up by a name that was never connected, so delivery works without a
    // bus.
    store->setDeliveryRecord(
        std::make_shared<ReminderDelivery>(journal, QDBusConnection(u"no bus"_s), f.clock));

    store->remove(gone);
    // Removing a reminder withdraws its own request and every alert request, including the one
    // already shown.
    QCOMPARE(QSet<QString>(f.center.removed().cbegin(), f.center.removed().cend()),
        QSet<QString>({ gone.idText(), gone.alertRequestId(300), gone.alertRequestId(3600) }));
    const auto contents = journal.read(TimePoints::toUnixSeconds(kT0));
    QVERIFY(contents);
    QCOMPARE(contents->ids, QSet<QString> { kept.alertRequestId(900) });

    // Moved by another device: the old alerts go, the new time's come.
    const Reminder moved = kept.movedTo(kT0 + 5400);
    QVERIFY(store->applyRemote({ moved }, {}));
    QVERIFY(f.center.removed().contains(kept.alertRequestId(900)));
    QVERIFY(!f.center.pending().contains(kept.alertRequestId(900)));
    QCOMPARE(f.center.pending().value(moved.alertRequestId(900)).triggerUnixSecond,
        TimePoints::wholeUnixSecond(kT0 + 4500));
}

// Every entry sharing the id goes, even a copy with other text and date, yet the centre sees a
// single withdrawal by id text and one change signal.
void TestReminderStore::removeWithdrawsEveryCopyAndSaves()
{
    Fixture f;
    const Reminder first(uuid(1), u"a"_s, kT0 + 10);
    const Reminder other(uuid(2), u"b"_s, kT0 + 20);
    const Reminder copy(uuid(1), u"edited copy"_s, kT0 - 5);
    const Reminder last(uuid(3), u"c"_s, kT0 + 1);
    f.writeList({ first, other, copy, last });
    auto store = f.makeStore();
    QSignalSpy changed(store.get(), &ReminderStore::remindersChanged);

    store->remove(first);
    QCOMPARE(store->reminders(), ReminderList({ other, last }));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(f.center.removed(), QStringList { first.idText() });
    QVERIFY(f.center.added().isEmpty());
    QCOMPARE(readAll(f.path), *ReminderWriter::encode({ other, last }));
}

// Removing an id that is not in the list still signals, withdraws its request and saves, writing
// an empty array where no file existed.
void TestReminderStore::removeOfAMissingReminderStillWithdrawsAndSaves()
{
    Fixture f;
    auto store = f.makeStore();
    QSignalSpy changed(store.get(), &ReminderStore::remindersChanged);
    const Reminder gone(uuid(9), u"gone"_s, kT0 + 10);
    store->remove(gone);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(f.center.removed(), QStringList { gone.idText() });
    QCOMPARE(readAll(f.path), QByteArray("[]"));
}

// Snooze moves every copy sharing the id to the action's clock time plus 600 s, and stamps them
// acknowledged at that time. The moved copy still reports not acknowledged, so its later ring is
// expected.
void TestReminderStore::snoozeMovesTheReminderTenMinutesFromNow()
{
    Fixture f;
    // Sent a while ago (its notification waited for the user); the copy shares its id.
    const Reminder sent(uuid(1), u"stretch"_s, kT0 - 300);
    const Reminder other(uuid(2), u"other"_s, kT0 - 60);
    const Reminder copy(uuid(1), u"stretch"_s, kT0 - 300);
    f.writeList({ sent, other, copy });
    auto store = f.makeStore();
    QSignalSpy changed(store.get(), &ReminderStore::remindersChanged);

    // The clock has moved on since the store's last tick: the action's own moment counts.
    f.clock->set(kT0 + 12.5);
    store->snooze(sent.idText());

    // Acknowledged at the action's moment: that ring is answered, the snoozed one still comes.
    const TimePoint snoozed = kT0 + 12.5 + 600;
    const Reminder moved = Reminder(uuid(1), u"stretch"_s, snoozed).acknowledgedAt(kT0 + 12.5);
    QCOMPARE(store->reminders(), ReminderList({ moved, other, moved }));
    QVERIFY(!moved.isAcknowledged());
    QCOMPARE(changed.count(), 1);
    // Only after the tick does now reach kT0 + 12.5. Both copies are then upcoming and the other
    // reminder remains sent.
    store->tick();
    QCOMPARE(ids(store->upcoming()), QList<QUuid>({ uuid(1), uuid(1) }));
    QCOMPARE(ids(store->sent()), QList<QUuid>({ uuid(2) }));

    // Scheduled once, at the start of its new second; saved.
    QCOMPARE(f.center.added().size(), 1);
    QCOMPARE(f.center.added().first().identifier, sent.idText());
    QCOMPARE(f.center.added().first().title, u"stretch"_s);
    QCOMPARE(f.center.added().first().triggerUnixSecond, TimePoints::wholeUnixSecond(snoozed));
    QCOMPARE(readAll(f.path), *ReminderWriter::encode(store->reminders()));
}

// Only the exact id text of a listed reminder is known; "sent" is not an id at all.
void TestReminderStore::acknowledgeMarksAndSaves_data()
{
    QTest::addColumn<QString>("identifier");
    QTest::addColumn<bool>("known");
    QTest::newRow("a sent reminder") << uuidText(uuid(1)) << true;
    QTest::newRow("an unknown id") << uuidText(uuid(9)) << false;
    QTest::newRow("not an id") << u"sent"_s << false;
}

void TestReminderStore::acknowledgeMarksAndSaves()
{
    QFETCH(QString, identifier);
    QFETCH(bool, known);
    Fixture f;
    const Reminder sent(uuid(1), u"stretch"_s, kT0 - 300);
    const Reminder other(uuid(2), u"other"_s, kT0 + 60);
    f.writeList({ sent, other });
    const QByteArray before = readAll(f.path);
    auto store = f.makeStore();
    QSignalSpy changed(store.get(), &ReminderStore::remindersChanged);
    f.clock->set(kT0 + 12.5);
    store->acknowledge(identifier);
    // An unknown identifier leaves list, signal count and file bytes as they were.
    if (!known) {
        QCOMPARE(store->reminders(), ReminderList({ sent, other }));
        QCOMPARE(changed.count(), 0);
        QCOMPARE(readAll(f.path), before);
        return;
    }
    const Reminder acknowledged = sent.acknowledgedAt(kT0 + 12.5);
    QVERIFY(acknowledged.isAcknowledged());
    QCOMPARE(store->reminders(), ReminderList({ acknowledged, other }));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(readAll(f.path), *ReminderWriter::encode({ acknowledged, other }));
    // Nothing is scheduled or withdrawn for it.
    QVERIFY(f.center.added().isEmpty());
}

// Identifiers are matched as exact text. The listed reminder's id written in lower case or with
// braces is refused like any unknown one.
void TestReminderStore::snoozeOfAnUnknownIdChangesNothing_data()
{
    QTest::addColumn<QString>("identifier");
    // Removed while its notification waited: not brought back.
    QTest::newRow("removed meanwhile") << uuid(7).toString(QUuid::WithoutBraces).toUpper();
    QTest::newRow("lower case") << u"0f1e2d3c-4b5a-4978-8695-a4b3c2d1e0f9"_s;
    QTest::newRow("braces") << u"{0F1E2D3C-4B5A-4978-8695-A4B3C2D1E0F9}"_s;
    QTest::newRow("empty") << QString();
    QTest::newRow("not an id") << u"everything"_s;
}

void TestReminderStore::snoozeOfAnUnknownIdChangesNothing()
{
    QFETCH(QString, identifier);
    Fixture f;
    const Reminder kept(
        QUuid::fromString(u"0F1E2D3C-4B5A-4978-8695-A4B3C2D1E0F9"_s), u"kept"_s, kT0 - 60);
    f.writeList({ kept });
    const QByteArray before = readAll(f.path);
    auto store = f.makeStore();
    QSignalSpy changed(store.get(), &ReminderStore::remindersChanged);

    store->snooze(identifier);
    QCOMPARE(store->reminders(), ReminderList({ kept }));
    QCOMPARE(changed.count(), 0);
    QVERIFY(f.center.added().isEmpty());
    QCOMPARE(readAll(f.path), before);
}

// A chosen length of 3600 s counts from the unmoved clock at kT0, and the acknowledgement time is
// kT0 as well.
void TestReminderStore::snoozeForTheChosenLength()
{
    Fixture f;
    const Reminder sent(uuid(1), u"stretch"_s, kT0 - 300);
    f.writeList({ sent });
    auto store = f.makeStore();
    store->snooze(sent.idText(), 3600);
    // Snoozed, its ring is answered: acknowledged at the snooze.
    QCOMPARE(store->reminders(), ReminderList({ sent.movedTo(kT0 + 3600).acknowledgedAt(kT0) }));
    QCOMPARE(f.center.pending().value(sent.idText()).triggerUnixSecond,
        TimePoints::wholeUnixSecond(kT0 + 3600));
}

namespace {

// Records what the store asks of the delivery record.
struct RecordingDeliveryRecord : DeliveryRecord
{
    void catchUpMissed(const ReminderList &, std::function<void(bool)> done) override
    {
        done(false);
    }
    void forgetAllBut(const QSet<QString> &) override { }
    void forgetShown(const QString &id) override { forgotten.append(id); }
    void recordShown(const QStringList &) override { }
    QStringList forgotten;
};

} // namespace

// An edit keeps the reminder at its index in the file and trims the text. Only the views reorder
// it: at kT0 + 50.4 it now comes before uuid(1).
void TestReminderStore::editKeepsIdAndPlaceAndMovesTheRequest()
{
    Fixture f;
    const Reminder first(uuid(1), u"first"_s, kT0 + 100);
    const Reminder second(uuid(2), u"second"_s, kT0 + 200);
    const Reminder third(uuid(3), u"third"_s, kT0 + 300);
    f.writeList({ first, second, third });
    f.center.setSynchronous(true);
    auto store = f.makeStore();
    // `refill` with a synchronous centre gives all three reminders a request before the edit.
    store->refill();
    QCOMPARE(f.center.pending().size(), 3);
    QSignalSpy changed(store.get(), &ReminderStore::remindersChanged);

    QVERIFY(store->edit(uuid(2), u" second, sooner "_s, kT0 + 50.4));
    const Reminder edited(uuid(2), u"second, sooner"_s, kT0 + 50.4);
    // Its place in the file stays; the lists order it by its new time.
    QCOMPARE(store->reminders(), ReminderList({ first, edited, third }));
    QCOMPARE(ids(store->upcoming()), QList<QUuid>({ uuid(2), uuid(1), uuid(3) }));
    QCOMPARE(changed.count(), 1);
    // One request for it, at the new second, with the new text.
    QCOMPARE(f.center.pending().size(), 3);
    const NotificationRequest request = f.center.pending().value(edited.idText());
    QCOMPARE(request.title, u"second, sooner"_s);
    QCOMPARE(request.triggerUnixSecond, TimePoints::wholeUnixSecond(kT0 + 50.4));
    QCOMPARE(readAll(f.path), *ReminderWriter::encode({ first, edited, third }));

    // Saving what it already holds changes nothing.
    QVERIFY(store->edit(uuid(2), u"second, sooner"_s, kT0 + 50.4));
    QCOMPARE(changed.count(), 1);
}

// A sent reminder edited to a future date moves back to upcoming, gets a new request and has its
// shown mark dropped through forgetShown.
void TestReminderStore::editKeepsASentReminderAgain()
{
    Fixture f;
    const Reminder sent(uuid(1), u"call back"_s, kT0 - 300);
    f.writeList({ sent });
    f.center.setSynchronous(true);
    auto store = f.makeStore();
    auto record = std::make_shared<RecordingDeliveryRecord>();
    store->setDeliveryRecord(record);
    QCOMPARE(ids(store->sent()), QList<QUuid>({ uuid(1) }));

    QVERIFY(store->edit(uuid(1), u"call back"_s, kT0 + 900));
    QCOMPARE(ids(store->upcoming()), QList<QUuid>({ uuid(1) }));
    QVERIFY(store->sent().isEmpty());
    QCOMPARE(f.center.pending().value(sent.idText()).triggerUnixSecond,
        TimePoints::wholeUnixSecond(kT0 + 900));
    // The journal's line for it goes, or its new time would never be shown.
    QCOMPARE(record->forgotten, QStringList { sent.idText() });
}

// A repeating reminder is scheduled under its request id; making it one-shot withdraws that id and
// schedules the plain reminder's request id.
void TestReminderStore::editOfASeriesWithdrawsItsOccurrence()
{
    Fixture f;
    const QString daily = u"FREQ=DAILY;BYHOUR=9;BYMINUTE=0;BYSECOND=0"_s;
    f.writeList({});
    f.center.setSynchronous(true);
    auto store = f.makeStore();
    // The daily rule fires at 09:00 in the given zone; the zone is passed as bytes.
    store->add(u"pills"_s, kT0 + 3600, daily, "UTC"_ba);
    const Reminder series = store->reminders().constFirst();
    QVERIFY(series.repeats());
    QVERIFY(f.center.pending().contains(series.requestId()));

    // Made one-shot: the occurrence's request goes, the reminder's own comes.
    QVERIFY(store->edit(series.id(), u"pills once"_s, kT0 + 600));
    const Reminder once(series.id(), u"pills once"_s, kT0 + 600);
    QCOMPARE(store->reminders(), ReminderList({ once }));
    QVERIFY(f.center.removed().contains(series.requestId()));
    QCOMPARE(f.center.pending().keys(), QStringList { once.requestId() });

    // And repeating again: its first occurrence after now, in the rule's zone.
    QVERIFY(store->edit(series.id(), u"pills"_s, kT0 + 600, daily, "UTC"_ba));
    QCOMPARE(store->reminders().constFirst(), series);
    QCOMPARE(f.center.pending().keys(), QStringList { series.requestId() });
}

// Rows cover each kind of refusal: an unlisted id, text that trims to nothing, a date at or before
// now, and a non-finite date.
void TestReminderStore::editRefusesWhatAddRefuses_data()
{
    QTest::addColumn<QUuid>("id");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("date");
    QTest::newRow("unknown id") << uuid(9) << u"x"_s << kT0 + 60;
    QTest::newRow("blank text") << uuid(1) << u" \n\t"_s << kT0 + 60;
    QTest::newRow("now") << uuid(1) << u"x"_s << kT0;
    QTest::newRow("past") << uuid(1) << u"x"_s << kT0 - 1;
    QTest::newRow("infinite") << uuid(1) << u"x"_s << std::numeric_limits<double>::infinity();
    QTest::newRow("not a number") << uuid(1) << u"x"_s << std::numeric_limits<double>::quiet_NaN();
}

// A refused edit returns false and leaves list, signals, centre and file untouched.
void TestReminderStore::editRefusesWhatAddRefuses()
{
    QFETCH(QUuid, id);
    QFETCH(QString, text);
    QFETCH(double, date);
    Fixture f;
    const Reminder kept(uuid(1), u"kept"_s, kT0 + 100);
    f.writeList({ kept });
    const QByteArray before = readAll(f.path);
    auto store = f.makeStore();
    QSignalSpy changed(store.get(), &ReminderStore::remindersChanged);
    QVERIFY(!store->edit(id, text, date));
    QCOMPARE(store->reminders(), ReminderList({ kept }));
    QCOMPARE(changed.count(), 0);
    QVERIFY(f.center.added().isEmpty());
    QCOMPARE(readAll(f.path), before);
}

// Drops every reminder dated at or before now, so the one exactly at kT0 goes too. Upcoming ones
// keep their file order. Notifications are neither scheduled nor withdrawn.
void TestReminderStore::clearSentKeepsUpcomingAndTouchesNoNotification()
{
    Fixture f;
    const Reminder past(uuid(1), u"past"_s, kT0 - 60);
    const Reminder soon(uuid(2), u"soon"_s, kT0 + 60);
    const Reminder boundary(uuid(3), u"now"_s, kT0);
    const Reminder later(uuid(4), u"later"_s, kT0 + 30);
    f.writeList({ past, soon, boundary, later });
    auto store = f.makeStore();
    QSignalSpy changed(store.get(), &ReminderStore::remindersChanged);

    store->clearSent();
    QCOMPARE(store->reminders(), ReminderList({ soon, later }));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(readAll(f.path), *ReminderWriter::encode({ soon, later }));

    // Nothing sent: still tells and still writes.
    QVERIFY(QFile::remove(f.path));
    store->clearSent();
    QCOMPARE(changed.count(), 2);
    QCOMPARE(readAll(f.path), *ReminderWriter::encode({ soon, later }));

    QVERIFY(f.center.added().isEmpty());
    QVERIFY(f.center.removed().isEmpty());
}

// A tick with an unmoved clock emits nothing. A moved clock emits nowChanged once and no reminder
// or permission signal.
void TestReminderStore::clockChangesOnlyNow()
{
    Fixture f;
    auto store = f.makeStore();
    QCOMPARE(store->now(), kT0);
    QSignalSpy now(store.get(), &ReminderStore::nowChanged);
    QSignalSpy reminders(store.get(), &ReminderStore::remindersChanged);
    QSignalSpy allowed(store.get(), &ReminderStore::notificationsAllowedChanged);

    store->tick();
    QCOMPARE(now.count(), 0);
    f.clock->advance(1.0);
    store->tick();
    QCOMPARE(now.count(), 1);
    QCOMPARE(store->now(), kT0 + 1.0);
    QCOMPARE(reminders.count(), 0);
    QCOMPARE(allowed.count(), 0);
}

void TestReminderStore::clockTicksAboutEverySecond()
{
    Fixture f;
    auto store = f.makeStore();
    QSignalSpy now(store.get(), &ReminderStore::nowChanged);
    f.clock->advance(1.0);
    // 200 ms without startClock shows that no timer ticks by itself.
    QTest::qWait(200);
    QCOMPARE(now.count(), 0); // not ticking before startClock()

    QElapsedTimer elapsed;
    elapsed.start();
    store->startClock();
    QVERIFY(now.wait(3000));
    // 900 ms rather than 1000 leaves room for timer slack; the wait allows up to 3000 ms for the
    // first tick.
    QVERIFY2(elapsed.elapsed() >= 900, "the first tick comes a second after the start");
    QCOMPARE(store->now(), kT0 + 1.0);
}

// Only Denied turns notifications off; not determined and provisional count as allowed.
void TestReminderStore::refreshPermission_data()
{
    QTest::addColumn<AuthorizationStatus>("status");
    QTest::addColumn<bool>("allowed");

    QTest::newRow("not determined") << AuthorizationStatus::NotDetermined << true;
    QTest::newRow("denied") << AuthorizationStatus::Denied << false;
    QTest::newRow("authorized") << AuthorizationStatus::Authorized << true;
    QTest::newRow("provisional") << AuthorizationStatus::Provisional << true;
}

// The permission answer arrives later on the event loop: right after the call the old value still
// holds. QTRY_COMPARE polls until it changes. The signal fires only on an actual change, so a
// repeated refresh with the same status adds nothing.
void TestReminderStore::refreshPermission()
{
    QFETCH(AuthorizationStatus, status);
    QFETCH(bool, allowed);

    Fixture f;
    auto store = f.makeStore();
    QSignalSpy spy(store.get(), &ReminderStore::notificationsAllowedChanged);
    f.center.setStatus(status);
    store->refreshPermission();
    QVERIFY(store->notificationsAllowed()); // the answer has not arrived yet
    QTRY_COMPARE(store->notificationsAllowed(), allowed);
    store->refreshPermission();
    QTest::qWait(10);
    QCOMPARE(spy.count(), allowed ? 0 : 1);

    // The user changes their mind in the settings; the next refresh follows.
    f.center.setStatus(allowed ? AuthorizationStatus::Denied : AuthorizationStatus::Authorized);
    store->refreshPermission();
    QTRY_COMPARE(store->notificationsAllowed(), !allowed);
    // Allowed rows go 0 → 1 signal; denied rows went 1 → 2, since the first refresh already
    // changed the value.
    QCOMPARE(spy.count(), allowed ? 1 : 2);
}

// At start the store asks for authorization once, then refreshes the permission, then resyncs.
// Nothing settles inside the call. Resync hands over only the listed future reminder with no
// request; the already pending one, the past one and the orphan are left alone. Start never saves,
// so the file bytes stay as written.
void TestReminderStore::startRequestsThenRefreshesThenResyncs()
{
    Fixture f;
    const Reminder missing(uuid(1), u"missing"_s, kT0 + 100);
    const Reminder pending(uuid(2), u"pending"_s, kT0 + 50);
    const Reminder past(uuid(3), u"past"_s, kT0 - 50);
    // Lower-case id and an extra member: any save would change these bytes.
    const QByteArray file
        = R"([{"id":"00000000-0000-4000-8000-000000000001","text":"missing","date":)"
        + QByteArray::number(kT0 + 100, 'f', 1)
        + R"(,"x":1},{"id":"00000000-0000-4000-8000-000000000002","text":"pending","date":)"
        + QByteArray::number(kT0 + 50, 'f', 1)
        + R"(},{"id":"00000000-0000-4000-8000-000000000003","text":"past","date":)"
        + QByteArray::number(kT0 - 50, 'f', 1) + "}]";
    f.writeFile(file);
    // A request belonging to no listed reminder, triggering at second 1.
    const NotificationRequest orphan { u"SOMETHING-ELSE"_s, u"orphan"_s, true, 1 };
    f.center.add(
        { pending.idText(), pending.text(), true, TimePoints::wholeUnixSecond(pending.date()) });
    f.center.add(orphan);
    // Requests added by the fixture itself, so the store's hand-overs are counted on top.
    const int seeded = int(f.center.added().size());
    f.center.setStatusAfterRequest(AuthorizationStatus::Denied);

    auto store = f.makeStore();
    QCOMPARE(store->reminders(), ReminderList({ missing, pending, past }));
    QSignalSpy allowed(store.get(), &ReminderStore::notificationsAllowedChanged);
    store->start();
    QCOMPARE(f.center.authorizationRequests(), 1);
    // Nothing is answered inside the call.
    QVERIFY(store->notificationsAllowed());
    QCOMPARE(f.center.added().size(), seeded);

    QTRY_VERIFY(f.center.pending().contains(missing.idText()));
    QVERIFY(!store->notificationsAllowed());
    QCOMPARE(allowed.count(), 1);
    // A short wait shows nothing further is handed over after the first one.
    QTest::qWait(20);
    QCOMPARE(f.center.added().size(), seeded + 1);
    QCOMPARE(f.center.added().last(),
        NotificationRequest(
            { missing.idText(), u"missing"_s, true, TimePoints::wholeUnixSecond(kT0 + 100) }));
    QVERIFY(f.center.pending().contains(orphan.identifier));
    QVERIFY(f.center.removed().isEmpty());
    QVERIFY(!f.center.pending().contains(past.idText()));
    QCOMPARE(f.center.authorizationRequests(), 1);
    QCOMPARE(readAll(f.path), file);
}

void TestReminderStore::resyncSchedulesAReminderAddedMeanwhileOnce()
{
    Fixture f;
    auto store = f.makeStore();
    bool done = false;
    store->resync([&done] { done = true; });
    store->add(u"meanwhile"_s, kT0 + 100);
    const QString id = store->reminders().first().idText();
    QCOMPARE(f.center.added().size(), 1);

    QTRY_VERIFY(done);
    // The pending list predates the add, so the request is handed over again and replaces
    // the first: one pending request, no duplicate.
    QCOMPARE(f.center.added().size(), 2);
    // The second hand-over repeats the add's request exactly.
    QCOMPARE(f.center.added().at(0), f.center.added().at(1));
    QCOMPARE(f.center.pending().size(), 1);
    QVERIFY(f.center.pending().contains(id));
}

// After the store is destroyed, answers still queued for start, refresh and resync do nothing: the
// callback never runs and nothing is handed over.
void TestReminderStore::destroyedStoreIgnoresLateAnswers()
{
    Fixture f;
    f.writeList({ Reminder(uuid(1), u"x"_s, kT0 + 100) });
    auto store = f.makeStore();
    bool done = false;
    store->start();
    store->refreshPermission();
    store->resync([&done] { done = true; });
    store.reset();
    QTest::qWait(20);
    QVERIFY(!done);
    QVERIFY(f.center.added().isEmpty());
}

// Dates of ±1e300 seconds still load and sort, with the far one last in upcoming. Its trigger
// second is clamped to the largest qint64, and clearSent drops only the ancient one.
void TestReminderStore::datesOutsideAnyCalendar()
{
    Fixture f;
    const Reminder far(uuid(1), u"far"_s, 1e300);
    const Reminder ancient(uuid(2), u"ancient"_s, -1e300);
    const Reminder normal(uuid(3), u"normal"_s, kT0 + 10);
    f.writeList({ far, ancient, normal });
    auto store = f.makeStore();
    QCOMPARE(store->reminders().size(), 3);
    QCOMPARE(store->upcoming(), ReminderList({ normal, far }));
    QCOMPARE(store->sent(), ReminderList { ancient });

    bool done = false;
    store->resync([&done] { done = true; });
    QTRY_VERIFY(done);
    QCOMPARE(f.center.pending().value(far.idText()).triggerUnixSecond,
        std::numeric_limits<qint64>::max());

    store->clearSent();
    QCOMPARE(*ReminderReader::decode(readAll(f.path)), ReminderList({ far, normal }));
}

// Making the store creates its folder with owner-only permissions, but writes no file until
// something is saved.
void TestReminderStore::firstStartCreatesPrivateFolderButNoFile()
{
    Fixture f;
    QVERIFY(!QFileInfo::exists(f.folder));
    auto store = f.makeStore();
    QVERIFY(QFileInfo(f.folder).isDir());
    QCOMPARE(permissionsOf(f.folder), kOwnerAll);
    QVERIFY(!QFile::exists(f.path));
    QVERIFY(store->reminders().isEmpty());
    QCOMPARE(store->fileURL(), f.path);
}

// A fresh save is owner read/write only. A file loosened to group and other read is narrowed again
// at the next save, here forced by clearSent, which always writes.
void TestReminderStore::savedFileIsPrivate()
{
    Fixture f;
    {
        auto store = f.makeStore();
        store->add(u"x"_s, kT0 + 10);
        QCOMPARE(permissionsOf(f.path), kOwnerReadWrite);
    }
    // A file left readable by others becomes private at the next save.
    QVERIFY(QFile::setPermissions(
        f.path, kOwnerReadWrite | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    auto store = f.makeStore();
    store->clearSent();
    QCOMPARE(permissionsOf(f.path), kOwnerReadWrite);
    QCOMPARE(f.folderEntries(), QStringList { u"reminders.json"_s }); // no temporary left behind
}

// Quotes, backslash, solidus, a line break, non-ASCII text and an emoji, plus sub-second dates,
// survive a save and reload. Reminders already past on reload are kept.
void TestReminderStore::savedListReloadsEqual()
{
    Fixture f;
    ReminderList saved;
    {
        auto store = f.makeStore();
        store->add(u"quote \" backslash \\ solidus / line\nbreak Grüße 🎉"_s, kT0 + 0.123456789);
        store->add(u"second"_s, kT0 + 7200.5);
        store->add(u"third, earlier"_s, kT0 + 1);
        saved = store->reminders();
    }
    f.clock->advance(3600); // some are past now: loaded and kept all the same
    auto store = f.makeStore();
    QCOMPARE(store->reminders(), saved);
}

// A single bad element makes the whole file unreadable: a missing date, a braced id, a date given
// as a string, a number that overflows to infinity, or invalid UTF-8.
void TestReminderStore::undecodableFileIsKeptAsideBeforeFirstSave_data()
{
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("empty") << QByteArray();
    QTest::newRow("not JSON") << QByteArray("reminders: none");
    QTest::newRow("not an array") << QByteArray(R"({"reminders":[]})");
    QTest::newRow("truncated") << QByteArray(
        R"([{"id":"00000000-0000-4000-8000-000000000001","text":"keep me","da)");
    QTest::newRow("one element without date")
        << QByteArray(R"([{"id":"00000000-0000-4000-8000-000000000001","text":"a","date":1},)"
                      R"({"id":"00000000-0000-4000-8000-000000000002","text":"b"}])");
    QTest::newRow("braced id") << QByteArray(
        R"([{"id":"{00000000-0000-4000-8000-000000000001}","text":"a","date":1}])");
    QTest::newRow("date as string")
        << QByteArray(R"([{"id":"00000000-0000-4000-8000-000000000001","text":"a","date":"1"}])");
    QTest::newRow("date not finite")
        << QByteArray(R"([{"id":"00000000-0000-4000-8000-000000000001","text":"a","date":1e999}])");
    QTest::newRow("invalid UTF-8") << QByteArray(
        "[{\"id\":\"00000000-0000-4000-8000-000000000001\",\"text\":\"\xFF\",\"date\":1}]");
}

// Loading an undecodable file only reads it. The first save keeps the old bytes beside the new
// file, under the file name plus ".unreadable-" and the clock's UTC time. Later saves keep nothing
// more.
void TestReminderStore::undecodableFileIsKeptAsideBeforeFirstSave()
{
    QFETCH(QByteArray, bytes);

    Fixture f;
    f.writeFile(bytes);
    const QDateTime modified = QFileInfo(f.path).lastModified();
    auto store = f.makeStore();
    QVERIFY(store->reminders().isEmpty());
    // Read only: same bytes, same time, nothing beside it yet.
    QCOMPARE(readAll(f.path), bytes);
    QCOMPARE(QFileInfo(f.path).lastModified(), modified);
    QCOMPARE(f.folderEntries(), QStringList { u"reminders.json"_s });

    store->add(u"new"_s, kT0 + 10);
    const QString kept = u"reminders.json.unreadable-20260616T224500Z"_s;
    QCOMPARE(f.folderEntries(), QStringList({ u"reminders.json"_s, kept }));
    QCOMPARE(readAll(f.folder + u'/' + kept), bytes);
    QCOMPARE(readAll(f.path), *ReminderWriter::encode(store->reminders()));

    // Only the first save keeps the file aside.
    store->add(u"newer"_s, kT0 + 20);
    QCOMPARE(f.folderEntries().size(), 2);
}

// The clock does not move between the two runs, so both kept files would share one name; the
// second gets "-2" appended instead of replacing the first.
void TestReminderStore::keptFilesAreNeverOverwritten()
{
    Fixture f;
    const QString kept = f.path + u".unreadable-20260616T224500Z"_s;
    for (const QByteArray &bad : { QByteArray("first bad"), QByteArray("second bad") }) {
        f.writeFile(bad);
        auto store = f.makeStore();
        store->clearSent();
    }
    QCOMPARE(readAll(kept), QByteArray("first bad"));
    QCOMPARE(readAll(kept + u"-2"_s), QByteArray("second bad"));

    // A good file is simply rewritten; nothing more is kept.
    auto store = f.makeStore();
    store->add(u"x"_s, kT0 + 10);
    // The file plus the two kept copies: a readable file is overwritten without being kept.
    QCOMPARE(f.folderEntries().size(), 3);
}

// A folder in place of the file loads as empty. At the first save the folder is moved aside whole,
// with its contents, and the file is written where it stood.
void TestReminderStore::folderInPlaceOfFileIsKeptAside()
{
    Fixture f;
    QVERIFY(QDir().mkpath(f.path));
    QVERIFY(QFile(f.path + u"/inside"_s).open(QIODevice::WriteOnly));
    auto store = f.makeStore();
    QVERIFY(store->reminders().isEmpty());
    store->add(u"x"_s, kT0 + 10);
    QCOMPARE(readAll(f.path), *ReminderWriter::encode(store->reminders()));
    QVERIFY(QFile::exists(f.path + u".unreadable-20260616T224500Z/inside"_s));
}

namespace {

// `count` upcoming reminders a minute apart from kT0 + 60, in a shuffled file order.
ReminderList spread(int count)
{
    ReminderList list;
    for (int i = 0; i < count; ++i)
        list.append(Reminder(uuid(i + 1), u"r%1"_s.arg(i), kT0 + 60 + 60 * i + 0.5));
    std::shuffle(list.begin(), list.end(), std::mt19937(7));
    return list;
}

// Id texts of uuid(first) through uuid(last), both included.
QSet<QString> idTexts(int first, int last)
{
    QSet<QString> result;
    for (int i = first; i <= last; ++i)
        result.insert(uuidText(uuid(i)));
    return result;
}

QSet<QString> pendingIds(const InMemoryNotificationCenter &center)
{
    const QList<QString> keys = center.pending().keys();
    return QSet<QString>(keys.cbegin(), keys.cend());
}

} // namespace

// Only the 64 soonest reminders hold requests. A leftover request of a listed reminder beyond them
// (uuid(900)) is withdrawn. A request matching no listed reminder stays.
void TestReminderStore::onlyTheSoonestHoldRequestsAndTheNextMovesUp()
{
    Fixture f;
    f.writeList(spread(1000));
    // Left over: a request of a reminder far beyond the window, and one of no reminder at all.
    const QString orphan = u"0F1E2D3C-4B5A-4978-8695-A4B3C2D1E0F9"_s;
    f.center.add({ uuidText(uuid(900)), u"r"_s, true, 0 });
    f.center.add({ orphan, u"gone"_s, true, 0 });
    auto store = f.makeStore();
    bool done = false;
    store->resync([&done] { done = true; });
    QTRY_VERIFY(done);
    QCOMPARE(pendingIds(f.center), idTexts(1, 64) + QSet<QString> { orphan });
    QCOMPARE(f.center.removed(), QStringList { uuidText(uuid(900)) });

    // The soonest comes due: the 65th takes its place, and nothing else is touched.
    const qsizetype addedBefore = f.center.added().size();
    // At kT0 + 60.5 the soonest becomes sent, so after the tick uuid(65) is handed over, and
    // nothing else is.
    f.clock->set(kT0 + 60.5);
    store->tick();
    QTRY_COMPARE(f.center.added().size(), addedBefore + 1);
    QCOMPARE(f.center.added().constLast().identifier, uuidText(uuid(65)));
    QTest::qWait(20);
    QCOMPARE(f.center.added().size(), addedBefore + 1);
    // The in-memory centre never fires, so the first one's request is still listed.
    QCOMPARE(pendingIds(f.center), idTexts(1, 65) + QSet<QString> { orphan });
}

// The same 64-request window holds across adds and removes.
void TestReminderStore::addAndRemoveKeepTheWindow()
{
    Fixture f;
    f.writeList(spread(100));
    auto store = f.makeStore();
    bool done = false;
    store->resync([&done] { done = true; });
    QTRY_VERIFY(done);
    QCOMPARE(pendingIds(f.center), idTexts(1, 64));

    // Later than the window: kept and saved, but no request yet.
    store->add(u"late"_s, kT0 + 100000);
    QCOMPARE(pendingIds(f.center), idTexts(1, 64));
    // Sooner than all: it gets a request and pushes the 64th out.
    store->add(u"soon"_s, kT0 + 30);
    const QString soon = store->reminders().constLast().idText();
    QCOMPARE(pendingIds(f.center), idTexts(1, 63) + QSet<QString> { soon });

    // Removing one frees a place for the next.
    store->remove(store->reminders().constLast());
    QTRY_COMPARE(pendingIds(f.center), idTexts(1, 64));
}

// Each save prunes the journal to the ids still listed. uuid(3) was never listed and uuid(1) is
// removed, so only uuid(2) is left. The journal's starting time is kept unchanged.
void TestReminderStore::saveKeepsOnlyListedIdsInTheDeliveryJournal()
{
    Fixture f;
    const ReminderList list { Reminder(uuid(1), u"a"_s, kT0 - 100),
        Reminder(uuid(2), u"b"_s, kT0 - 50) };
    f.writeList(list);
    const QString journalPath = f.dir.path() + u"/state/Tollo/delivered"_s;
    const DeliveryJournal journal(journalPath);
    QVERIFY(journal.read(TimePoints::toUnixSeconds(kT0 - 1000)));
    QVERIFY(journal.append({ uuidText(uuid(1)), uuidText(uuid(2)), uuidText(uuid(3)) }));

    auto store = f.makeStore();
    store->setDeliveryRecord(
        std::make_shared<ReminderDelivery>(journal, QDBusConnection(u"no bus"_s), f.clock));
    store->remove(list.at(0));
    const auto contents = journal.read(TimePoints::toUnixSeconds(kT0));
    QVERIFY(contents);
    QCOMPARE(contents->ids, QSet<QString> { uuidText(uuid(2)) });
    QCOMPARE(contents->sinceUnixSeconds, TimePoints::toUnixSeconds(kT0 - 1000));
}

void TestReminderStore::requestsFromBeforeTheJournalAreHandedOverAgain()
{
    // Pending requests registered by a version that kept no journal would deliver unrecorded:
    // the first resync with a journal replaces them, once.
    Fixture f;
    f.writeList(spread(3));
    // Stale requests with the old title for all three reminders, seeded before any journal exists.
    for (int i = 1; i <= 3; ++i)
        f.center.add({ uuidText(uuid(i)), u"old"_s, true, 0 });
    auto store = f.makeStore();
    store->setDeliveryRecord(std::make_shared<ReminderDelivery>(
        DeliveryJournal(f.dir.path() + u"/state/Tollo/delivered"_s), QDBusConnection(u"no bus"_s),
        f.clock));
    const auto resynced = [&] {
        bool done = false;
        store->resync([&done] { done = true; });
        QTRY_VERIFY(done);
    };
    // Three seeded plus three handed over again replace every stale title with the reminder's own
    // text ("r0" for uuid(1)).
    resynced();
    QCOMPARE(f.center.added().size(), 6);
    for (int i = 1; i <= 3; ++i)
        QCOMPARE(f.center.pending().value(uuidText(uuid(i))).title, u"r%1"_s.arg(i - 1));
    // A second resync hands over nothing: the replacement happens once.
    resynced();
    QCOMPARE(f.center.added().size(), 6);
}

// Runs the cases under a QCoreApplication with no GUI; the included moc file supplies the
// meta-object code for the class declared in this file.
QTEST_GUILESS_MAIN(TestReminderStore)
#include "tst_reminderstore.moc"
