// A snooze takes the reminder out of the delivery journal even while another process holds the
// journal's lock, and a timer shows its reminder only while the store still holds it as due.
#include "delivery/DeliveryJournal.h"
#include "delivery/DueCheck.h"
#include "delivery/ReminderDelivery.h"
#include "store/ReminderFile.h"
#include "store/ReminderStore.h"
#include "store/ReminderWriter.h"
#include "support/FakeClock.h"
#include "support/InMemoryNotificationCenter.h"

#include <QDBusConnection>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

using namespace Qt::StringLiterals;

namespace {

// A fixed reference time; every due time below is an offset of a few seconds or minutes from it.
constexpr TimePoint kT0 = 1'800'000'000.0;

// Pads n to twelve digits in the last group, so each n always names the same reminder and
// different n never collide.
QUuid uuid(int n)
{
    return QUuid::fromString(u"00000000-0000-4000-8000-%1"_s.arg(n, 12, 10, QLatin1Char('0')));
}

} // namespace

class TestSnoozeRecord : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void snoozeWaitsForABusyJournal_data();
    void snoozeWaitsForABusyJournal();
    void timerShowsOnlyWhatTheStoreHoldsAsDue_data();
    void timerShowsOnlyWhatTheStoreHoldsAsDue();
    void alertShowsOnlyAheadOfItsReminder_data();
    void alertShowsOnlyAheadOfItsReminder();
};

void TestSnoozeRecord::snoozeWaitsForABusyJournal_data()
{
    QTest::addColumn<int>("busyMs");
    QTest::newRow("journal free") << 0;
    QTest::newRow("another process holds it for a moment") << 300;
    QTest::newRow("another process holds it for seconds") << 3000;
}

void TestSnoozeRecord::snoozeWaitsForABusyJournal()
{
    QFETCH(int, busyMs);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString file = dir.path() + u"/data/Tollo/reminders.json"_s;
    QVERIFY(ReminderFile::ensureFolder(file));
    const Reminder shown(uuid(1), u"stretch"_s, kT0 - 5);
    const Reminder other(uuid(2), u"other"_s, kT0 - 9);
    // Both reminders fall due before kT0, and both are recorded as delivered below, so the snooze
    // has a record to remove.
    QVERIFY(ReminderFile::write(file, *ReminderWriter::encode({ shown, other })));

    const DeliveryJournal journal(dir.path() + u"/state/Tollo/delivered"_s);
    {
        const auto lock = journal.tryLock();
        QVERIFY(lock);
        // Reading first creates the journal with a start before both due times; only then are both
        // ids appended.
        QVERIFY(journal.read(TimePoints::toUnixSeconds(kT0 - 100)));
        QVERIFY(journal.append({ shown.idText(), other.idText() }));
    }

    auto clock = std::make_shared<FakeClock>(kT0);
    InMemoryNotificationCenter center;
    center.setSynchronous(true);
    ReminderStore store(clock, file, &center);
    // A D-Bus connection that is named but never opened, so no notification server is reached
    // here.
    const auto delivery
        = std::make_shared<ReminderDelivery>(journal, QDBusConnection(u"no bus"_s), clock);
    store.setDeliveryRecord(delivery);

    // Another delivery holds the journal's lock (a separate open file, as another process).
    auto held = journal.tryLock();
    QVERIFY(held);
    // With no wait, the lock is released before the snooze, so the journal is free when the snooze
    // runs.
    if (busyMs == 0)
        held.reset();
    store.snooze(shown.idText());
    if (busyMs > 0) {
        QTest::qWait(busyMs);
        // Still waiting: the record is untouched while the other holds the lock.
        QVERIFY(journal.read(TimePoints::toUnixSeconds(kT0))->ids.contains(shown.idText()));
        held.reset();
    }
    bool forgotten = false;
    delivery->whenForgotten([&forgotten] { forgotten = true; });
    // The timeout leaves ample room beyond the longest hold of three seconds.
    QTRY_VERIFY_WITH_TIMEOUT(forgotten, 10000);
    const auto contents = journal.read(TimePoints::toUnixSeconds(kT0));
    QVERIFY(contents);
    // Only the snoozed reminder left the journal; the other reminder's delivered record stays.
    QCOMPARE(contents->ids, QSet<QString> { other.idText() });
}

void TestSnoozeRecord::timerShowsOnlyWhatTheStoreHoldsAsDue_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<double>("dueOffset");
    QTest::addColumn<int>("verdict");
    const Reminder due(uuid(1), u"due"_s, kT0);
    const auto encoded = [](const Reminder &r) { return *ReminderWriter::encode({ r }); };
    const Reminder other(uuid(2), u"other"_s, kT0);
    QTest::newRow("held, its second begun") << encoded(due) << 0.0 << int(DueCheck::Verdict::Show);
    // Due 0.75 s after now and still shown, because its second has already begun, the same
    // whole-second rule that missed uses.
    QTest::newRow("held, within its second")
        << encoded(Reminder(uuid(1), u"due"_s, kT0 + 0.75)) << 0.0 << int(DueCheck::Verdict::Show);
    QTest::newRow("removed meanwhile") << encoded(other) << 0.0 << int(DueCheck::Verdict::Gone);
    QTest::newRow("moved later meanwhile")
        << encoded(Reminder(uuid(1), u"due"_s, kT0 + 600)) << 0.0
        << int(DueCheck::Verdict::NotYet);
    QTest::newRow("acknowledged on another device")
        << encoded(due.acknowledgedAt(kT0 + 5)) << 0.0 << int(DueCheck::Verdict::Acknowledged);
    // An acknowledgement older than the due time does not stop the timer; one after it, as in the
    // row above, does.
    QTest::newRow("acknowledged before it moved here")
        << encoded(due.acknowledgedAt(kT0 - 600)) << 0.0 << int(DueCheck::Verdict::Show);
    // When the store cannot be parsed, or does not exist, the check falls back to showing the
    // reminder.
    QTest::newRow("store cannot be read")
        << QByteArray("{not json") << 0.0 << int(DueCheck::Verdict::Show);
    QTest::newRow("no store") << QByteArray() << 0.0 << int(DueCheck::Verdict::Show);
}

void TestSnoozeRecord::timerShowsOnlyWhatTheStoreHoldsAsDue()
{
    QFETCH(QByteArray, file);
    QFETCH(double, dueOffset);
    QFETCH(int, verdict);
    QTemporaryDir dir;
    const QString path = dir.path() + u"/reminders.json"_s;
    if (!file.isEmpty()) {
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(file);
    }
    const double now = TimePoints::toUnixSeconds(kT0) + dueOffset;
    // The id is given in upper case without braces, the form ids take in the store.
    QCOMPARE(int(DueCheck::ofStore(path, uuid(1).toString(QUuid::WithoutBraces).toUpper(), now)),
        verdict);
}

void TestSnoozeRecord::alertShowsOnlyAheadOfItsReminder_data()
{
    QTest::addColumn<ReminderList>("stored");
    QTest::addColumn<QString>("identifier");
    QTest::addColumn<double>("nowOffset");
    QTest::addColumn<int>("verdict");
    QTest::addColumn<bool>("alert");

    // Due half a second past kT0, with alerts 900 and 3600 seconds ahead; alertRequestId names the
    // request of the 900-second alert.
    const Reminder reminder = Reminder(uuid(1), u"due"_s, kT0 + 0.5).withAlerts({ 900, 3600 });
    const QString alert = reminder.alertRequestId(900);
    const auto row = [](const char *name, const ReminderList &stored, const QString &identifier,
                         double nowOffset, DueCheck::Verdict verdict, bool alert) {
        QTest::newRow(name) << stored << identifier << nowOffset << int(verdict) << alert;
    };
    row("its second begun", { reminder }, alert, -900, DueCheck::Verdict::Show, true);
    // With due at kT0+0.5, the alert falls at kT0-899.5, inside the second that starts at kT0-900;
    // at kT0-900.001 that second has not begun yet.
    row("the second before", { reminder }, alert, -900.001, DueCheck::Verdict::NotYet, true);
    // Once the reminder's own second has begun, its alert gives way to it.
    row("overtaken by its reminder", { reminder }, alert, 0, DueCheck::Verdict::Overtaken, true);
    row("the other alert", { reminder }, reminder.alertRequestId(3600), -3000,
        DueCheck::Verdict::Show, true);
    // A moved reminder's alerts are new requests: the old timer shows nothing.
    row("reminder moved meanwhile", { reminder.movedTo(kT0 + 600) }, alert, -900,
        DueCheck::Verdict::Gone, false);
    // Taking the 900-second alert out leaves its old request unknown to the store.
    row("alert taken out meanwhile", { reminder.withAlerts({ 3600 }) }, alert, -900,
        DueCheck::Verdict::Gone, false);
    // The reminder's own id is not an alert id, and the details report that.
    row("the reminder's own timer", { reminder }, reminder.idText(), 0, DueCheck::Verdict::Show,
        false);
}

void TestSnoozeRecord::alertShowsOnlyAheadOfItsReminder()
{
    QFETCH(ReminderList, stored);
    QFETCH(QString, identifier);
    QFETCH(double, nowOffset);
    QFETCH(int, verdict);
    QFETCH(bool, alert);
    DueCheck::Details details;
    // The field starts at the opposite of the expected value, so the check shows that verdict
    // writes it instead of leaving it alone.
    details.alert = !alert;
    QCOMPARE(int(DueCheck::verdict(
                 stored, identifier, TimePoints::toUnixSeconds(kT0) + nowOffset, &details)),
        verdict);
    QCOMPARE(details.alert, alert);
}

QTEST_GUILESS_MAIN(TestSnoozeRecord)
#include "tst_snoozerecord.moc"
