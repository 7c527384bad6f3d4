/*
 * Tests Recurrence, which reads a repeat rule in a named zone and finds its occurrences, and
 * RepeatRule, which writes and reads the rules behind a repeat menu choice or a typed interval.
 * Every expected instant is written as ISO text with an explicit offset and converted through
 * IsoTime, so the host's zone plays no part in the expectations. Most tests chain nextAfter,
 * anchoring each step at the occurrence before, and cross the daylight-saving changes of Berlin,
 * New York and Lord Howe to check wall times in gaps and repeated hours. Further tests cover
 * first, positionAt, the refusal errors shared by parse and check, and round trips between choices
 * and rule text.
 */
#include "time/Recurrence.h"

#include "IsoTime.h"
#include "time/RepeatRule.h"

#include <QDateTime>
#include <QTest>
#include <QTimeZone>
#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace {

// A rule in the test data that is refused stops the whole run, with the error's number in the
// message.
Recurrence parsed(const QString &rule, const QByteArray &zone)
{
    // Starts at the enum's zero value. parse writes the real error into it only on a refusal.
    Recurrence::Error error {};
    std::optional<Recurrence> recurrence = Recurrence::parse(rule, zone, &error);
    if (!recurrence)
        qFatal("rule in test data refused: %s (%d)", qPrintable(rule), static_cast<int>(error));
    return *recurrence;
}

QString describe(std::optional<TimePoint> t)
{
    return t ? IsoTime::describe(*t) : u"none"_s;
}

// Compares the two values exactly, with no tolerance. Two empty optionals count as equal, and on
// failure the message prints both sides readably.
void verifySame(std::optional<TimePoint> actual, std::optional<TimePoint> expected)
{
    QVERIFY2(actual == expected,
        qPrintable(u"got "_s + describe(actual) + u", expected "_s + describe(expected)));
}

// An empty string in the test data stands for "no occurrence".
std::optional<TimePoint> instant(const QString &iso)
{
    if (iso.isEmpty())
        return std::nullopt;
    return IsoTime::at(iso);
}

// A daily rule at 02:30:00. In Berlin that wall time is skipped on the spring change day and
// occurs twice on the autumn one.
constexpr auto kDaily0230 = "FREQ=DAILY;BYHOUR=2;BYMINUTE=30;BYSECOND=0";

} // namespace

// Registering these types lets them be used as QTest data columns and with QFETCH.
Q_DECLARE_METATYPE(Recurrence::Error)
Q_DECLARE_METATYPE(RepeatChoice)

class RecurrenceTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void nextFive_data();
    void nextFive();
    void first_data();
    void first();
    void positionAt_data();
    void positionAt();
    void refused_data();
    void refused();
    void aRuleWithoutOccurrencesHasNoNext();
    void outsideTheCalendarHasNoOccurrence();
    void repeatsInItsOwnZoneWhateverTheHostZone();
    void ruleForChoice_data();
    void ruleForChoice();
    void choiceOf_data();
    void choiceOf();
    void everyChoiceStaysOnItsDayAndTime_data();
    void everyChoiceStaysOnItsDayAndTime();
    void repeatOf_data();
    void repeatOf();
    void intervalKeepsItsStepAndTime_data();
    void intervalKeepsItsStepAndTime();
};

// Each row chains the store's step: the next occurrence is anchored at the one before, as a
// series that keeps only its next occurrence does. The anchors are occurrences themselves.
void RecurrenceTest::nextFive_data()
{
    // anchor is an occurrence the series already has. expected lists up to five following
    // occurrences, and a shorter list means the series ends after its last entry.
    QTest::addColumn<QString>("rule");
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<QString>("anchor");
    QTest::addColumn<QStringList>("expected");

    // The wall time stays at 09:00 while the offset goes from +01:00 to +02:00.
    QTest::newRow("Berlin, every day at 09:00 into summer time")
        << u"FREQ=DAILY;BYHOUR=9;BYMINUTE=0;BYSECOND=0"_s << "Europe/Berlin"_ba
        << u"2026-03-27T09:00:00+01:00"_s
        << QStringList { u"2026-03-28T09:00:00+01:00"_s, u"2026-03-29T09:00:00+02:00"_s,
               u"2026-03-30T09:00:00+02:00"_s, u"2026-03-31T09:00:00+02:00"_s,
               u"2026-04-01T09:00:00+02:00"_s };
    // On the spring change day 02:30 does not exist. The occurrence moves forward by the length of
    // the gap to 03:30 +02:00, and the next day returns to 02:30.
    QTest::newRow("Berlin, 02:30 falls in the spring-forward gap and moves by it")
        << QString::fromLatin1(kDaily0230) << "Europe/Berlin"_ba << u"2026-03-27T02:30:00+01:00"_s
        << QStringList { u"2026-03-28T02:30:00+01:00"_s, u"2026-03-29T03:30:00+02:00"_s,
               u"2026-03-30T02:30:00+02:00"_s, u"2026-03-31T02:30:00+02:00"_s,
               u"2026-04-01T02:30:00+02:00"_s };
    // The next occurrence is taken from the rule's 02:30, not from the anchor's moved wall time of
    // 03:30.
    QTest::newRow("Berlin, anchored at an occurrence the gap moved: back to 02:30")
        << QString::fromLatin1(kDaily0230) << "Europe/Berlin"_ba << u"2026-03-29T03:30:00+02:00"_s
        << QStringList { u"2026-03-30T02:30:00+02:00"_s, u"2026-03-31T02:30:00+02:00"_s,
               u"2026-04-01T02:30:00+02:00"_s, u"2026-04-02T02:30:00+02:00"_s,
               u"2026-04-03T02:30:00+02:00"_s };
    // Of the two 02:30s on the autumn change day, the earlier one is chosen: the one still at
    // +02:00.
    QTest::newRow("Berlin, 02:30 in the repeated hour is the first")
        << QString::fromLatin1(kDaily0230) << "Europe/Berlin"_ba << u"2026-10-24T02:30:00+02:00"_s
        << QStringList { u"2026-10-25T02:30:00+02:00"_s, u"2026-10-26T02:30:00+01:00"_s,
               u"2026-10-27T02:30:00+01:00"_s, u"2026-10-28T02:30:00+01:00"_s,
               u"2026-10-29T02:30:00+01:00"_s };
    QTest::newRow("Berlin, every day at 09:00 into winter time")
        << u"FREQ=DAILY;BYHOUR=9;BYMINUTE=0;BYSECOND=0"_s << "Europe/Berlin"_ba
        << u"2026-10-24T09:00:00+02:00"_s
        << QStringList { u"2026-10-25T09:00:00+01:00"_s, u"2026-10-26T09:00:00+01:00"_s,
               u"2026-10-27T09:00:00+01:00"_s, u"2026-10-28T09:00:00+01:00"_s,
               u"2026-10-29T09:00:00+01:00"_s };
    QTest::newRow("Berlin, every Thursday at 18:00 across the change")
        << u"FREQ=WEEKLY;BYDAY=TH;BYHOUR=18;BYMINUTE=0;BYSECOND=0"_s << "Europe/Berlin"_ba
        << u"2026-03-26T18:00:00+01:00"_s
        << QStringList { u"2026-04-02T18:00:00+02:00"_s, u"2026-04-09T18:00:00+02:00"_s,
               u"2026-04-16T18:00:00+02:00"_s, u"2026-04-23T18:00:00+02:00"_s,
               u"2026-04-30T18:00:00+02:00"_s };
    QTest::newRow("New York, every weekday at 09:45 over the spring-forward weekend")
        << u"FREQ=WEEKLY;BYDAY=MO,TU,WE,TH,FR;BYHOUR=9;BYMINUTE=45;BYSECOND=0"_s
        << "America/New_York"_ba << u"2026-03-06T09:45:00-05:00"_s
        << QStringList { u"2026-03-09T09:45:00-04:00"_s, u"2026-03-10T09:45:00-04:00"_s,
               u"2026-03-11T09:45:00-04:00"_s, u"2026-03-12T09:45:00-04:00"_s,
               u"2026-03-13T09:45:00-04:00"_s };
    // As in Berlin, the missing 02:00 moves forward by the one-hour gap, to 03:00 -04:00.
    QTest::newRow("New York, 02:00 does not exist on 8 March")
        << u"FREQ=DAILY;BYHOUR=2;BYMINUTE=0;BYSECOND=0"_s << "America/New_York"_ba
        << u"2026-03-07T02:00:00-05:00"_s
        << QStringList { u"2026-03-08T03:00:00-04:00"_s, u"2026-03-09T02:00:00-04:00"_s,
               u"2026-03-10T02:00:00-04:00"_s, u"2026-03-11T02:00:00-04:00"_s,
               u"2026-03-12T02:00:00-04:00"_s };
    QTest::newRow("New York, 01:30 twice on 1 November: the first")
        << u"FREQ=DAILY;BYHOUR=1;BYMINUTE=30;BYSECOND=0"_s << "America/New_York"_ba
        << u"2026-10-31T01:30:00-04:00"_s
        << QStringList { u"2026-11-01T01:30:00-04:00"_s, u"2026-11-02T01:30:00-05:00"_s,
               u"2026-11-03T01:30:00-05:00"_s, u"2026-11-04T01:30:00-05:00"_s,
               u"2026-11-05T01:30:00-05:00"_s };
    // Lord Howe's gap is half an hour long, so 02:15 moves by exactly that, to 02:45 +11:00, not
    // by a full hour.
    QTest::newRow("Lord Howe, 02:15 in the half-hour gap moves by half an hour")
        << u"FREQ=DAILY;BYHOUR=2;BYMINUTE=15;BYSECOND=0"_s << "Australia/Lord_Howe"_ba
        << u"2026-10-03T02:15:00+10:30"_s
        << QStringList { u"2026-10-04T02:45:00+11:00"_s, u"2026-10-05T02:15:00+11:00"_s,
               u"2026-10-06T02:15:00+11:00"_s, u"2026-10-07T02:15:00+11:00"_s,
               u"2026-10-08T02:15:00+11:00"_s };
    QTest::newRow("Lord Howe, 01:45 in the repeated half hour is the first")
        << u"FREQ=DAILY;BYHOUR=1;BYMINUTE=45;BYSECOND=0"_s << "Australia/Lord_Howe"_ba
        << u"2026-04-04T01:45:00+11:00"_s
        << QStringList { u"2026-04-05T01:45:00+11:00"_s, u"2026-04-06T01:45:00+10:30"_s,
               u"2026-04-07T01:45:00+10:30"_s, u"2026-04-08T01:45:00+10:30"_s,
               u"2026-04-09T01:45:00+10:30"_s };
    // The set of days is the 31st and the month's last day, and BYSETPOS=1 takes the earlier one.
    // In a 31-day month both are the same day. In a shorter month only the last day exists, so
    // February gives its 28th.
    QTest::newRow("Tokyo (no changes), every month from the 31st: the last day of shorter ones")
        << u"FREQ=MONTHLY;BYMONTHDAY=31,-1;BYSETPOS=1;BYHOUR=9;BYMINUTE=0;BYSECOND=0"_s
        << "Asia/Tokyo"_ba << u"2026-01-31T09:00:00+09:00"_s
        << QStringList { u"2026-02-28T09:00:00+09:00"_s, u"2026-03-31T09:00:00+09:00"_s,
               u"2026-04-30T09:00:00+09:00"_s, u"2026-05-31T09:00:00+09:00"_s,
               u"2026-06-30T09:00:00+09:00"_s };
    // In a 31-day month the set holds the 30th and the 31st, and position 1 picks the 30th. In a
    // leap February only the last day, the 29th, exists.
    QTest::newRow("Kolkata, every month from the 30th through a leap February")
        << u"FREQ=MONTHLY;BYMONTHDAY=30,-1;BYSETPOS=1;BYHOUR=20;BYMINUTE=15;BYSECOND=30"_s
        << "Asia/Kolkata"_ba << u"2028-01-30T20:15:30+05:30"_s
        << QStringList { u"2028-02-29T20:15:30+05:30"_s, u"2028-03-30T20:15:30+05:30"_s,
               u"2028-04-30T20:15:30+05:30"_s, u"2028-05-30T20:15:30+05:30"_s,
               u"2028-06-30T20:15:30+05:30"_s };
    // The 29th falls on leap years and the last day of February, the 28th, on all other years.
    QTest::newRow("Kolkata, every year from 29 February: 28 February in other years")
        << u"FREQ=YEARLY;BYMONTH=2;BYMONTHDAY=29,-1;BYSETPOS=1;BYHOUR=9;BYMINUTE=0;BYSECOND=0"_s
        << "Asia/Kolkata"_ba << u"2028-02-29T09:00:00+05:30"_s
        << QStringList { u"2029-02-28T09:00:00+05:30"_s, u"2030-02-28T09:00:00+05:30"_s,
               u"2031-02-28T09:00:00+05:30"_s, u"2032-02-29T09:00:00+05:30"_s,
               u"2033-02-28T09:00:00+05:30"_s };
    // Without BY parts, each occurrence keeps the anchor's time of day, 23:59:59, and the count
    // goes on across the year's end.
    QTest::newRow("UTC, a plain rule keeps the anchor's time, over the new year")
        << u"FREQ=DAILY"_s << "UTC"_ba << u"2026-12-30T23:59:59Z"_s
        << QStringList { u"2026-12-31T23:59:59Z"_s, u"2027-01-01T23:59:59Z"_s,
               u"2027-01-02T23:59:59Z"_s, u"2027-01-03T23:59:59Z"_s, u"2027-01-04T23:59:59Z"_s };
    // The UNTIL bound admits exactly two more occurrences. The third step must then give no
    // occurrence.
    QTest::newRow("UTC, UNTIL ends the series after two more")
        << u"FREQ=DAILY;UNTIL=20261220T235959"_s << "UTC"_ba << u"2026-12-18T09:00:00Z"_s
        << QStringList { u"2026-12-19T09:00:00Z"_s, u"2026-12-20T09:00:00Z"_s };
}

void RecurrenceTest::nextFive()
{
    QFETCH(QString, rule);
    QFETCH(QByteArray, zone);
    QFETCH(QString, anchor);
    QFETCH(QStringList, expected);

    const Recurrence recurrence = parsed(rule, zone);
    // Kept as an optional so that each result can be chained into the next step unchanged.
    std::optional<TimePoint> at = IsoTime::at(anchor);
    for (int i = 0; i < 5; ++i) {
        // The anchor and the instant to search after are the same occurrence, which is how a
        // series that stores only its next occurrence moves on.
        const std::optional<TimePoint> next = recurrence.nextAfter(*at, *at);
        // Past the end of the expected list, the next occurrence must be empty.
        verifySame(next, i < expected.size() ? instant(expected.at(i)) : std::nullopt);
        // Stops once the series ends, since the empty result cannot be dereferenced for another
        // step.
        if (!next)
            break;
        // Occurrences fall on whole seconds, with no fraction carried over from the anchor.
        QCOMPARE(std::fmod(TimePoints::toUnixSeconds(*next), 1.0), 0.0);
        at = next;
    }
}

void RecurrenceTest::first_data()
{
    QTest::addColumn<QString>("rule");
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("expected");

    // When the start itself matches the rule, it is the first occurrence.
    QTest::newRow("a start the rule has is the first")
        << u"FREQ=DAILY;BYHOUR=9;BYMINUTE=0;BYSECOND=0"_s << "Europe/Berlin"_ba
        << u"2026-12-18T09:00:00+01:00"_s << u"2026-12-18T09:00:00+01:00"_s;
    // A start 0.4 seconds into the rule's second still counts as that second, and the result is
    // the whole second, not the next day.
    QTest::newRow("fractions: the whole second")
        << u"FREQ=DAILY;BYHOUR=9;BYMINUTE=5;BYSECOND=23"_s << "Europe/Berlin"_ba
        << u"2026-12-18T09:05:23.400+01:00"_s << u"2026-12-18T09:05:23+01:00"_s;
    QTest::newRow("a plain rule starts at the start")
        << u"FREQ=WEEKLY"_s << "UTC"_ba << u"2026-12-19T17:45:10Z"_s << u"2026-12-19T17:45:10Z"_s;
    // No weekday falls on the weekend, so the first occurrence is two days later, on the Monday.
    QTest::newRow("every weekday from a Saturday: Monday")
        << u"FREQ=WEEKLY;BYDAY=MO,TU,WE,TH,FR;BYHOUR=9;BYMINUTE=0;BYSECOND=0"_s
        << "America/New_York"_ba << u"2026-12-19T09:00:00-05:00"_s
        << u"2026-12-21T09:00:00-05:00"_s;
    // Half an hour past the rule's 09:00 is too late, so the first occurrence is 09:00 the next
    // day.
    QTest::newRow("later than the rule's time of day: the next day")
        << u"FREQ=DAILY;BYHOUR=9;BYMINUTE=0;BYSECOND=0"_s << "Europe/Berlin"_ba
        << u"2026-12-18T09:30:00+01:00"_s << u"2026-12-19T09:00:00+01:00"_s;
}

void RecurrenceTest::first()
{
    QFETCH(QString, rule);
    QFETCH(QByteArray, zone);
    QFETCH(QString, start);
    QFETCH(QString, expected);

    verifySame(parsed(rule, zone).first(IsoTime::at(start)), IsoTime::at(expected));
}

void RecurrenceTest::positionAt_data()
{
    QTest::addColumn<QString>("rule");
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<QString>("anchor");
    QTest::addColumn<QString>("now");
    QTest::addColumn<QString>("latestDue");
    QTest::addColumn<QString>("next");

    const QString daily = u"FREQ=DAILY;BYHOUR=9;BYMINUTE=0;BYSECOND=0"_s;
    const QString weekdays = u"FREQ=WEEKLY;BYDAY=MO,TU,WE,TH,FR;BYHOUR=9;BYMINUTE=0;BYSECOND=0"_s;
    // The anchor counts as an occurrence. Before it nothing is due, and the anchor itself is next.
    QTest::newRow("not yet due") << daily << "Europe/Berlin"_ba << u"2026-12-18T09:00:00+01:00"_s
                                 << u"2026-12-18T08:59:59+01:00"_s << QString()
                                 << u"2026-12-18T09:00:00+01:00"_s;
    // Reaching the occurrence exactly makes it due, so the bound at now is inclusive.
    QTest::newRow("due this second")
        << daily << "Europe/Berlin"_ba << u"2026-12-18T09:00:00+01:00"_s
        << u"2026-12-18T09:00:00+01:00"_s << u"2026-12-18T09:00:00+01:00"_s
        << u"2026-12-19T09:00:00+01:00"_s;
    // Of the occurrences missed since the anchor, only the latest is reported. At 08:00 that is
    // 09:00 the day before, and today's 09:00 is still next.
    QTest::newRow("three days missed: the latest of them")
        << daily << "Europe/Berlin"_ba << u"2026-12-18T09:00:00+01:00"_s
        << u"2026-12-21T08:00:00+01:00"_s << u"2026-12-20T09:00:00+01:00"_s
        << u"2026-12-21T09:00:00+01:00"_s;
    // The weekend days are not occurrences, so on Monday at 10:00 the latest due is Monday at
    // 09:00.
    QTest::newRow("weekdays over a weekend away")
        << weekdays << "Europe/Berlin"_ba << u"2026-12-18T09:00:00+01:00"_s
        << u"2026-12-21T10:00:00+01:00"_s << u"2026-12-21T09:00:00+01:00"_s
        << u"2026-12-22T09:00:00+01:00"_s;
    // The anchor that the gap moved to 03:30 is due itself, even though the rule names 02:30.
    QTest::newRow("the gap-moved anchor counts as due")
        << QString::fromLatin1(kDaily0230) << "Europe/Berlin"_ba << u"2026-03-29T03:30:00+02:00"_s
        << u"2026-03-29T12:00:00+02:00"_s << u"2026-03-29T03:30:00+02:00"_s
        << u"2026-03-30T02:30:00+02:00"_s;
    // After the UNTIL bound, the last occurrence within it stays the latest due, and nothing comes
    // next.
    QTest::newRow("ended by UNTIL while away")
        << u"FREQ=DAILY;UNTIL=20261220T235959"_s << "UTC"_ba << u"2026-12-18T09:00:00Z"_s
        << u"2026-12-24T09:00:00Z"_s << u"2026-12-20T09:00:00Z"_s << QString();
}

void RecurrenceTest::positionAt()
{
    QFETCH(QString, rule);
    QFETCH(QByteArray, zone);
    QFETCH(QString, anchor);
    QFETCH(QString, now);
    QFETCH(QString, latestDue);
    QFETCH(QString, next);

    const Recurrence::Position position
        = parsed(rule, zone).positionAt(IsoTime::at(anchor), IsoTime::at(now));
    verifySame(position.latestDue, instant(latestDue));
    verifySame(position.next, instant(next));
}

void RecurrenceTest::refused_data()
{
    QTest::addColumn<QString>("rule");
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<Recurrence::Error>("error");

    // An empty rule is malformed, not a rule without parts.
    QTest::newRow("empty") << QString() << "UTC"_ba << Recurrence::Error::Malformed;
    QTest::newRow("unknown frequency")
        << u"FREQ=FORTNIGHTLY"_s << "UTC"_ba << Recurrence::Error::Malformed;
    QTest::newRow("unknown part") << u"FREQ=DAILY;SOON=1"_s << "UTC"_ba
                                  << Recurrence::Error::Malformed;
    QTest::newRow("hour out of range")
        << u"FREQ=DAILY;BYHOUR=24"_s << "UTC"_ba << Recurrence::Error::Malformed;
    QTest::newRow("not a rule") << u"every day"_s << "UTC"_ba << Recurrence::Error::Malformed;
    // COUNT is refused with an error of its own, separate from a malformed rule.
    QTest::newRow("count") << u"FREQ=DAILY;COUNT=3"_s << "UTC"_ba << Recurrence::Error::Count;
    QTest::newRow("every minute") << u"FREQ=MINUTELY"_s << "UTC"_ba
                                  << Recurrence::Error::TooFrequent;
    // The frequency alone decides: even an interval that makes each step an hour is still too
    // frequent.
    QTest::newRow("every second") << u"FREQ=SECONDLY;INTERVAL=3600"_s << "UTC"_ba
                                  << Recurrence::Error::TooFrequent;
    QTest::newRow("unknown zone") << u"FREQ=DAILY"_s << "Mars/Olympus_Mons"_ba
                                  << Recurrence::Error::UnknownZone;
    // An empty zone id is refused as an unknown zone, like a name that is not in the zone
    // database.
    QTest::newRow("no zone") << u"FREQ=DAILY"_s << QByteArray() << Recurrence::Error::UnknownZone;
}

void RecurrenceTest::refused()
{
    QFETCH(QString, rule);
    QFETCH(QByteArray, zone);
    QFETCH(Recurrence::Error, error);

    Recurrence::Error reported {};
    // A refusal gives an empty optional and sets the error through the pointer.
    QVERIFY(!Recurrence::parse(rule, zone, &reported));
    QCOMPARE(reported, error);
    // The check without a recurrence says the same, also the second time (its zones are kept).
    for (int i = 0; i < 2; ++i)
        QCOMPARE(Recurrence::check(rule, zone), std::optional(error));
    // After the refusals, a valid rule in another zone still checks without error.
    QCOMPARE(Recurrence::check(u"FREQ=DAILY"_s, "Europe/Berlin"_ba), std::nullopt);
    // A refusal leaves nothing behind that spoils the next rule.
    QVERIFY(Recurrence::parse(u"FREQ=DAILY"_s, "UTC"_ba));
}

void RecurrenceTest::aRuleWithoutOccurrencesHasNoNext()
{
    // No year has a 30 February, so the rule parses but has no occurrences.
    const Recurrence never = parsed(u"FREQ=YEARLY;BYMONTH=2;BYMONTHDAY=30"_s, "UTC"_ba);
    const TimePoint anchor = IsoTime::at(u"2026-01-30T09:00:00Z"_s);
    verifySame(never.nextAfter(anchor, anchor), std::nullopt);
    // The anchor is still counted as due a day later, even though the rule itself never yields it.
    const Recurrence::Position position = never.positionAt(anchor, anchor + 86400.0);
    verifySame(position.latestDue, anchor);
    verifySame(position.next, std::nullopt);
}

void RecurrenceTest::outsideTheCalendarHasNoOccurrence()
{
    const Recurrence daily = parsed(u"FREQ=DAILY"_s, "UTC"_ba);
    // The next daily occurrence would fall past the end of year 9999, so there is none.
    const TimePoint lastDay = IsoTime::at(u"9999-12-31T09:00:00Z"_s);
    verifySame(daily.nextAfter(lastDay, lastDay), std::nullopt);
    // Anchors that are not a number, infinite, or far beyond the calendar give no occurrence
    // rather than some value computed from them.
    for (const double anchor : { std::numeric_limits<double>::quiet_NaN(),
             std::numeric_limits<double>::infinity(), 1e300 })
        verifySame(daily.nextAfter(anchor, 0.0), std::nullopt);
}

// A series keeps the zone it was made in: the host's zone (TZ) plays no part.
void RecurrenceTest::repeatsInItsOwnZoneWhateverTheHostZone()
{
    const Recurrence berlin
        = parsed(u"FREQ=DAILY;BYHOUR=9;BYMINUTE=0;BYSECOND=0"_s, "Europe/Berlin"_ba);
    const TimePoint anchor = IsoTime::at(u"2026-12-18T09:00:00+01:00"_s);
    for (const char *host : { "America/New_York", "Asia/Tokyo", "UTC" }) {
        // The host zone is changed through TZ before each call, and the Berlin result must stay
        // the same.
        qputenv("TZ", host);
        verifySame(berlin.nextAfter(anchor, anchor), IsoTime::at(u"2026-12-19T09:00:00+01:00"_s));
    }
    // Leaves TZ set to UTC, so later tests do not run under the last zone from the loop.
    qputenv("TZ", "UTC");
}

void RecurrenceTest::ruleForChoice_data()
{
    QTest::addColumn<RepeatChoice>("choice");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<QString>("rule");

    // Never writes no rule, shown as an empty string.
    QTest::newRow("never") << RepeatChoice::Never << u"2026-12-18T09:00:00+01:00"_s
                           << "Europe/Berlin"_ba << QString();
    // 08:00Z is 09:00 in Berlin's winter time, so the rule names the zone's wall hour, 9.
    QTest::newRow("daily, in the zone's wall time")
        << RepeatChoice::Daily << u"2026-12-18T08:00:00Z"_s << "Europe/Berlin"_ba
        << u"FREQ=DAILY;BYHOUR=9;BYMINUTE=0;BYSECOND=0"_s;
    QTest::newRow("weekdays")
        << RepeatChoice::Weekdays << u"2026-12-18T09:45:00-05:00"_s << "America/New_York"_ba
        << u"FREQ=WEEKLY;BYDAY=MO,TU,WE,TH,FR;BYHOUR=9;BYMINUTE=45;BYSECOND=0"_s;
    QTest::newRow("weekly on a Sunday")
        << RepeatChoice::Weekly << u"2026-12-20T18:30:15+09:00"_s << "Asia/Tokyo"_ba
        << u"FREQ=WEEKLY;BYDAY=SU;BYHOUR=18;BYMINUTE=30;BYSECOND=15"_s;
    // 23:30Z is already Saturday at 08:30 in Tokyo, so the day and the hour come from the zone,
    // not from UTC.
    QTest::newRow("weekly, the day in the zone, not in UTC")
        << RepeatChoice::Weekly << u"2026-12-18T23:30:00Z"_s << "Asia/Tokyo"_ba
        << u"FREQ=WEEKLY;BYDAY=SA;BYHOUR=8;BYMINUTE=30;BYSECOND=0"_s;
    // Every month has a 15th, so a single BYMONTHDAY is enough, with no fallback.
    QTest::newRow("monthly on the 15th")
        << RepeatChoice::Monthly << u"2026-12-15T09:00:00Z"_s << "UTC"_ba
        << u"FREQ=MONTHLY;BYMONTHDAY=15;BYHOUR=9;BYMINUTE=0;BYSECOND=0"_s;
    // A 31st is written together with the last day, using BYSETPOS=1, so that shorter months fall
    // on their last day.
    QTest::newRow("monthly on the 31st")
        << RepeatChoice::Monthly << u"2026-12-31T09:00:00Z"_s << "UTC"_ba
        << u"FREQ=MONTHLY;BYMONTHDAY=31,-1;BYSETPOS=1;BYHOUR=9;BYMINUTE=0;BYSECOND=0"_s;
    // The 29th gets the same fallback, since some Februaries do not have that day.
    QTest::newRow("monthly on the 29th")
        << RepeatChoice::Monthly << u"2027-01-29T09:00:00Z"_s << "UTC"_ba
        << u"FREQ=MONTHLY;BYMONTHDAY=29,-1;BYSETPOS=1;BYHOUR=9;BYMINUTE=0;BYSECOND=0"_s;
    QTest::newRow("yearly")
        << RepeatChoice::Yearly << u"2026-12-18T09:00:00Z"_s << "UTC"_ba
        << u"FREQ=YEARLY;BYMONTH=12;BYMONTHDAY=18;BYHOUR=9;BYMINUTE=0;BYSECOND=0"_s;
    // A yearly 29 February falls back to the last day of February in years without that date.
    QTest::newRow("yearly on 29 February")
        << RepeatChoice::Yearly << u"2028-02-29T07:00:00Z"_s << "UTC"_ba
        << u"FREQ=YEARLY;BYMONTH=2;BYMONTHDAY=29,-1;BYSETPOS=1;BYHOUR=7;BYMINUTE=0;BYSECOND=0"_s;
    // An unknown zone gives no rule instead of one written in some other zone.
    QTest::newRow("unknown zone") << RepeatChoice::Daily << u"2026-12-18T09:00:00Z"_s
                                  << "Nowhere/Else"_ba << QString();
}

void RecurrenceTest::ruleForChoice()
{
    QFETCH(RepeatChoice, choice);
    QFETCH(QString, date);
    QFETCH(QByteArray, zone);
    QFETCH(QString, rule);

    const QString written = RepeatRule::forChoice(choice, IsoTime::at(date), zone);
    QCOMPARE(written, rule);
    // Each rule that is written must parse in its zone and read back as the choice that produced
    // it.
    if (!rule.isEmpty()) {
        QVERIFY(Recurrence::parse(written, zone));
        QCOMPARE(RepeatRule::choiceOf(written), std::optional(choice));
    }
}

void RecurrenceTest::choiceOf_data()
{
    QTest::addColumn<QString>("rule");
    // An int column, so that -1 can stand for "no choice".
    QTest::addColumn<int>("choice"); // -1: none

    QTest::newRow("plain daily") << u"FREQ=DAILY"_s << int(RepeatChoice::Daily);
    // The order of the BYDAY list does not matter, only the set of days.
    QTest::newRow("weekdays in another order")
        << u"FREQ=WEEKLY;BYDAY=FR,TH,WE,TU,MO"_s << int(RepeatChoice::Weekdays);
    QTest::newRow("plain weekly") << u"FREQ=WEEKLY"_s << int(RepeatChoice::Weekly);
    QTest::newRow("plain monthly") << u"FREQ=MONTHLY"_s << int(RepeatChoice::Monthly);
    QTest::newRow("plain yearly") << u"FREQ=YEARLY"_s << int(RepeatChoice::Yearly);
    // Any interval other than 1, or a day set other than all weekdays, matches no menu choice.
    QTest::newRow("every other day") << u"FREQ=DAILY;INTERVAL=2"_s << -1;
    QTest::newRow("weekend") << u"FREQ=WEEKLY;BYDAY=SA,SU"_s << -1;
    QTest::newRow("weekdays and Saturday") << u"FREQ=WEEKLY;BYDAY=MO,TU,WE,TH,FR,SA"_s << -1;
    QTest::newRow("second Monday") << u"FREQ=MONTHLY;BYDAY=2MO"_s << -1;
    QTest::newRow("hourly") << u"FREQ=HOURLY"_s << -1;
    QTest::newRow("unreadable") << u"FREQ=SOMETIMES"_s << -1;
}

void RecurrenceTest::choiceOf()
{
    QFETCH(QString, rule);
    QFETCH(int, choice);

    const std::optional<RepeatChoice> expected
        = choice < 0 ? std::nullopt : std::optional(static_cast<RepeatChoice>(choice));
    QCOMPARE(RepeatRule::choiceOf(rule), expected);
}

// What the composer writes, followed for two years through every change of the zone: each
// occurrence on the day the choice keeps, at the wall time it was made at (or moved forward
// by a gap).
void RecurrenceTest::everyChoiceStaysOnItsDayAndTime_data()
{
    QTest::addColumn<RepeatChoice>("choice");
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("occurrences");

    QTest::newRow("daily 02:30 Berlin")
        << RepeatChoice::Daily << "Europe/Berlin"_ba << u"2026-01-01T02:30:00+01:00"_s << 730;
    QTest::newRow("weekdays 09:45 New York")
        << RepeatChoice::Weekdays << "America/New_York"_ba << u"2026-01-02T09:45:00-05:00"_s << 522;
    QTest::newRow("weekly 02:10 Lord Howe") << RepeatChoice::Weekly << "Australia/Lord_Howe"_ba
                                            << u"2026-01-04T02:10:00+11:00"_s << 104;
    QTest::newRow("monthly 31st Berlin")
        << RepeatChoice::Monthly << "Europe/Berlin"_ba << u"2026-01-31T23:30:00+01:00"_s << 24;
    QTest::newRow("yearly 29 February Kolkata")
        << RepeatChoice::Yearly << "Asia/Kolkata"_ba << u"2028-02-29T09:00:00+05:30"_s << 8;
}

void RecurrenceTest::everyChoiceStaysOnItsDayAndTime()
{
    QFETCH(RepeatChoice, choice);
    QFETCH(QByteArray, zone);
    QFETCH(QString, start);
    QFETCH(int, occurrences);

    // The start's wall date and time in the zone are the reference every occurrence is checked
    // against.
    const QDateTime first = QDateTime::fromString(start, Qt::ISODate);
    const QTimeZone timeZone(zone);
    const QDateTime wallStart = first.toTimeZone(timeZone);
    // The rule is the one the composer writes for this choice and start, and it is parsed back in
    // the same zone.
    const Recurrence recurrence
        = parsed(RepeatRule::forChoice(choice, IsoTime::at(start), zone), zone);
    TimePoint at = IsoTime::at(start);
    QDate lastDay = wallStart.date();
    for (int i = 0; i < occurrences; ++i) {
        const std::optional<TimePoint> next = recurrence.nextAfter(at, at);
        QVERIFY(next);
        // The occurrence is shown in the series' zone, cut to whole seconds, to read its wall date
        // and time.
        const QDateTime wall = QDateTime::fromSecsSinceEpoch(
            static_cast<qint64>(TimePoints::toUnixSeconds(*next)), timeZone);
        const QDate day = wall.date();
        // A gap can only move the wall time forward, and by less than two hours.
        const int late = wallStart.time().secsTo(wall.time());
        // The wall time must match the start. Otherwise it may only be later, by under two hours,
        // on a day whose UTC offset differs from the day before, which is how a gap moves it.
        QVERIFY2(late == 0
                || (late > 0 && late < 7200
                    && timeZone.offsetFromUtc(wall) != timeZone.offsetFromUtc(wall.addDays(-1))),
            qPrintable(wall.toString(Qt::ISODate)));
        switch (choice) {
        case RepeatChoice::Daily:
            QCOMPARE(lastDay.daysTo(day), 1);
            break;
        case RepeatChoice::Weekdays:
            QVERIFY(day.dayOfWeek() <= 5);
            // Each weekday follows the one before by one day, except that Friday (day 5) is
            // followed three days later by Monday.
            QCOMPARE(lastDay.daysTo(day), lastDay.dayOfWeek() == 5 ? 3 : 1);
            break;
        case RepeatChoice::Weekly:
            QCOMPARE(lastDay.daysTo(day), 7);
            break;
        case RepeatChoice::Monthly:
            QCOMPARE(day.month(), lastDay.addMonths(1).month());
            // A month with fewer days than the start's day gives its last day, so a start on the
            // 31st gives the 30th in April.
            QCOMPARE(day.day(), std::min(wallStart.date().day(), day.daysInMonth()));
            break;
        case RepeatChoice::Yearly:
            // This checks only the 29 February row: one year on, on February's last day, whether
            // that is the 28th or the 29th.
            QCOMPARE(day.year(), lastDay.year() + 1);
            QCOMPARE(day.month(), 2);
            QCOMPARE(day.day(), day.daysInMonth());
            break;
        case RepeatChoice::Never:
            QFAIL("no rule for Never");
        }
        lastDay = day;
        at = *next;
    }
}

// Creates main to run this test object without a GUI application. The moc include supplies the
// Q_OBJECT code for the class declared in this file.
QTEST_GUILESS_MAIN(RecurrenceTest)
#include "RecurrenceTest.moc"

void RecurrenceTest::repeatOf_data()
{
    QTest::addColumn<QString>("rule");
    // Never stands for "no Repeat" in this column.
    QTest::addColumn<RepeatChoice>("choice"); // Never: none
    QTest::addColumn<int>("interval");

    QTest::newRow("every other day") << u"FREQ=DAILY;INTERVAL=2"_s << RepeatChoice::Daily << 2;
    QTest::newRow("every 3 weeks on a Monday")
        << u"FREQ=WEEKLY;INTERVAL=3;BYDAY=MO;BYHOUR=10"_s << RepeatChoice::Weekly << 3;
    QTest::newRow("interval 1 is the choice")
        << u"FREQ=WEEKLY;INTERVAL=1"_s << RepeatChoice::Weekly << 1;
    // An interval on a weekly rule with named weekdays, or on a monthly or yearly rule, reads as
    // no Repeat.
    QTest::newRow("weekdays, every other week")
        << u"FREQ=WEEKLY;INTERVAL=2;BYDAY=MO,TU,WE,TH,FR"_s << RepeatChoice::Never << 0;
    QTest::newRow("two days, every other week")
        << u"FREQ=WEEKLY;INTERVAL=2;BYDAY=MO,TH"_s << RepeatChoice::Never << 0;
    QTest::newRow("every 3 months") << u"FREQ=MONTHLY;INTERVAL=3"_s << RepeatChoice::Never << 0;
    QTest::newRow("every 2 years") << u"FREQ=YEARLY;INTERVAL=2"_s << RepeatChoice::Never << 0;
}

void RecurrenceTest::repeatOf()
{
    QFETCH(QString, rule);
    QFETCH(RepeatChoice, choice);
    QFETCH(int, interval);

    const std::optional<Repeat> expected
        = choice == RepeatChoice::Never ? std::nullopt : std::optional(Repeat { choice, interval });
    QCOMPARE(RepeatRule::repeatOf(rule), expected);
    // The menu's choices are only the rules of interval 1.
    QCOMPARE(RepeatRule::choiceOf(rule).has_value(), expected && interval == 1);
}

// A typed interval, written as the composer keeps it and followed through the zone's changes:
// each occurrence `interval` days or weeks after the one before, at the wall time it was made at.
void RecurrenceTest::intervalKeepsItsStepAndTime_data()
{
    QTest::addColumn<RepeatChoice>("choice");
    QTest::addColumn<int>("interval");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("rule");

    QTest::newRow("every other day") << RepeatChoice::Daily << 2 << u"2026-03-11T09:00:00+01:00"_s
                                     << u"FREQ=DAILY;INTERVAL=2;BYHOUR=9;BYMINUTE=0;BYSECOND=0"_s;
    // The third step of three days lands on Berlin's spring change day, where 02:30 becomes 03:30.
    QTest::newRow("every 3 days at 02:30, through the gap")
        << RepeatChoice::Daily << 3 << u"2026-03-20T02:30:00+01:00"_s
        << u"FREQ=DAILY;INTERVAL=3;BYHOUR=2;BYMINUTE=30;BYSECOND=0"_s;
    // The BYDAY of a weekly interval comes from the start's weekday in the zone.
    QTest::newRow("every 2 weeks")
        << RepeatChoice::Weekly << 2 << u"2026-03-11T10:00:00+01:00"_s
        << u"FREQ=WEEKLY;INTERVAL=2;BYDAY=WE;BYHOUR=10;BYMINUTE=0;BYSECOND=0"_s;
}

void RecurrenceTest::intervalKeepsItsStepAndTime()
{
    QFETCH(RepeatChoice, choice);
    QFETCH(int, interval);
    QFETCH(QString, start);
    QFETCH(QString, rule);

    const QByteArray zone = "Europe/Berlin"_ba;
    const Repeat repeat { choice, interval };
    // The composer's rule for the interval and start must be exactly this text, must read back as
    // the same Repeat, and must pass check.
    QCOMPARE(RepeatRule::forRepeat(repeat, IsoTime::at(start), zone), rule);
    QCOMPARE(RepeatRule::repeatOf(rule), std::optional(repeat));
    QCOMPARE(Recurrence::check(rule, zone), std::nullopt);
    const Recurrence recurrence = parsed(rule, zone);
    const QTimeZone timeZone(zone);
    const QDateTime wallStart = QDateTime::fromString(start, Qt::ISODate).toTimeZone(timeZone);
    // The step in days: for example, every 2 weeks gives 14.
    const int step = choice == RepeatChoice::Weekly ? 7 * interval : interval;
    // A year of occurrences, each anchored at the one before, as a reminder keeps its next.
    TimePoint at = IsoTime::at(start);
    QDate lastDay = wallStart.date();
    // About a year of steps: 182 for every other day, 26 for every two weeks.
    for (int i = 0; i < 365 / step; ++i) {
        const std::optional<TimePoint> next = recurrence.nextAfter(at, at);
        QVERIFY(next);
        const QDateTime wall = QDateTime::fromSecsSinceEpoch(
            static_cast<qint64>(TimePoints::toUnixSeconds(*next)), timeZone);
        // Each occurrence lands exactly one step of days after the one before, in the zone's
        // calendar.
        QCOMPARE(lastDay.daysTo(wall.date()), step);
        // A gap moves the wall time forward by its hour, on its day only.
        const int late = wallStart.time().secsTo(wall.time());
        // Berlin's gap is one hour, so the wall time is either exact or exactly 3600 seconds late,
        // and only on a day whose offset differs from the day before.
        QVERIFY2(late == 0
                || (late == 3600
                    && timeZone.offsetFromUtc(wall) != timeZone.offsetFromUtc(wall.addDays(-1))),
            qPrintable(wall.toString(Qt::ISODate)));
        lastDay = wall.date();
        at = *next;
    }
}
