/*
 * Tests the two steps of ReminderDelivery. missed picks the reminders a delivery run still has to
 * report, from the journal's start, its delivered ids and the current time. It drops reminders
 * already in the journal, due at or before the journal's start, more than seven days old,
 * acknowledged no earlier than their due time, or due from the next whole second on, and sorts the
 * rest by due time. batches then makes one notice per reminder when there are up to three, and a
 * single summary notice with every id when there are more.
 */
#include "time/TimePoint.h"
#include "delivery/ReminderDelivery.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

constexpr double kNowUnix = 1797501600.0; // Thursday 2026-12-17 10:00:00 UTC
constexpr double kMidnight = 1797465600.0; // the start of that day
constexpr double kDay = 86400.0;

// Builds a reminder from plain Unix seconds, so each row can give its due time as an offset from
// kNowUnix.
Reminder at(double unixSeconds, const QString &text = u"r"_s)
{
    return Reminder(text, TimePoints::fromUnixSeconds(unixSeconds));
}

} // namespace

class TestReminderDelivery : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void missedSelects_data();
    void missedSelects();
    void missedAreSoonestFirst();
    void upToThreeAreShownEachWithItsDueTime();
    void moreThanThreeBecomeOneSummary();
    void missedLeavesTheAcknowledged();
};

void TestReminderDelivery::missedSelects_data()
{
    QTest::addColumn<double>("due");
    QTest::addColumn<double>("since");
    QTest::addColumn<bool>("inJournal");
    QTest::addColumn<bool>("missed");
    // A journal start thirty days back, far enough not to interfere with the rows that test other
    // limits.
    const double since = kNowUnix - 30 * kDay;
    QTest::newRow("an hour ago") << kNowUnix - 3600 << since << false << true;
    QTest::newRow("already delivered") << kNowUnix - 3600 << since << true << false;
    QTest::newRow("before the journal began")
        << kNowUnix - 3600 << kNowUnix - 3601 << false << true;
    // The journal start is a strict bound: a reminder due exactly at it is left out, while one due
    // a second after it (the row above) is kept.
    QTest::newRow("as the journal began") << kNowUnix - 3600 << kNowUnix - 3600 << false << false;
    QTest::newRow("older than the journal") << kNowUnix - 3600 << kNowUnix - 60 << false << false;
    // The seven-day window includes its edge: exactly 7 days back counts as missed, one second
    // more does not.
    QTest::newRow("exactly seven days ago") << kNowUnix - 7 * kDay << since << false << true;
    QTest::newRow("seven days and a second ago")
        << kNowUnix - 7 * kDay - 1 << since << false << false;
    // Its timer's second has begun, so no timer can show it any more.
    QTest::newRow("later within the current second") << kNowUnix + 0.5 << since << false << true;
    QTest::newRow("next second") << kNowUnix + 1 << since << false << false;
    QTest::newRow("tomorrow") << kNowUnix + kDay << since << false << false;
}

void TestReminderDelivery::missedSelects()
{
    QFETCH(double, due);
    QFETCH(double, since);
    QFETCH(bool, inJournal);
    QFETCH(bool, missed);
    const Reminder reminder = at(due);
    DeliveryJournal::Contents journal;
    journal.sinceUnixSeconds = since;
    // An unrelated id sits in the journal, so a non-empty journal alone never causes a reminder to
    // be left out.
    journal.ids = { u"00000000-0000-4000-8000-000000000001"_s };
    if (inJournal)
        journal.ids.insert(reminder.idText());
    const ReminderList result = ReminderDelivery::missed({ reminder }, journal, kNowUnix);
    QCOMPARE(result, missed ? ReminderList { reminder } : ReminderList {});
}

void TestReminderDelivery::missedLeavesTheAcknowledged()
{
    DeliveryJournal::Contents journal;
    journal.sinceUnixSeconds = kNowUnix - 30 * kDay;
    // Acted on elsewhere after its time: handled. Acknowledged before it (then snoozed): not.
    const Reminder handled
        = at(kNowUnix - 3600).acknowledgedAt(TimePoints::fromUnixSeconds(kNowUnix - 3600));
    // Due a minute ago but acknowledged eleven minutes ago, before it fell due, so it still counts
    // as missed.
    const Reminder snoozedSince
        = at(kNowUnix - 60).acknowledgedAt(TimePoints::fromUnixSeconds(kNowUnix - 660));
    QCOMPARE(ReminderDelivery::missed({ handled, snoozedSince }, journal, kNowUnix),
        ReminderList { snoozedSince });
}

void TestReminderDelivery::missedAreSoonestFirst()
{
    const Reminder late = at(kNowUnix - 60, u"late"_s);
    const Reminder early = at(kNowUnix - 3600, u"early"_s);
    const Reminder upcoming = at(kNowUnix + 60, u"upcoming"_s);
    const Reminder sameAsEarly = at(kNowUnix - 3600, u"same"_s);
    DeliveryJournal::Contents journal;
    journal.sinceUnixSeconds = kNowUnix - kDay;
    // upcoming is dropped, and reminders due at the same time keep their input order, early before
    // sameAsEarly.
    QCOMPARE(ReminderDelivery::missed({ late, upcoming, early, sameAsEarly }, journal, kNowUnix),
        (ReminderList { early, sameAsEarly, late }));
}

void TestReminderDelivery::upToThreeAreShownEachWithItsDueTime()
{
    const ReminderList missed {
        at(kMidnight - 7 * kDay + 14 * 3600, u"Thursday before"_s), // 10 Dec 14:00
        at(kMidnight - 3 * kDay + 14 * 3600, u"Monday"_s), // 14 Dec 14:00
        at(kMidnight - kDay + 14 * 3600, u"Yesterday"_s), // 16 Dec 14:00
    };
    // UTC with British English, which gives the 24-hour clock and day-name forms checked below.
    const TimeContext context { "UTC", "en_GB" };
    const auto batches
        = ReminderDelivery::batches(missed, TimePoints::fromUnixSeconds(kNowUnix), context);
    QCOMPARE(batches.size(), 3);
    QStringList bodies;
    for (qsizetype i = 0; i < batches.size(); ++i) {
        QCOMPARE(batches.at(i).ids, QStringList { missed.at(i).idText() });
        QCOMPARE(batches.at(i).notice.summary, missed.at(i).text());
        QVERIFY(!batches.at(i).notice.defaultAction);
        bodies.append(batches.at(i).notice.body);
    }
    // A recent weekday shows only its name, yesterday has its own word, and the same weekday a
    // week earlier also gets the date.
    QCOMPARE(bodies,
        (QStringList { u"Missed — due Thu, 10 Dec 14:00"_s, u"Missed — due Mon 14:00"_s,
            u"Missed — due Yesterday 14:00"_s }));

    // Earlier today, and in a locale with its own words and a 12-hour clock.
    const Reminder today = at(kNowUnix - 2 * 3600);
    QCOMPARE(ReminderDelivery::batches({ today }, TimePoints::fromUnixSeconds(kNowUnix), context)
                 .constFirst()
                 .notice.body,
        u"Missed — due Today 08:00"_s);
    const auto french = ReminderDelivery::batches(
        { missed.at(1) }, TimePoints::fromUnixSeconds(kNowUnix), TimeContext { "UTC", "fr_FR" });
    // The day name follows the locale while the English words around it stay.
    QCOMPARE(french.constFirst().notice.body, u"Missed — due lun. 14:00"_s);
    const auto american = ReminderDelivery::batches(
        { missed.at(1) }, TimePoints::fromUnixSeconds(kNowUnix), TimeContext { "UTC", "en_US" });
    // The American locale switches to a 12-hour clock with a narrow no-break space before PM.
    QCOMPARE(american.constFirst().notice.body, u"Missed — due Mon 2:00\u202fPM"_s);
}

void TestReminderDelivery::moreThanThreeBecomeOneSummary()
{
    ReminderList missed;
    // Adding i seconds gives four distinct due times, and the summary keeps their ids in that
    // order.
    for (int i = 0; i < 4; ++i)
        missed.append(at(kNowUnix - 3600 + i));
    const auto batches = ReminderDelivery::batches(
        missed, TimePoints::fromUnixSeconds(kNowUnix), TimeContext { "UTC", "en_GB" });
    QCOMPARE(batches.size(), 1);
    const auto &summary = batches.constFirst();
    QCOMPARE(summary.notice.summary, u"4 reminders were missed"_s);
    QCOMPARE(summary.notice.body, QString());
    // Unlike single notices, the summary has a default action and an empty body.
    QVERIFY(summary.notice.defaultAction);
    QStringList ids;
    for (const Reminder &r : missed)
        ids.append(r.idText());
    QCOMPARE(summary.ids, ids);
}

QTEST_GUILESS_MAIN(TestReminderDelivery)
#include "tst_reminderdelivery.moc"
