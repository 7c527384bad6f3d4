/*
 * Tests the text that TimeFormat produces for a TimePoint under a fixed TimeContext made of a zone
 * id and a locale name. The texts covered are relative day labels, time of day, full dates,
 * countdowns, dates clamped far outside the calendar, and NaN input. Each test builds its own
 * TimeContext instead of reading the environment, so the results do not depend on the machine.
 * Instants come from IsoTime::at with explicit offsets. Expected strings are compared exactly,
 * including narrow and ordinary no-break spaces and native digits.
 */
#include "time/TimeFormat.h"

#include "IsoTime.h"
#include "time/CalendarWindow.h"

#include <QTest>
#include <limits>

using namespace Qt::StringLiterals;

namespace {

// Every formatter is checked to return a null QString for this value, whether it is passed as the
// date or as "now".
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

} // namespace

class TimeFormatTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void dayLabel_data();
    void dayLabel();
    void timeOfDay_data();
    void timeOfDay();
    void completeDate_data();
    void completeDate();
    void contextsDoNotShareFormatters();
    void countdownInTheLocalesWords_data();
    void countdownInTheLocalesWords();
    void dayWordsFromTheLocale_data();
    void dayWordsFromTheLocale();
    void farOutsideTheCalendar_data();
    void farOutsideTheCalendar();
    void notANumberGivesNoText();
};

void TimeFormatTest::dayLabel_data()
{
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<QByteArray>("locale");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("now");
    QTest::addColumn<QString>("expected");

    // dayLabel compares calendar days in the context's zone, not the hours between the instants.
    // The first two rows are 23:59:59 apart yet "Today", while 23:50 to 00:01 is only 11 minutes
    // yet "Tomorrow".
    const QByteArray berlin = "Europe/Berlin"_ba;
    QTest::newRow("same day, start and end")
        << berlin << "en_US"_ba << u"2026-12-15T00:00:00+01:00"_s << u"2026-12-15T23:59:59+01:00"_s
        << u"Today"_s;
    QTest::newRow("one minute after the coming midnight")
        << berlin << "en_US"_ba << u"2026-12-16T00:01:00+01:00"_s << u"2026-12-15T23:50:00+01:00"_s
        << u"Tomorrow"_s;
    QTest::newRow("ten minutes in the past across midnight")
        << berlin << "en_US"_ba << u"2026-12-15T23:55:00+01:00"_s << u"2026-12-16T00:05:00+01:00"_s
        << u"Yesterday"_s;
    QTest::newRow("late tomorrow evening") << berlin << "en_US"_ba << u"2026-12-16T23:59:59+01:00"_s
                                           << u"2026-12-15T00:00:00+01:00"_s << u"Tomorrow"_s;
    // Past one day either way the label becomes a weekday and short date. Per the row at "a later
    // year", no year is shown even when the year differs.
    QTest::newRow("two days ahead") << berlin << "en_US"_ba << u"2026-12-17T00:00:00+01:00"_s
                                    << u"2026-12-15T23:59:59+01:00"_s << u"Thu, Dec 17"_s;
    QTest::newRow("two days back") << berlin << "en_US"_ba << u"2026-12-13T23:59:59+01:00"_s
                                   << u"2026-12-15T00:00:00+01:00"_s << u"Sun, Dec 13"_s;
    QTest::newRow("a later year shows no year")
        << berlin << "en_US"_ba << u"2027-03-01T09:00:00+01:00"_s << u"2026-12-15T10:00:00+01:00"_s
        << u"Mon, Mar 1"_s;
    // The German form takes its order, abbreviations and full stops from the locale, giving "Do.,
    // 17. Dez.".
    QTest::newRow("German order and abbreviations")
        << berlin << "de_DE"_ba << u"2026-12-17T09:00:00+01:00"_s << u"2026-12-15T10:00:00+01:00"_s
        << u"Do., 17. Dez."_s;
    QTest::newRow("British order")
        << "Europe/London"_ba
        << "en_GB"_ba << u"2026-12-17T09:00:00Z"_s << u"2026-12-15T10:00:00Z"_s << u"Thu, 17 Dec"_s;
    // Berlin's 00:30 is New York's 18:30 of the day before.
    QTest::newRow("the calendar day is the zone's: Berlin")
        << berlin << "en_US"_ba << u"2026-12-16T00:30:00+01:00"_s << u"2026-12-15T20:00:00+01:00"_s
        << u"Tomorrow"_s;
    // These are the same instants as the Berlin row. In New York, 00:30+01:00 is 18:30 on the 15th
    // and 20:00+01:00 is 14:00 on the 15th, so both fall on the same day.
    QTest::newRow("the calendar day is the zone's: New York")
        << "America/New_York"_ba
        << "en_US"_ba << u"2026-12-16T00:30:00+01:00"_s << u"2026-12-15T20:00:00+01:00"_s
        << u"Today"_s;
    // 29 March 2026 has 23 hours in Berlin.
    QTest::newRow("short day, its last hour")
        << berlin << "en_US"_ba << u"2026-03-29T23:30:00+02:00"_s << u"2026-03-29T00:30:00+01:00"_s
        << u"Today"_s;
    // Now is 28 March 23:30Z and the date is 29 March 22:10Z, only 22 h 40 min later. It is still
    // the next Berlin calendar day because 29 March lost an hour.
    QTest::newRow("after the short day") << berlin << "en_US"_ba << u"2026-03-30T00:10:00+02:00"_s
                                         << u"2026-03-29T00:30:00+01:00"_s << u"Tomorrow"_s;
    // 25 October 2026 has 25 hours in Berlin.
    QTest::newRow("long day, its last hour")
        << berlin << "en_US"_ba << u"2026-10-25T23:30:00+01:00"_s << u"2026-10-25T00:10:00+02:00"_s
        << u"Today"_s;
    // Negative time points still resolve to the earlier calendar day: noon on 31 December 1969
    // against midnight on 1 January 1970 is "Yesterday".
    QTest::newRow("before the epoch")
        << "UTC"_ba
        << "en_US"_ba << u"1969-12-31T12:00:00Z"_s << u"1970-01-01T00:00:00Z"_s << u"Yesterday"_s;
}

void TimeFormatTest::dayLabel()
{
    QFETCH(QByteArray, zone);
    QFETCH(QByteArray, locale);
    QFETCH(QString, date);
    QFETCH(QString, now);
    QFETCH(QString, expected);
    // The context is built from the row's zone and locale, as {zone id, locale name}.
    const TimeContext pinned { zone, locale };
    QCOMPARE(TimeFormat::dayLabel(IsoTime::at(date), IsoTime::at(now), pinned), expected);
}

void TimeFormatTest::timeOfDay_data()
{
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<QByteArray>("locale");
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("expected");

    // The US pattern puts a narrow no-break space before the marker.
    QTest::newRow("en_US morning")
        << "Europe/Berlin"_ba
        << "en_US"_ba << u"2026-12-15T09:05:59+01:00"_s << u"9:05\u202FAM"_s;
    QTest::newRow("en_US evening")
        << "Europe/Berlin"_ba
        << "en_US"_ba << u"2026-12-15T21:05:00+01:00"_s << u"9:05\u202FPM"_s;
    // In en_US, midnight shows as "12:00 AM" and 12:30 as "12:30 PM", never as 0:00.
    QTest::newRow("en_US midnight")
        << "Europe/Berlin"_ba
        << "en_US"_ba << u"2026-12-15T00:00:00+01:00"_s << u"12:00\u202FAM"_s;
    QTest::newRow("en_US noon") << "UTC"_ba
                                << "en_US"_ba << u"2026-12-15T12:30:00Z"_s << u"12:30\u202FPM"_s;
    QTest::newRow("de_DE morning") << "Europe/Berlin"_ba
                                   << "de_DE"_ba << u"2026-12-15T09:05:00+01:00"_s << u"09:05"_s;
    QTest::newRow("de_DE evening") << "Europe/Berlin"_ba
                                   << "de_DE"_ba << u"2026-12-15T21:05:00+01:00"_s << u"21:05"_s;
    QTest::newRow("en_GB morning") << "Europe/London"_ba
                                   << "en_GB"_ba << u"2026-12-15T09:05:00Z"_s << u"09:05"_s;
    QTest::newRow("en_GB midnight") << "Europe/London"_ba
                                    << "en_GB"_ba << u"2026-12-15T00:00:00Z"_s << u"00:00"_s;
    // 09:05+01:00 is 08:05Z, which is 03:05 in New York at UTC−5.
    QTest::newRow("the zone's wall time")
        << "America/New_York"_ba
        << "en_US"_ba << u"2026-12-15T09:05:00+01:00"_s << u"3:05\u202FAM"_s;
    // 07:05Z in July is 09:05 in Berlin because summer time there is UTC+2.
    QTest::newRow("summer time") << "Europe/Berlin"_ba
                                 << "de_DE"_ba << u"2026-07-01T07:05:00Z"_s << u"09:05"_s;
}

void TimeFormatTest::timeOfDay()
{
    QFETCH(QByteArray, zone);
    QFETCH(QByteArray, locale);
    QFETCH(QString, time);
    QFETCH(QString, expected);
    const TimeContext pinned { zone, locale };
    QCOMPARE(TimeFormat::timeOfDay(IsoTime::at(time), pinned), expected);
}

void TimeFormatTest::completeDate_data()
{
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<QByteArray>("locale");
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("expected");

    QTest::newRow("en_US") << "Europe/Berlin"_ba
                           << "en_US"_ba << u"2026-12-15T09:05:00+01:00"_s
                           << u"Tuesday, December 15, 2026"_s;
    QTest::newRow("de_DE") << "Europe/Berlin"_ba
                           << "de_DE"_ba << u"2026-12-15T09:05:00+01:00"_s
                           << u"Dienstag, 15. Dezember 2026"_s;
    QTest::newRow("en_GB") << "Europe/London"_ba
                           << "en_GB"_ba << u"2026-12-15T09:05:00Z"_s
                           << u"Tuesday, 15 December 2026"_s;
    // 00:30+01:00 on the 15th is 18:30 on the 14th in New York, so the date shown is Monday the
    // 14th.
    QTest::newRow("the zone's calendar day")
        << "America/New_York"_ba
        << "en_US"_ba << u"2026-12-15T00:30:00+01:00"_s << u"Monday, December 14, 2026"_s;
}

void TimeFormatTest::completeDate()
{
    QFETCH(QByteArray, zone);
    QFETCH(QByteArray, locale);
    QFETCH(QString, time);
    QFETCH(QString, expected);
    const TimeContext pinned { zone, locale };
    QCOMPARE(TimeFormat::completeDate(IsoTime::at(time), pinned), expected);
}

// English keeps its own words; other languages take their units and plural forms from the
// locale inside "in %1", which stays untranslated here (no translation is loaded).
void TimeFormatTest::countdownInTheLocalesWords_data()
{
    QTest::addColumn<QByteArray>("locale");
    QTest::addColumn<double>("seconds");
    QTest::addColumn<QString>("expected");
    // 42.9 seconds shows as "42s", so the fraction is dropped rather than rounded up.
    QTest::newRow("en_US seconds") << "en_US"_ba << 42.9 << u"in 42s"_s;
    // 3900 s is 1 h 5 min. In the rows below, 90000 s is 25 h, or 1 d 1 h, and 180000 s is 50 h,
    // or 2 d 2 h.
    QTest::newRow("en_US hours") << "en_US"_ba << 3900.0 << u"in 1 h 5 min"_s;
    QTest::newRow("C days") << "en_US_POSIX"_ba << 90000.0 << u"in 1 d 1 h"_s;
    QTest::newRow("en_GB minutes") << "en_GB"_ba << 240.0 << u"in 4 min"_s;
    QTest::newRow("de minutes") << "de_DE"_ba << 240.0 << u"in 4 Min."_s;
    QTest::newRow("de hours") << "de_DE"_ba << 3900.0 << u"in 1 Std., 5 Min."_s;
    QTest::newRow("fr hours") << "fr_FR"_ba << 3900.0 << u"in 1\u202Fh et 5\u00A0min"_s;
    QTest::newRow("ja days") << "ja_JP"_ba << 180000.0 << u"in 2 日 2 時間"_s;
    QTest::newRow("zh seconds") << "zh_CN"_ba << 42.0 << u"in 42秒"_s;
    // Two days: Arabic's dual, not a number.
    QTest::newRow("ar dual") << "ar_EG"_ba << 180000.0 << u"in يومان و٢ س"_s;
    // Arabic output uses Arabic-Indic digits from the locale.
    QTest::newRow("ar seconds") << "ar_EG"_ba << 42.0 << u"in ٤٢ ث"_s;
}

void TimeFormatTest::countdownInTheLocalesWords()
{
    QFETCH(QByteArray, locale);
    QFETCH(double, seconds);
    QFETCH(QString, expected);
    const TimePoint now = IsoTime::at(u"2026-12-15T10:00:00Z"_s);
    // The target is now plus the row's seconds, formatted in UTC, so only the locale varies
    // between rows.
    QCOMPARE(TimeFormat::countdown(now + seconds, now, { "UTC"_ba, locale }), expected);
}

void TimeFormatTest::dayWordsFromTheLocale_data()
{
    QTest::addColumn<QByteArray>("locale");
    QTest::addColumn<QStringList>("expected"); // yesterday, today, tomorrow
    QTest::newRow("en_US") << "en_US"_ba
                           << QStringList { u"Yesterday"_s, u"Today"_s, u"Tomorrow"_s };
    QTest::newRow("C") << "en_US_POSIX"_ba
                       << QStringList { u"Yesterday"_s, u"Today"_s, u"Tomorrow"_s };
    QTest::newRow("de") << "de_DE"_ba << QStringList { u"gestern"_s, u"heute"_s, u"morgen"_s };
    QTest::newRow("fr") << "fr_FR"_ba << QStringList { u"hier"_s, u"aujourd’hui"_s, u"demain"_s };
    QTest::newRow("ja") << "ja_JP"_ba << QStringList { u"昨日"_s, u"今日"_s, u"明日"_s };
    QTest::newRow("ar") << "ar_EG"_ba << QStringList { u"أمس"_s, u"اليوم"_s, u"غدًا"_s };
}

void TimeFormatTest::dayWordsFromTheLocale()
{
    QFETCH(QByteArray, locale);
    QFETCH(QStringList, expected);
    const TimeContext context { "Europe/Berlin"_ba, locale };
    const TimePoint now = IsoTime::at(u"2026-12-15T23:30:00+01:00"_s);
    // Now is 23:30 Berlin time on the 15th, so now − 86400 is 23:30 on the 14th, one calendar day
    // back.
    QCOMPARE(TimeFormat::dayLabel(now - 86400, now, context), expected.at(0));
    // The expected words keep each locale's own capitalisation, for example lower-case "heute" in
    // German.
    QCOMPARE(TimeFormat::dayLabel(now, now, context), expected.at(1));
    // Forty minutes on: past midnight, so tomorrow.
    QCOMPARE(TimeFormat::dayLabel(now + 2400, now, context), expected.at(2));
    // The same word inside the notification's "due" text.
    QCOMPARE(TimeFormat::recentDayAndTime(now - 86400, now, context).section(u' ', 0, 0),
        expected.at(0));
}

void TimeFormatTest::contextsDoNotShareFormatters()
{
    // Formatters are kept between calls; each context must still get its own.
    const TimePoint t = IsoTime::at(u"2026-12-15T21:05:00Z"_s);
    const TimeContext us { "UTC"_ba, "en_US"_ba };
    const TimeContext german { "UTC"_ba, "de_DE"_ba };
    const TimeContext tokyo { "Asia/Tokyo"_ba, "en_US"_ba };
    // The second round repeats every call, so any formatter kept from the first round must still
    // give the same text. The calls alternate between contexts, so a formatter picked up by the
    // wrong context would show.
    for (int round = 0; round < 2; ++round) {
        QCOMPARE(TimeFormat::timeOfDay(t, us), u"9:05\u202FPM"_s);
        QCOMPARE(TimeFormat::timeOfDay(t, german), u"21:05"_s);
        // 21:05Z is 06:05 on the 16th in Tokyo at UTC+9. That is why Tokyo's full date is
        // Wednesday the 16th while the UTC German date is Tuesday the 15th.
        QCOMPARE(TimeFormat::timeOfDay(t, tokyo), u"6:05\u202FAM"_s);
        QCOMPARE(TimeFormat::completeDate(t, tokyo), u"Wednesday, December 16, 2026"_s);
        QCOMPARE(TimeFormat::completeDate(t, german), u"Dienstag, 15. Dezember 2026"_s);
    }
}

void TimeFormatTest::farOutsideTheCalendar_data()
{
    QTest::addColumn<double>("date");
    QTest::addColumn<QString>("end");

    // The bounds of CalendarWindow are turned into TimePoints. The rows then step one second
    // beyond each bound, as well as to ±1e300 and ±infinity.
    const double last = TimePoints::fromUnixSeconds(CalendarWindow::kLastUnixSecond);
    const double first = TimePoints::fromUnixSeconds(CalendarWindow::kFirstUnixSecond);
    QTest::newRow("1e300") << 1e300 << u"last"_s;
    QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << u"last"_s;
    QTest::newRow("just past the last second") << last + 1.0 << u"last"_s;
    QTest::newRow("-1e300") << -1e300 << u"first"_s;
    QTest::newRow("minus infinity") << -std::numeric_limits<double>::infinity() << u"first"_s;
    QTest::newRow("just before the first second") << first - 1.0 << u"first"_s;
}

void TimeFormatTest::farOutsideTheCalendar()
{
    QFETCH(double, date);
    QFETCH(QString, end);
    // endPoint is exactly the bound on the side of the row's value, so each far value must format
    // just like that bound.
    const TimePoint endPoint = TimePoints::fromUnixSeconds(
        end == u"last"_s ? CalendarWindow::kLastUnixSecond : CalendarWindow::kFirstUnixSecond);
    const TimePoint now = IsoTime::at(u"2026-12-15T10:00:00Z"_s);

    // Such a date shows as the nearer end of the years 1 to 9999, in every calendar system;
    // the Islamic one of ar_SA is also the one whose far dates would be slow.
    for (const char *locale : { "en_US", "de_DE", "ar_SA", "th_TH", "fa_IR" }) {
        // Each locale gets its own context in Berlin, so the clamping is checked in the calendar
        // systems of all five locales.
        const TimeContext pinned { "Europe/Berlin"_ba, QByteArray(locale) };
        QCOMPARE(
            TimeFormat::completeDate(date, pinned), TimeFormat::completeDate(endPoint, pinned));
        QCOMPARE(TimeFormat::timeOfDay(date, pinned), TimeFormat::timeOfDay(endPoint, pinned));
        QCOMPARE(
            TimeFormat::dayLabel(date, now, pinned), TimeFormat::dayLabel(endPoint, now, pinned));
        // This excludes the case where both sides of the earlier comparisons are empty and so
        // compare equal.
        QVERIFY(!TimeFormat::completeDate(date, pinned).isEmpty());
    }
    const TimeContext utc { "UTC"_ba, "en_US"_ba };
    // In UTC and en_US, the expected texts fix the exact clamped days at both ends.
    QCOMPARE(TimeFormat::completeDate(date, utc),
        end == u"last"_s ? u"Friday, December 31, 9999"_s : u"Monday, January 3, 1"_s);
    // Both far ends fall on the same clamped day, so they compare as the same day.
    QCOMPARE(TimeFormat::dayLabel(date, date, utc), u"Today"_s);
}

void TimeFormatTest::notANumberGivesNoText()
{
    const TimeContext pinned { "Europe/Berlin"_ba, "en_US"_ba };
    const TimePoint now = IsoTime::at(u"2026-12-15T10:00:00Z"_s);
    // A NaN date gives a null QString from timeOfDay, completeDate and dayLabel.
    QCOMPARE(TimeFormat::timeOfDay(kNaN, pinned), QString());
    QCOMPARE(TimeFormat::completeDate(kNaN, pinned), QString());
    QCOMPARE(TimeFormat::dayLabel(kNaN, now, pinned), QString());
    // A NaN "now" also gives no label, not a label measured from some default moment.
    QCOMPARE(TimeFormat::dayLabel(now, kNaN, pinned), QString());
}

QTEST_GUILESS_MAIN(TimeFormatTest)
#include "TimeFormatTest.moc"
