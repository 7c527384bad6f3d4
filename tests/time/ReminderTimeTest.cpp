/*
 * Checks the ReminderTime helpers defaultDate, tomorrowMorning, canKeep and countdown against
 * fixed instants written as ISO strings. Each check is a data-driven Qt test: a _data slot fills a
 * table row by row, and the matching slot fetches the columns by name and compares one result per
 * row. Instants are TimePoint values from IsoTime::at. Every call gets its zone and locale
 * explicitly through a TimeContext, so expected offsets such as +02:00 are part of each row.
 */
#include "time/ReminderTime.h"

#include "IsoTime.h"

#include <QTest>
#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace {

// Wraps the zone and locale names into a TimeContext; the en_US default serves rows where only the
// zone matters.
TimeContext context(const char *zone, const char *locale = "en_US")
{
    return TimeContext { QByteArray(zone), QByteArray(locale) };
}

// Compares with plain ==, so a result off by even a fraction of a second fails; on failure both
// instants are printed through IsoTime::describe.
void verifySame(TimePoint actual, TimePoint expected)
{
    QVERIFY2(actual == expected,
        qPrintable(u"got "_s + IsoTime::describe(actual) + u", expected "_s
            + IsoTime::describe(expected)));
}

// Shared by the fallback, canKeep and countdown rows to feed non-finite values.
constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

} // namespace

class ReminderTimeTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void defaultDate_data();
    void defaultDate();
    void defaultDateKeepsFractionsOnAWholeMinute();
    void outsideTheCalendarFallsBack_data();
    void outsideTheCalendarFallsBack();
    void tomorrowMorning_data();
    void tomorrowMorning();
    void canKeep_data();
    void canKeep();
    void countdown_data();
    void countdown();
};

// Expected values are the first whole local minute at or after now + 15 min: 10:00:23.400 + 900 s
// is 10:15:23.4, which rounds up to 10:16:00, while 10:00:00.000 + 900 s lands on 10:15:00 and
// stays.
void ReminderTimeTest::defaultDate_data()
{
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<QString>("now");
    QTest::addColumn<QString>("expected");

    QTest::newRow("seconds and fractions move to the next minute")
        << "Europe/Berlin"_ba << u"2026-06-10T10:00:23.400+02:00"_s
        << u"2026-06-10T10:16:00+02:00"_s;
    QTest::newRow("a whole minute stays")
        << "Europe/Berlin"_ba << u"2026-06-10T10:00:00.000+02:00"_s
        << u"2026-06-10T10:15:00+02:00"_s;
    // 10:00:59.9 + 900 s is 10:15:59.9, so rounding adds only 0.1 s.
    QTest::newRow("59.9 s moves only a tenth")
        << "UTC"_ba << u"2026-06-10T10:00:59.900Z"_s << u"2026-06-10T10:16:00Z"_s;
    QTest::newRow("late evening rolls into the next day")
        << "Europe/Berlin"_ba << u"2026-06-10T23:50:10+02:00"_s << u"2026-06-11T00:06:00+02:00"_s;
    QTest::newRow("new year") << "America/New_York"_ba << u"2026-12-31T23:50:10-05:00"_s
                              << u"2027-01-01T00:06:00-05:00"_s;
    // A +05:45 offset is a whole number of minutes, so local minutes still start on UTC minutes.
    QTest::newRow("quarter-hour zone")
        << "Asia/Kathmandu"_ba << u"2026-06-10T10:00:23+05:45"_s << u"2026-06-10T10:16:00+05:45"_s;
    // 01:50:10+01:00 + 900 s is 02:05:10 UTC+1, which Berlin reads as 03:05:10+02:00, so the next
    // minute is 03:06:00+02:00.
    QTest::newRow("into the spring-forward gap")
        << "Europe/Berlin"_ba << u"2026-03-29T01:50:10+01:00"_s << u"2026-03-29T03:06:00+02:00"_s;
    // The result keeps the -05:00 offset of the second pass, not the earlier -04:00 reading of
    // 01:36.
    QTest::newRow("inside the second of two repeated hours")
        << "America/New_York"_ba << u"2026-11-01T01:20:10-05:00"_s
        << u"2026-11-01T01:36:00-05:00"_s;
    // Monrovia kept -0:44:30 until 1972: the local minute starts 30 s off the UTC minute.
    QTest::newRow("offset with seconds")
        << "Africa/Monrovia"_ba << u"1970-06-01T12:44:40Z"_s << u"1970-06-01T13:00:30Z"_s;
    // At 1972-01-07T00:44:30Z Monrovia moved from -0:44:30 to UTC: local 00:00:00 never
    // happened and the clock read 00:44:30, so the next whole minute is 00:45:00.
    QTest::newRow("offset change of an odd number of seconds")
        << "Africa/Monrovia"_ba << u"1972-01-07T00:29:20Z"_s << u"1972-01-07T00:45:00Z"_s;
}

void ReminderTimeTest::defaultDate()
{
    QFETCH(QByteArray, zone);
    QFETCH(QString, now);
    QFETCH(QString, expected);
    // The zone column becomes a context with the default en_US locale.
    verifySame(ReminderTime::defaultDate(IsoTime::at(now), context(zone)), IsoTime::at(expected));
}

// Unlike the 10:00:23.400 row, only 0.7 s lies past the minute here, and it is kept rather than
// rounded up to 10:16.
void ReminderTimeTest::defaultDateKeepsFractionsOnAWholeMinute()
{
    // The seconds field of now + 900 is 0, so the result is exactly now + 900.
    const TimePoint now = IsoTime::at(u"2026-06-10T10:00:00Z"_s) + 0.7;
    verifySame(ReminderTime::defaultDate(now, context("UTC")), now + 900.0);
}

// Instants whose local date cannot be formed: huge or infinite values, and two values just past
// the years 1 to 9999 (one day after 9999-12-31T23:50, two days before 0001-01-01).
void ReminderTimeTest::outsideTheCalendarFallsBack_data()
{
    QTest::addColumn<double>("now");

    QTest::newRow("1e300") << 1e300;
    QTest::newRow("-1e300") << -1e300;
    QTest::newRow("largest double") << std::numeric_limits<double>::max();
    QTest::newRow("infinity") << kInfinity;
    QTest::newRow("minus infinity") << -kInfinity;
    QTest::newRow("year 10000") << IsoTime::at(u"9999-12-31T23:50:00Z"_s) + 86400.0;
    QTest::newRow("before year 1") << IsoTime::at(u"0001-01-01T00:00:00Z"_s) - 86400.0 * 2;
}

// For these, defaultDate skips rounding and returns now + 900, and tomorrowMorning returns now
// itself; with infinity, now + 900 is still infinity, and infinity == infinity holds.
void ReminderTimeTest::outsideTheCalendarFallsBack()
{
    QFETCH(double, now);
    verifySame(ReminderTime::defaultDate(now, context("Europe/Berlin")), now + 900.0);
    verifySame(ReminderTime::tomorrowMorning(now, context("Europe/Berlin")), now);
}

// Expected values are 09:00 local on the next calendar day of the zone, with the offset valid at
// that time, which can differ from now's offset across a DST change.
void ReminderTimeTest::tomorrowMorning_data()
{
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<QByteArray>("locale");
    QTest::addColumn<QString>("now");
    QTest::addColumn<QString>("expected");

    // 00:30 on the 9th gives the 10th, not the still-upcoming 09:00 of the 9th.
    QTest::newRow("shortly after midnight means the next day")
        << "Europe/Berlin"_ba
        << "en_US"_ba << u"2026-06-09T00:30:00+02:00"_s << u"2026-06-10T09:00:00+02:00"_s;
    QTest::newRow("before 09:00 still the next day")
        << "UTC"_ba
        << "en_US"_ba << u"2026-06-09T08:59:59Z"_s << u"2026-06-10T09:00:00Z"_s;
    QTest::newRow("last minute of a month")
        << "Europe/Berlin"_ba
        << "de_DE"_ba << u"2026-06-30T23:59:00+02:00"_s << u"2026-07-01T09:00:00+02:00"_s;
    QTest::newRow("last minute of a year")
        << "America/New_York"_ba
        << "en_US"_ba << u"2026-12-31T23:59:00-05:00"_s << u"2027-01-01T09:00:00-05:00"_s;
    QTest::newRow("leap day") << "UTC"_ba
                              << "en_GB"_ba << u"2028-02-28T12:00:00Z"_s
                              << u"2028-02-29T09:00:00Z"_s;
    QTest::newRow("Berlin spring forward")
        << "Europe/Berlin"_ba
        << "de_DE"_ba << u"2026-03-28T10:00:00+01:00"_s << u"2026-03-29T09:00:00+02:00"_s;
    QTest::newRow("Berlin fall back")
        << "Europe/Berlin"_ba
        << "de_DE"_ba << u"2026-10-24T10:00:00+02:00"_s << u"2026-10-25T09:00:00+01:00"_s;
    QTest::newRow("New York spring forward, from inside the evening")
        << "America/New_York"_ba
        << "en_US"_ba << u"2026-03-07T22:00:00-05:00"_s << u"2026-03-08T09:00:00-04:00"_s;
    QTest::newRow("New York fall back")
        << "America/New_York"_ba
        << "en_US"_ba << u"2026-10-31T08:00:00-04:00"_s << u"2026-11-01T09:00:00-05:00"_s;
    // From 01:30-05:00 on 11-01, the next day is 11-02 whichever pass of the hour now falls in.
    QTest::newRow("from the second of two repeated hours")
        << "America/New_York"_ba
        << "en_US"_ba << u"2026-11-01T01:30:00-05:00"_s << u"2026-11-02T09:00:00-05:00"_s;
    // Athens skipped 09:00-10:00 on 1979-04-01: the next existing time is 10:00 EEST.
    QTest::newRow("09:00 skipped")
        << "Europe/Athens"_ba
        << "el_GR"_ba << u"1979-03-31T12:00:00+02:00"_s << u"1979-04-01T10:00:00+03:00"_s;
    // Macquarie went from UTC to +10 at the start of 1948-03-25: 00:00-10:00 never happened.
    QTest::newRow("09:00 deep inside a gap")
        << "Antarctica/Macquarie"_ba
        << "en_AU"_ba << u"1948-03-24T12:00:00Z"_s << u"1948-03-25T10:00:00+10:00"_s;
    // Kwajalein went from +11 to -12 at the end of 1969-09-30: that day's 09:00 came twice.
    QTest::newRow("09:00 repeated")
        << "Pacific/Kwajalein"_ba
        << "en_US"_ba << u"1969-09-29T12:00:00+11:00"_s << u"1969-09-30T09:00:00+11:00"_s;
    // Apia had no 2011-12-30: the day after the 29th is the 31st.
    QTest::newRow("a day left out of the calendar")
        << "Pacific/Apia"_ba
        << "en_US"_ba << u"2011-12-29T10:00:00-10:00"_s << u"2011-12-31T09:00:00+14:00"_s;
    // With an ar_SA locale the result is the next Gregorian day, the same as for en_US.
    QTest::newRow("locale with another calendar system")
        << "Asia/Riyadh"_ba
        << "ar_SA"_ba << u"2026-06-09T00:30:00+03:00"_s << u"2026-06-10T09:00:00+03:00"_s;
    // An unknown zone identifier yields UTC times, as the Z offsets show.
    QTest::newRow("unknown zone behaves as UTC")
        << "Nowhere/Atlantis"_ba
        << "en_US"_ba << u"2026-06-09T22:00:00Z"_s << u"2026-06-10T09:00:00Z"_s;
}

void ReminderTimeTest::tomorrowMorning()
{
    QFETCH(QByteArray, zone);
    QFETCH(QByteArray, locale);
    QFETCH(QString, now);
    QFETCH(QString, expected);
    // Built directly because both zone and locale vary per row.
    const TimeContext pinned { zone, locale };
    verifySame(ReminderTime::tomorrowMorning(IsoTime::at(now), pinned), IsoTime::at(expected));
}

// Text is rejected when empty or made only of spaces, tabs, no-break, em, narrow no-break or
// ideographic spaces. Line breaks (\n, \r\n, U+2028) count as content. The date must lie strictly
// after now: 0.1 s ahead passes, while 0, -1 and NaN fail.
void ReminderTimeTest::canKeep_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("ahead");
    QTest::addColumn<bool>("expected");

    QTest::newRow("empty") << QString() << 60.0 << false;
    QTest::newRow("spaces and tabs") << u"  \t \t "_s << 60.0 << false;
    QTest::newRow("no-break and ideographic spaces")
        << u"\u00A0\u3000\u2003\u202F\t"_s << 60.0 << false;
    QTest::newRow("line break only") << u"\n"_s << 60.0 << true;
    QTest::newRow("line breaks among spaces") << u" \r\n\t"_s << 60.0 << true;
    QTest::newRow("line separator") << u"\u2028"_s << 60.0 << true;
    QTest::newRow("one letter, one second ahead") << u"a"_s << 1.0 << true;
    QTest::newRow("letter between blanks") << u"\u3000\tx \u00A0"_s << 1.0 << true;
    QTest::newRow("a tenth of a second ahead") << u"a"_s << 0.1 << true;
    QTest::newRow("date equal to now") << u"Call mum"_s << 0.0 << false;
    QTest::newRow("date in the past") << u"Call mum"_s << -1.0 << false;
    QTest::newRow("date not a number") << u"Call mum"_s << kNaN << false;
}

void ReminderTimeTest::canKeep()
{
    QFETCH(QString, text);
    QFETCH(double, ahead);
    QFETCH(bool, expected);
    // This now carries a 0.400 fraction, so each ahead value is added to a non-whole instant.
    const TimePoint now = IsoTime::at(u"2026-06-10T10:00:23.400Z"_s);
    QCOMPARE(ReminderTime::canKeep(text, now + ahead, now), expected);
}

// Shows the whole seconds of date - now, truncated toward zero. Below 60 s it prints seconds,
// below an hour minutes, below a day hours and minutes, and otherwise days and hours. Smaller
// units are dropped, not rounded: 90061 s is 1 d 1 h 1 min 1 s and prints "in 1 d 1 h".
void ReminderTimeTest::countdown_data()
{
    QTest::addColumn<double>("date");
    QTest::addColumn<double>("now");
    QTest::addColumn<QString>("expected");

    const double now = IsoTime::at(u"2026-06-10T10:00:23.400Z"_s);
    QTest::newRow("0.4 s") << now + 0.4 << now << u"in 0s"_s;
    QTest::newRow("1.9 s truncates") << now + 1.9 << now << u"in 1s"_s;
    QTest::newRow("42 s") << now + 42.0 << now << u"in 42s"_s;
    QTest::newRow("59.9 s") << now + 59.9 << now << u"in 59s"_s;
    QTest::newRow("60 s") << now + 60.0 << now << u"in 1 min"_s;
    QTest::newRow("299 s") << now + 299.0 << now << u"in 4 min"_s;
    QTest::newRow("3599 s") << now + 3599.0 << now << u"in 59 min"_s;
    QTest::newRow("3599.9 s") << now + 3599.9 << now << u"in 59 min"_s;
    QTest::newRow("3600 s") << now + 3600.0 << now << u"in 1 h 0 min"_s;
    QTest::newRow("3900 s") << now + 3900.0 << now << u"in 1 h 5 min"_s;
    QTest::newRow("86399 s") << now + 86399.0 << now << u"in 23 h 59 min"_s;
    QTest::newRow("86400 s") << now + 86400.0 << now << u"in 1 d 0 h"_s;
    QTest::newRow("90061 s") << now + 90061.0 << now << u"in 1 d 1 h"_s;
    QTest::newRow("10 d 5 h") << now + 10 * 86400.0 + 5 * 3600.0 << now << u"in 10 d 5 h"_s;
    QTest::newRow("two days exactly") << now + 2 * 86400.0 << now << u"in 2 d 0 h"_s;
    // 1000 d + 3599 s still shows 0 h, since 3599 s is under an hour.
    QTest::newRow("a thousand days") << now + 1000 * 86400.0 + 3599.0 << now << u"in 1000 d 0 h"_s;
    // Saturates at 2^63 - 1 seconds: 106751991167300 days and 15 hours.
    QTest::newRow("1e300 s") << 1e300 << now << u"in 106751991167300 d 15 h"_s;
    // Infinity saturates to the same 2^63 - 1 seconds as 1e300.
    QTest::newRow("infinity") << kInfinity << now << u"in 106751991167300 d 15 h"_s;
    // max - (-max) overflows to infinity in IEEE doubles, then saturates like the row above.
    QTest::newRow("largest double from far back")
        << std::numeric_limits<double>::max() << -std::numeric_limits<double>::max()
        << u"in 106751991167300 d 15 h"_s;
    // -0.4 s truncates toward zero and prints without a sign.
    QTest::newRow("just under a second late truncates to zero") << now - 0.4 << now << u"in 0s"_s;
    // The difference saturates at -2^63 seconds, and as a value under 60 it is printed in seconds.
    QTest::newRow("far in the past saturates") << -1e300 << now << u"in -9223372036854775808s"_s;
    // NaN, and infinity minus infinity (also NaN), both print as zero seconds.
    QTest::newRow("not a number") << kNaN << now << u"in 0s"_s;
    QTest::newRow("infinity minus infinity") << kInfinity << kInfinity << u"in 0s"_s;
}

void ReminderTimeTest::countdown()
{
    QFETCH(double, date);
    QFETCH(double, now);
    QFETCH(QString, expected);
    // date and now come separately so rows can make their difference overflow or become NaN.
    QCOMPARE(ReminderTime::countdown(date, now), expected);
}

// Generates a main without a GUI application; the .moc include is needed because the Q_OBJECT
// class is declared in this .cpp.
QTEST_GUILESS_MAIN(ReminderTimeTest)
#include "ReminderTimeTest.moc"
