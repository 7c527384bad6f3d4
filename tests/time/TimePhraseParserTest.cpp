/*
 * Tests TimePhraseParser::recognise on a task's text. It finds a time phrase and returns its span,
 * the text left once it is removed, the moment it names and an RRULE-style repeat string, or
 * nothing. Each row gives a locale, a "now" in Europe/Berlin, the input and the expected results;
 * a null remaining text means no phrase may be found. Parsers are built on first use for each
 * locale and kept in m_parsers. German ones take their words from the translation file loaded in
 * initTestCase, and all others use PhraseWords::english(). The rows cover relative offsets, clock
 * times, days, dates, monthly and weekly repeats, punctuation, DST changes and range limits.
 */
#include "time/TimePhraseParser.h"

#include "IsoTime.h"

#include <QTest>
#include <QTranslator>
#include <map>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The moments the table is read at, all in Europe/Berlin.
const QString kMorning = u"2026-12-16T09:30:00+01:00"_s; // a Wednesday
// 18:00 on the same Wednesday, after the morning but before tonight's 19:00 default.
const QString kEvening = u"2026-12-16T18:00:00+01:00"_s;
// One minute before midnight, so phrases for today and for the next day meet here.
const QString kLate = u"2026-12-16T23:59:00+01:00"_s;
// An hour after midnight, so "tomorrow" is read against a day that has only just begun.
const QString kNight = u"2026-12-17T01:00:00+01:00"_s; // Thursday, before dawn
const QString kSaturday = u"2026-12-19T11:00:00+01:00"_s;
// Monday 14 December, used for "next Monday" and for a weekday that is today.
const QString kMonday = u"2026-12-14T10:00:00+01:00"_s;
// Sunday 20 December, the day before the next Monday.
const QString kSunday = u"2026-12-20T10:00:00+01:00"_s;
// Clocks go from 02:00 to 03:00 on 29 March and from 03:00 back to 02:00 on 25 October.
const QString kSpringForward = u"2026-03-29T01:50:00+01:00"_s;
// The day before the spring change, so "tomorrow" lands on the 23-hour day.
const QString kBeforeSpringForward = u"2026-03-28T12:00:00+01:00"_s;
// An hour before clocks go back, so 02:30 comes twice that night, first at +02:00 and then at
// +01:00.
const QString kFallBack = u"2026-10-25T01:00:00+02:00"_s;
// After the gap on the day of the change, so 02:30 has already passed that day.
const QString kAfterSpringForward = u"2026-03-29T10:00:00+02:00"_s;
// Evening before the spring change, so tomorrow's 17:30 is at +02:00.
const QString kEveOfSpringForward = u"2026-03-28T20:33:00+01:00"_s;
// After 17:30, so a bare 17:30 must move to the next day.
const QString kAfterStretch = u"2026-12-16T20:33:00+01:00"_s;
// At 10:00, so 9:00 has passed and 11:15 is still ahead.
const QString kTen = u"2026-12-16T10:00:00+01:00"_s;
// Twenty seconds into the 17:30 minute, so 17:30 counts as passed.
const QString kWithinTheMinute = u"2026-12-16T17:30:20+01:00"_s;

// The rule expected for "every weekday" and for German "jeden Werktag".
const QString kWorkdays = u"FREQ=WEEKLY;BYDAY=MO,TU,WE,TH,FR"_s;

} // namespace

class TimePhraseParserTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void phrases_data();
    void phrases();
    void spanIsThePhrase_data();
    void spanIsThePhrase();
    void untranslatedTextsStayEnglish();

private:
    // Returns a reference to the parser owned by m_parsers. It stays valid for the test's life
    // because the object sits behind a unique_ptr and map entries are not moved.
    const TimePhraseParser &parser(const QByteArray &locale);

    // Loaded once in initTestCase, before any German parser is built from it.
    QTranslator m_german;
    std::map<QByteArray, std::unique_ptr<TimePhraseParser>> m_parsers;
};

void TimePhraseParserTest::initTestCase()
{
    // The message is the file path, so a failed load says which file it could not read.
    QVERIFY2(m_german.load(QStringLiteral(TOLLO_GERMAN_QM)), TOLLO_GERMAN_QM);
}

const TimePhraseParser &TimePhraseParserTest::parser(const QByteArray &locale)
{
    // operator[] inserts an empty unique_ptr the first time a locale is asked for, so a null slot
    // means the parser has not been built yet.
    auto &slot = m_parsers[locale];
    if (!slot) {
        // Only locales starting with "de" get the translated words. en_GB and every other locale
        // use the English table with their own date order.
        const PhraseWords words = locale.startsWith("de") ? PhraseWords::fromTranslator(m_german)
                                                          : PhraseWords::english();
        slot
            = std::make_unique<TimePhraseParser>(TimeContext { "Europe/Berlin"_ba, locale }, words);
    }
    return *slot;
}

void TimePhraseParserTest::phrases_data()
{
    QTest::addColumn<QByteArray>("locale");
    QTest::addColumn<QString>("now");
    QTest::addColumn<QString>("text");
    // A null remaining text: not recognised.
    QTest::addColumn<QString>("remaining");
    QTest::addColumn<QString>("when");
    QTest::addColumn<QString>("repeat");

    // The repeat argument defaults to a null QString, which covers rows that expect no repeat.
    const auto row = [](const char *name, const char *locale, const QString &now,
                         const QString &text, const QString &remaining, const QString &when,
                         const QString &repeat = QString()) {
        QTest::newRow(name) << QByteArray(locale) << now << text << remaining << when << repeat;
    };
    // Fills remaining, when and repeat with null QStrings; phrases() reads the null remaining as
    // "must not be recognised".
    const auto none
        = [](const char *name, const char *locale, const QString &now, const QString &text) {
              QTest::newRow(name) << QByteArray(locale) << now << text << QString() << QString()
                                  << QString();
          };

    // Relative.
    row("in 20 min", "en_US", kMorning, u"Walk the dog in 20 min"_s, u"Walk the dog"_s,
        u"2026-12-16T09:50:00+01:00"_s);
    row("in 20 minutes", "en_US", kMorning, u"Walk the dog in 20 minutes"_s, u"Walk the dog"_s,
        u"2026-12-16T09:50:00+01:00"_s);
    row("IN 20 MIN, any case", "en_US", kMorning, u"Walk the dog IN 20 MIN"_s, u"Walk the dog"_s,
        u"2026-12-16T09:50:00+01:00"_s);
    row("in 20min, no space", "en_US", kMorning, u"Walk the dog in 20min"_s, u"Walk the dog"_s,
        u"2026-12-16T09:50:00+01:00"_s);
    row("in 2 h", "en_US", kMorning, u"Call back in 2 h"_s, u"Call back"_s,
        u"2026-12-16T11:30:00+01:00"_s);
    row("in 2 hours", "en_US", kMorning, u"Call back in 2 hours"_s, u"Call back"_s,
        u"2026-12-16T11:30:00+01:00"_s);
    row("in 1 hour 30", "en_US", kMorning, u"Call back in 1 hour 30"_s, u"Call back"_s,
        u"2026-12-16T11:00:00+01:00"_s);
    row("in half an hour", "en_US", kMorning, u"Tea in half an hour"_s, u"Tea"_s,
        u"2026-12-16T10:00:00+01:00"_s);
    row("in an hour", "en_US", kMorning, u"Tea in an hour"_s, u"Tea"_s,
        u"2026-12-16T10:30:00+01:00"_s);
    // From 23:59, twenty minutes is 00:19 on the next day.
    row("in 20 min across midnight", "en_US", kLate, u"Walk the dog in 20 min"_s, u"Walk the dog"_s,
        u"2026-12-17T00:19:00+01:00"_s);
    // 01:50+01:00 is 00:50Z, and twenty elapsed minutes later is 01:10Z, shown as 03:10+02:00. The
    // offset counts real time, not wall-clock minutes.
    row("in 20 min across the DST gap", "en_US", kSpringForward, u"Walk the dog in 20 min"_s,
        u"Walk the dog"_s, u"2026-03-29T03:10:00+02:00"_s);
    // A zero count names no time, and a minute part of 75 after an hour is not read as minutes.
    none("in 0 min", "en_US", kMorning, u"Tea in 0 min"_s);
    none("in 1 hour 75", "en_US", kMorning, u"Tea in 1 hour 75"_s);
    row("in 90 seconds", "en_US", kMorning, u"Tea in 90 seconds"_s, u"Tea"_s,
        u"2026-12-16T09:31:30+01:00"_s);
    // A day count with no clock time lands at 09:00 on that day; with "at 5pm" it takes that time
    // instead.
    row("in 2 days: 09:00 on that day", "en_US", kMorning, u"Call back in 2 days"_s, u"Call back"_s,
        u"2026-12-18T09:00:00+01:00"_s);
    row("in 2 days at 5pm", "en_US", kMorning, u"Call back in 2 days at 5pm"_s, u"Call back"_s,
        u"2026-12-18T17:00:00+01:00"_s);
    none("in 0 days", "en_US", kMorning, u"Call back in 0 days"_s);
    // Counts are read in full: one that reaches further than ten years is text, never cut down.
    row("in 1000000 min: within ten years", "en_US", kMorning, u"x in 1000000 min"_s, u"x"_s,
        u"2028-11-09T20:10:00+01:00"_s);
    // 5,000,000 minutes is about 9.5 years and stays under the limit. 6,000,000 minutes, about
    // 11.4 years, goes beyond it.
    row("in 5000000 min: within ten years", "en_US", kMorning, u"x in 5000000 min"_s, u"x"_s,
        u"2036-06-18T15:50:00+02:00"_s);
    none("in 6000000 min: beyond ten years", "en_US", kMorning, u"x in 6000000 min"_s);
    none("in 9999999999 min", "en_US", kMorning, u"x in 9999999999 min"_s);
    none("in 1000000 hours", "en_US", kMorning, u"x in 1000000 hours"_s);
    // The largest 64-bit count, and the 20-digit one below it, must be refused as text rather than
    // wrapping into some other time.
    none("in the largest 64-bit number of hours", "en_US", kMorning,
        u"x in 9223372036854775807 hours"_s);
    none("in 99999999999999999999 hours 30", "en_US", kMorning,
        u"x in 99999999999999999999 hours 30"_s);
    // 4000 days is just under eleven years, past the ten-year reach.
    none("in 4000 days", "en_US", kMorning, u"x in 4000 days"_s);

    // Clock times.
    row("at 6pm", "en_US", kMorning, u"Walk the dog at 6pm"_s, u"Walk the dog"_s,
        u"2026-12-16T18:00:00+01:00"_s);
    row("at 5:30 pm", "en_US", kMorning, u"Pay at 5:30 pm"_s, u"Pay"_s,
        u"2026-12-16T17:30:00+01:00"_s);
    row("at 17:30", "en_US", kMorning, u"Pay at 17:30"_s, u"Pay"_s, u"2026-12-16T17:30:00+01:00"_s);
    row("17:30 alone", "en_US", kMorning, u"Pay 17:30"_s, u"Pay"_s, u"2026-12-16T17:30:00+01:00"_s);
    row("12pm is noon", "en_US", kMorning, u"Lunch at 12pm"_s, u"Lunch"_s,
        u"2026-12-16T12:00:00+01:00"_s);
    // From the morning, 12am is the midnight that ends today, not the one that began it.
    row("12am is the coming midnight", "en_US", kMorning, u"Lock up at 12am"_s, u"Lock up"_s,
        u"2026-12-17T00:00:00+01:00"_s);
    row("noon", "en_US", kMorning, u"Lunch at noon"_s, u"Lunch"_s, u"2026-12-16T12:00:00+01:00"_s);
    row("midnight", "en_US", kMorning, u"Lock up midnight"_s, u"Lock up"_s,
        u"2026-12-17T00:00:00+01:00"_s);
    // At 23:59, midnight is one minute ahead.
    row("midnight at 23:59", "en_US", kLate, u"Lock up at midnight"_s, u"Lock up"_s,
        u"2026-12-17T00:00:00+01:00"_s);
    // "tonight" and "this evening" give 19:00; the row after shows that at 23:59 "tonight" is no
    // longer recognised.
    row("tonight", "en_US", kMorning, u"Film tonight"_s, u"Film"_s, u"2026-12-16T19:00:00+01:00"_s);
    row("this evening", "en_US", kEvening, u"Film this evening"_s, u"Film"_s,
        u"2026-12-16T19:00:00+01:00"_s);
    none("tonight once the evening is over", "en_US", kLate, u"Film tonight"_s);
    // A part of the day goes with a day or a repeat.
    row("tomorrow morning", "en_US", kMorning, u"Call mom tomorrow morning"_s, u"Call mom"_s,
        u"2026-12-17T09:00:00+01:00"_s);
    // The rows give the defaults for parts of the day: morning 09:00, afternoon 15:00 and evening
    // 19:00.
    row("tomorrow afternoon", "en_US", kMorning, u"Call mom tomorrow afternoon"_s, u"Call mom"_s,
        u"2026-12-17T15:00:00+01:00"_s);
    row("tomorrow evening", "en_US", kMorning, u"Call mom tomorrow evening"_s, u"Call mom"_s,
        u"2026-12-17T19:00:00+01:00"_s);
    row("Friday in the afternoon", "en_US", kMorning, u"Report Friday in the afternoon"_s,
        u"Report"_s, u"2026-12-18T15:00:00+01:00"_s);
    row("tomorrow morning at the start", "en_US", kMorning, u"Tomorrow morning dentist"_s,
        u"dentist"_s, u"2026-12-17T09:00:00+01:00"_s);
    // "morning" without a day or repeat is left as ordinary text.
    none("a part of the day alone is no time", "en_US", kMorning, u"Say good morning"_s);
    // At 18:00, today's 15:00 afternoon has passed and is refused rather than moved to tomorrow.
    none("today in the afternoon once it has passed", "en_US", kEvening,
        u"Call today in the afternoon"_s);
    // A bare hour is its next turn on a 12-hour dial.
    row("bare hour, morning: this afternoon", "en_US", kMorning, u"Pay at 5"_s, u"Pay"_s,
        u"2026-12-16T17:00:00+01:00"_s);
    // At 18:00, 5 o'clock is 17:00, which has passed, so its next turn on the 12-hour dial is
    // 05:00 tomorrow.
    row("bare hour, evening: tomorrow morning", "en_US", kEvening, u"Pay at 5"_s, u"Pay"_s,
        u"2026-12-17T05:00:00+01:00"_s);
    // At 18:00, 7 o'clock is 19:00 and still ahead, so it stays this evening.
    row("bare hour, evening: still tonight", "en_US", kEvening, u"Pay at 7"_s, u"Pay"_s,
        u"2026-12-16T19:00:00+01:00"_s);
    row("bare hour at 23:59", "en_US", kLate, u"Pay at 5"_s, u"Pay"_s,
        u"2026-12-17T05:00:00+01:00"_s);
    // At 09:30, "10 o'clock" is 10:00, half an hour ahead.
    row("bare hour, o'clock", "en_US", kMorning, u"Pay 10 o'clock"_s, u"Pay"_s,
        u"2026-12-16T10:00:00+01:00"_s);
    // At 01:50 the next 3 o'clock is 03:00+02:00, which is 01:00Z, only ten real minutes later.
    row("bare hour lands after the DST gap", "en_US", kSpringForward, u"Pay at 3"_s, u"Pay"_s,
        u"2026-03-29T03:00:00+02:00"_s);
    // Of the two 02:30s that night, the earlier one at +02:00 is chosen.
    row("repeated hour: the first 02:30", "en_US", kFallBack, u"Pay at 2:30"_s, u"Pay"_s,
        u"2026-10-25T02:30:00+02:00"_s);
    // A clock time without a day is its next turn: today while still ahead, else tomorrow.
    row("clock time still ahead today", "en_US", kTen, u"call at 11:15"_s, u"call"_s,
        u"2026-12-16T11:15:00+01:00"_s);
    // At 20:33, 17:30 has passed, so it moves to the 17th, whether the phrase ends or starts the
    // text.
    row("clock time passed: tomorrow", "en_US", kAfterStretch, u"Stretch at 17:30"_s,
        u"Stretch"_s, u"2026-12-17T17:30:00+01:00"_s);
    row("clock time passed, at the start", "en_US", kAfterStretch, u"17:30 stretch"_s,
        u"stretch"_s, u"2026-12-17T17:30:00+01:00"_s);
    row("am time passed: tomorrow", "en_US", kMorning, u"Pay at 9am"_s, u"Pay"_s,
        u"2026-12-17T09:00:00+01:00"_s);
    row("24-hour hour passed: tomorrow", "en_US", kAfterStretch, u"Pay at 17"_s, u"Pay"_s,
        u"2026-12-17T17:00:00+01:00"_s);
    row("noon passed: tomorrow", "en_US", kAfterStretch, u"Lunch at noon"_s, u"Lunch"_s,
        u"2026-12-17T12:00:00+01:00"_s);
    // At 17:30:20, the minute 17:30 is not ahead, so it moves to the next day.
    row("the minute now is not ahead: tomorrow", "en_US", kWithinTheMinute, u"Stretch at 17:30"_s,
        u"Stretch"_s, u"2026-12-17T17:30:00+01:00"_s);
    // From 20:33 on 28 March, the next 17:30 is on the 29th, after the change, at +02:00.
    row("passed on the eve of spring forward", "en_US", kEveOfSpringForward,
        u"Stretch at 17:30"_s, u"Stretch"_s, u"2026-03-29T17:30:00+02:00"_s);
    // At 10:00 on the change day, 02:30 is behind, so it moves to the 30th, where 02:30 exists.
    row("gap passed on the change day: tomorrow", "en_US", kAfterSpringForward, u"Pay at 2:30"_s,
        u"Pay"_s, u"2026-03-30T02:30:00+02:00"_s);
    // With a day, a time that has passed is not moved on.
    none("today at 9:00 has passed", "en_US", kTen, u"Pay today at 9:00"_s);
    // Out-of-range hours and minutes, and "pm" after a 24-hour value, are refused rather than
    // wrapped.
    none("25:00", "en_US", kMorning, u"Pay at 25:00"_s);
    none("12:60", "en_US", kMorning, u"Pay at 12:60"_s);
    none("13pm", "en_US", kMorning, u"Pay at 13pm"_s);
    // At 01:50 on the change day the coming 02:30 does not exist, and it is refused rather than
    // shifted.
    none("inside the DST gap", "en_US", kSpringForward, u"Pay at 2:30"_s);
    none("a bare number is no time", "en_US", kMorning, u"Buy 5"_s);
    none("Meet at 5 Guys", "en_US", kMorning, u"Meet at 5 Guys"_s);
    // The phrase must begin and end at word boundaries: "in" inside "within", "at5pm", "5pmx" and
    // "tomorrowish" are not taken.
    none("inside a word: within", "en_US", kMorning, u"Reply within 20 min"_s);
    none("inside a word: at5pm", "en_US", kMorning, u"Meet at5pm"_s);
    none("inside a word: 5pmx", "en_US", kMorning, u"Meet at 5pmx"_s);
    none("inside a word: tomorrowish", "en_US", kMorning, u"Call tomorrowish"_s);

    // Punctuation around the phrase.
    row("before a full stop: it goes", "en_US", kMorning, u"Call the plumber in 20 min."_s,
        u"Call the plumber"_s, u"2026-12-16T09:50:00+01:00"_s);
    // An exclamation mark after the phrase stays, joined to the remaining text.
    row("before an exclamation mark: it stays", "en_US", kMorning, u"dentist tomorrow 9!"_s,
        u"dentist!"_s, u"2026-12-17T09:00:00+01:00"_s);
    // The space before the question mark goes with the phrase, leaving "Call mom?".
    row("before a question mark and space", "en_US", kMorning, u"Call mom tomorrow ?"_s,
        u"Call mom?"_s, u"2026-12-17T09:00:00+01:00"_s);
    // The stop in "p.m." belongs to the phrase, so nothing is left dangling after "dog".
    row("p.m. keeps its full stop", "en_US", kMorning, u"Walk the dog at 6 p.m."_s,
        u"Walk the dog"_s, u"2026-12-16T18:00:00+01:00"_s);
    // A colon after a leading phrase is removed with it, with or without a time before the colon.
    row("before a colon at the start", "en_US", kMorning, u"Tomorrow: dentist"_s, u"dentist"_s,
        u"2026-12-17T09:00:00+01:00"_s);
    row("time before a colon at the start", "en_US", kMorning, u"Tomorrow 9: dentist"_s,
        u"dentist"_s, u"2026-12-17T09:00:00+01:00"_s);
    // A colon before a trailing phrase goes too, as does the full stop that ends the text.
    row("after a colon at the end", "en_US", kMorning, u"Dentist: tomorrow 9."_s, u"Dentist"_s,
        u"2026-12-17T09:00:00+01:00"_s);
    // When the phrase and its marks are all there is, no phrase is returned, so no task would be
    // left with an empty title.
    none("a phrase and its marks are the whole text", "en_US", kMorning, u"Tomorrow 9!"_s);
    none("a phrase and a colon are the whole text", "en_US", kMorning, u"Tomorrow:"_s);
    none("a time that has passed before a full stop", "en_US", kTen, u"Pay today at 9:00."_s);

    // Days.
    row("today: the composer's fresh time", "en_US", kMorning, u"Pay rent today"_s, u"Pay rent"_s,
        u"2026-12-16T09:45:00+01:00"_s);
    // At 09:30, 8 o'clock today has passed as 08:00, so it reads as 20:00. An explicit 8am below
    // is refused instead.
    row("today at 8: the evening one", "en_US", kMorning, u"Pay today at 8"_s, u"Pay"_s,
        u"2026-12-16T20:00:00+01:00"_s);
    none("today at 8am has passed", "en_US", kMorning, u"Pay today at 8am"_s);
    row("tomorrow", "en_US", kMorning, u"Pay rent tomorrow"_s, u"Pay rent"_s,
        u"2026-12-17T09:00:00+01:00"_s);
    // At 23:59, "tomorrow" is still the 17th at 09:00.
    row("tomorrow at 23:59", "en_US", kLate, u"Pay rent tomorrow"_s, u"Pay rent"_s,
        u"2026-12-17T09:00:00+01:00"_s);
    // At 01:00 on the 17th, "tomorrow" means the 17th itself, the day that has just begun.
    row("tomorrow before 4 am is the day just begun", "en_US", kNight, u"Pay rent tomorrow"_s,
        u"Pay rent"_s, u"2026-12-17T09:00:00+01:00"_s);
    row("tomorrow 9 at the start", "en_US", kMorning, u"Tomorrow 9 dentist"_s, u"dentist"_s,
        u"2026-12-17T09:00:00+01:00"_s);
    row("tomorrow at 9am", "en_US", kMorning, u"Dentist tomorrow at 9am"_s, u"Dentist"_s,
        u"2026-12-17T09:00:00+01:00"_s);
    // A bare 5 with a day reads as 17:00 here, the afternoon hour.
    row("tomorrow 5: afternoon", "en_US", kMorning, u"Dentist tomorrow 5"_s, u"Dentist"_s,
        u"2026-12-17T17:00:00+01:00"_s);
    row("time before the day", "en_US", kMorning, u"Dentist at 10am tomorrow"_s, u"Dentist"_s,
        u"2026-12-17T10:00:00+01:00"_s);
    // The next day has 23 hours, and 09:00 on it is at +02:00.
    row("tomorrow across spring forward", "en_US", kBeforeSpringForward, u"Pay tomorrow 9"_s,
        u"Pay"_s, u"2026-03-29T09:00:00+02:00"_s);
    // 02:30 does not exist on 29 March, so the phrase is refused.
    none("tomorrow inside the DST gap", "en_US", kBeforeSpringForward, u"Pay tomorrow 2:30"_s);
    row("on Friday", "en_US", kMorning, u"Report on Friday"_s, u"Report"_s,
        u"2026-12-18T09:00:00+01:00"_s);
    row("fri 10am", "en_US", kMorning, u"Report fri 10am"_s, u"Report"_s,
        u"2026-12-18T10:00:00+01:00"_s);
    // "sat" as a word on its own is not taken as Saturday.
    none("an abbreviation alone is a word", "en_US", kMorning, u"The cat sat"_s);
    row("next Monday", "en_US", kMorning, u"Report next Monday"_s, u"Report"_s,
        u"2026-12-21T09:00:00+01:00"_s);
    // From Sunday the 20th, "next Monday" is the 21st, the very next day. From Monday the 14th it
    // is also the 21st, a week on.
    row("next Monday on a Sunday: tomorrow", "en_US", kSunday, u"Gym next Monday"_s, u"Gym"_s,
        u"2026-12-21T09:00:00+01:00"_s);
    row("next Monday on a Monday: in a week", "en_US", kMonday, u"Gym next Monday 6pm"_s, u"Gym"_s,
        u"2026-12-21T18:00:00+01:00"_s);
    // A weekday that is today stays today while its time is ahead. With the default 09:00 at 10:00
    // it has passed, so it moves a week on.
    row("weekday that is today, still ahead", "en_US", kMonday, u"Gym monday 6pm"_s, u"Gym"_s,
        u"2026-12-14T18:00:00+01:00"_s);
    row("weekday that is today, passed", "en_US", kMonday, u"Gym on Monday"_s, u"Gym"_s,
        u"2026-12-21T09:00:00+01:00"_s);
    row("Saturday on a Saturday, passed", "en_US", kSaturday, u"Call mom on Saturday"_s,
        u"Call mom"_s, u"2026-12-26T09:00:00+01:00"_s);
    row("Saturday on a Saturday, ahead", "en_US", kSaturday, u"Call mom saturday 5pm"_s,
        u"Call mom"_s, u"2026-12-19T17:00:00+01:00"_s);
    row("next Monday from Saturday", "en_US", kSaturday, u"Report next Monday"_s, u"Report"_s,
        u"2026-12-21T09:00:00+01:00"_s);
    row("Dec 24 8pm", "en_US", kMorning, u"Presents Dec 24 8pm"_s, u"Presents"_s,
        u"2026-12-24T20:00:00+01:00"_s);
    row("24 December", "en_US", kMorning, u"Presents 24 December"_s, u"Presents"_s,
        u"2026-12-24T09:00:00+01:00"_s);
    row("December 24th", "en_US", kMorning, u"Presents on December 24th"_s, u"Presents"_s,
        u"2026-12-24T09:00:00+01:00"_s);
    // 1 December has passed by the 16th, so it means next year's.
    row("a month day that has passed is next year's", "en_US", kMorning, u"Dentist Dec 1"_s,
        u"Dentist"_s, u"2027-12-01T09:00:00+01:00"_s);
    // en_US reads numeric dates as month/day and en_GB as day/month, so 12/24 is refused in
    // Britain.
    row("12/24 in the US", "en_US", kMorning, u"Presents 12/24"_s, u"Presents"_s,
        u"2026-12-24T09:00:00+01:00"_s);
    row("12/24/2027", "en_US", kMorning, u"Presents 12/24/2027 8pm"_s, u"Presents"_s,
        u"2027-12-24T20:00:00+01:00"_s);
    row("24/12 in Britain", "en_GB", kMorning, u"Presents 24/12"_s, u"Presents"_s,
        u"2026-12-24T09:00:00+01:00"_s);
    none("12/24 in Britain", "en_GB", kMorning, u"Presents 12/24"_s);
    // Days that a month does not have are refused, not rolled into March.
    none("31 February", "en_US", kMorning, u"Party 31 February"_s);
    none("February 31 at 5pm", "en_US", kMorning, u"Party Feb 31 5pm"_s);
    none("2/31", "en_US", kMorning, u"Party 2/31"_s);
    // A date with an explicit year that has passed is refused, not moved on.
    none("a date in the past", "en_US", kMorning, u"Party 12/1/2026"_s);
    none("the German order in the US", "en_US", kMorning, u"Presents 24.12."_s);
    // A phrase with no other text is not recognised.
    none("the phrase is the whole text", "en_US", kMorning, u"tomorrow 9"_s);

    // Repeats.
    row("every day at 8", "en_US", kMorning, u"Pills every day at 8"_s, u"Pills"_s,
        u"2026-12-17T08:00:00+01:00"_s, u"FREQ=DAILY"_s);
    // At 01:00, "daily" starts at 09:00 the same day.
    row("daily, still ahead today", "en_US", kNight, u"Pills daily"_s, u"Pills"_s,
        u"2026-12-17T09:00:00+01:00"_s, u"FREQ=DAILY"_s);
    // At 09:30 on a Wednesday, the first weekday 09:45 is today.
    row("every weekday at 9:45", "en_US", kMorning, u"Stand-up every weekday at 9:45"_s,
        u"Stand-up"_s, u"2026-12-16T09:45:00+01:00"_s, kWorkdays);
    // From Saturday, the first weekday is Monday the 21st.
    row("every weekday from Saturday", "en_US", kSaturday, u"Stand-up every weekday at 9"_s,
        u"Stand-up"_s, u"2026-12-21T09:00:00+01:00"_s, kWorkdays);
    row("every Monday", "en_US", kMorning, u"Gym every Monday"_s, u"Gym"_s,
        u"2026-12-21T09:00:00+01:00"_s, u"FREQ=WEEKLY;BYDAY=MO"_s);
    // At 10:00 on a Monday, 7pm that Monday is still ahead, so the first occurrence is today.
    row("at 7pm every Monday", "en_US", kMonday, u"Gym at 7pm every Monday"_s, u"Gym"_s,
        u"2026-12-14T19:00:00+01:00"_s, u"FREQ=WEEKLY;BYDAY=MO"_s);
    // Without a day, "weekly" starts tomorrow at 09:00 and carries no BYDAY.
    row("weekly", "en_US", kMorning, u"Bins weekly"_s, u"Bins"_s, u"2026-12-17T09:00:00+01:00"_s,
        u"FREQ=WEEKLY"_s);
    row("every month", "en_US", kEvening, u"Rent every month at 8pm"_s, u"Rent"_s,
        u"2026-12-16T20:00:00+01:00"_s, u"FREQ=MONTHLY"_s);
    row("monthly", "en_US", kMorning, u"Rent monthly"_s, u"Rent"_s, u"2026-12-17T09:00:00+01:00"_s,
        u"FREQ=MONTHLY"_s);
    // At 23:59, "every year" starts at 09:00 the next day.
    row("every year", "en_US", kLate, u"Taxes every year"_s, u"Taxes"_s,
        u"2026-12-17T09:00:00+01:00"_s, u"FREQ=YEARLY"_s);
    row("every day at midnight", "en_US", kMorning, u"Backup every day at midnight"_s, u"Backup"_s,
        u"2026-12-17T00:00:00+01:00"_s, u"FREQ=DAILY"_s);
    row("every 2 weeks", "en_US", kMorning, u"Water plants every 2 weeks"_s, u"Water plants"_s,
        u"2026-12-17T09:00:00+01:00"_s, u"FREQ=WEEKLY;INTERVAL=2"_s);
    row("every other day", "en_US", kMorning, u"Water plants every other day"_s, u"Water plants"_s,
        u"2026-12-17T09:00:00+01:00"_s, u"FREQ=DAILY;INTERVAL=2"_s);
    row("every 3 days at 8pm", "en_US", kMorning, u"Stretch every 3 days at 8pm"_s, u"Stretch"_s,
        u"2026-12-16T20:00:00+01:00"_s, u"FREQ=DAILY;INTERVAL=3"_s);
    // An interval of 1 is left out of the rule.
    row("every 1 weeks is weekly", "en_US", kMorning, u"Bins every 1 weeks"_s, u"Bins"_s,
        u"2026-12-17T09:00:00+01:00"_s, u"FREQ=WEEKLY"_s);
    row("every day in the evening", "en_US", kMorning, u"Pills every day in the evening"_s,
        u"Pills"_s, u"2026-12-16T19:00:00+01:00"_s, u"FREQ=DAILY"_s);
    // Intervals of 0 or 1000 weeks are refused.
    none("every 0 days", "en_US", kMorning, u"Water plants every 0 days"_s);
    none("every 1000 weeks", "en_US", kMorning, u"Water plants every 1000 weeks"_s);
    // A day of the month typed with a monthly repeat is that day, not the first occurrence's.
    row("on the 1st of every month", "en_US", kMorning, u"pay rent on the 1st of every month"_s,
        u"pay rent"_s, u"2027-01-01T09:00:00+01:00"_s, u"FREQ=MONTHLY;BYMONTHDAY=1"_s);
    // On the 16th, the 15th has passed, so the first occurrence is 15 January.
    row("every month on the 15th, passed this month", "en_US", kMorning,
        u"Rent every month on the 15th"_s, u"Rent"_s, u"2027-01-15T09:00:00+01:00"_s,
        u"FREQ=MONTHLY;BYMONTHDAY=15"_s);
    // At 09:30 on the 16th, 17:00 on the 16th is still ahead, so it starts today.
    row("monthly on the 16th at 5pm, still today", "en_US", kMorning,
        u"Rent monthly on the 16th at 5pm"_s, u"Rent"_s, u"2026-12-16T17:00:00+01:00"_s,
        u"FREQ=MONTHLY;BYMONTHDAY=16"_s);
    // Under RRULE rules, BYMONTHDAY=31,-1 with BYSETPOS=1 takes the 31st where it exists and the
    // last day elsewhere, since in a 30-day month only -1 matches.
    row("on the 31st of every month keeps month ends", "en_US", kMorning,
        u"Invoice on the 31st of every month"_s, u"Invoice"_s, u"2026-12-31T09:00:00+01:00"_s,
        u"FREQ=MONTHLY;BYMONTHDAY=31,-1;BYSETPOS=1"_s);
    row("at 8am on the 1st of every month", "en_US", kMorning,
        u"Rent at 8am on the 1st of every month"_s, u"Rent"_s, u"2027-01-01T08:00:00+01:00"_s,
        u"FREQ=MONTHLY;BYMONTHDAY=1"_s);
    // A 32nd, two days in a month, or a weekday of the month cannot be written as this plain
    // monthly rule, so they are refused.
    none("on the 32nd of every month", "en_US", kMorning, u"Rent on the 32nd of every month"_s);
    none("two days of every month: no rule for one", "en_US", kMorning,
        u"Pay on the 1st and 15th of every month"_s);
    none("a weekday of every month: no plain monthly rule", "en_US", kMorning,
        u"Meet on the 2nd Monday of every month"_s);

    // German, from the translation file.
    row("de: in 20 Minuten", "de_DE", kMorning, u"Hund ausführen in 20 Minuten"_s,
        u"Hund ausführen"_s, u"2026-12-16T09:50:00+01:00"_s);
    row("de: morgen 9 Uhr", "de_DE", kMorning, u"Zahnarzt morgen 9 Uhr"_s, u"Zahnarzt"_s,
        u"2026-12-17T09:00:00+01:00"_s);
    row("de: Morgen 9 Uhr at the start", "de_DE", kMorning, u"Morgen 9 Uhr Zahnarzt"_s,
        u"Zahnarzt"_s, u"2026-12-17T09:00:00+01:00"_s);
    row("de: um 17:30", "de_DE", kMorning, u"Zahnarzt um 17:30"_s, u"Zahnarzt"_s,
        u"2026-12-16T17:30:00+01:00"_s);
    row("de: jeden Tag um 8", "de_DE", kMorning, u"Tabletten jeden Tag um 8"_s, u"Tabletten"_s,
        u"2026-12-17T08:00:00+01:00"_s, u"FREQ=DAILY"_s);
    // From Saturday, "jeden Werktag" starts Monday with the same workday rule as English.
    row("de: jeden Werktag", "de_DE", kSaturday, u"Stand-up jeden Werktag"_s, u"Stand-up"_s,
        u"2026-12-21T09:00:00+01:00"_s, kWorkdays);
    // German reads "24.12." as day and month, and refuses the US order 12/24.
    row("de: 24.12.", "de_DE", kMorning, u"Geschenke 24.12."_s, u"Geschenke"_s,
        u"2026-12-24T09:00:00+01:00"_s);
    row("de: 24. Dezember 20 Uhr", "de_DE", kMorning, u"Geschenke 24. Dezember 20 Uhr"_s,
        u"Geschenke"_s, u"2026-12-24T20:00:00+01:00"_s);
    row("de: am Freitag", "de_DE", kMorning, u"Bericht am Freitag"_s, u"Bericht"_s,
        u"2026-12-18T09:00:00+01:00"_s);
    row("de: nächsten Montag", "de_DE", kMonday, u"Sport nächsten Montag"_s, u"Sport"_s,
        u"2026-12-21T09:00:00+01:00"_s);
    row("de: heute Abend", "de_DE", kMorning, u"Kino heute Abend"_s, u"Kino"_s,
        u"2026-12-16T19:00:00+01:00"_s);
    // German follows the same passed-time rules: a bare time moves to tomorrow, and with "heute"
    // it is refused.
    row("de: um 17:30 passed: morgen", "de_DE", kAfterStretch, u"Dehnen um 17:30"_s, u"Dehnen"_s,
        u"2026-12-17T17:30:00+01:00"_s);
    none("de: heute um 17:30 has passed", "de_DE", kAfterStretch, u"Dehnen heute um 17:30"_s);
    // "in" inside "Termin" is not taken as the start of a phrase.
    none("de: inside a word (Termin)", "de_DE", kMorning, u"Termin 20 Minuten"_s);
    none("de: 25:00", "de_DE", kMorning, u"Treffen um 25:00"_s);
    none("de: 31. Februar", "de_DE", kMorning, u"Feier 31. Februar"_s);
    none("de: the US order", "de_DE", kMorning, u"Geschenke 12/24"_s);
    // The English phrase is not recognised by the German parser, whose words all come from the
    // translation.
    none("de: English words", "de_DE", kMorning, u"Walk the dog in 20 minutes"_s);
    row("de: in 90 Sekunden", "de_DE", kMorning, u"Tee in 90 Sekunden"_s, u"Tee"_s,
        u"2026-12-16T09:31:30+01:00"_s);
    row("de: in 2 Tagen", "de_DE", kMorning, u"Zurückrufen in 2 Tagen"_s, u"Zurückrufen"_s,
        u"2026-12-18T09:00:00+01:00"_s);
    none("de: in 1000000 Stunden", "de_DE", kMorning, u"x in 1000000 Stunden"_s);
    none("de: in 9999999999 Minuten", "de_DE", kMorning, u"x in 9999999999 Minuten"_s);
    // A day period after a whole clock time belongs to it, at either end of the text.
    row("de: um 8 Uhr abends", "de_DE", kMorning, u"Party um 8 Uhr abends"_s, u"Party"_s,
        u"2026-12-16T20:00:00+01:00"_s);
    row("de: um 8 Uhr abends at the start", "de_DE", kMorning, u"um 8 Uhr abends Party"_s,
        u"Party"_s, u"2026-12-16T20:00:00+01:00"_s);
    row("de: morgen um 8 Uhr abends", "de_DE", kMorning, u"Party morgen um 8 Uhr abends"_s,
        u"Party"_s, u"2026-12-17T20:00:00+01:00"_s);
    row("de: heute um 8 Uhr abends", "de_DE", kMorning, u"Party heute um 8 Uhr abends"_s,
        u"Party"_s, u"2026-12-16T20:00:00+01:00"_s);
    row("de: am Freitag um 8 Uhr abends", "de_DE", kMorning, u"Party am Freitag um 8 Uhr abends"_s,
        u"Party"_s, u"2026-12-18T20:00:00+01:00"_s);
    // At 09:30, 07:00 has passed, so "um 7 Uhr morgens" moves to the 17th.
    row("de: um 7 Uhr morgens, passed: morgen", "de_DE", kMorning, u"Joggen um 7 Uhr morgens"_s,
        u"Joggen"_s, u"2026-12-17T07:00:00+01:00"_s);
    // "früh" and "Vormittag" both give 09:00, like English "morning".
    row("de: morgen früh", "de_DE", kMorning, u"Mama anrufen morgen früh"_s, u"Mama anrufen"_s,
        u"2026-12-17T09:00:00+01:00"_s);
    row("de: morgen Vormittag", "de_DE", kMorning, u"Mama anrufen morgen Vormittag"_s,
        u"Mama anrufen"_s, u"2026-12-17T09:00:00+01:00"_s);
    row("de: morgen Nachmittag", "de_DE", kMorning, u"Mama anrufen morgen Nachmittag"_s,
        u"Mama anrufen"_s, u"2026-12-17T15:00:00+01:00"_s);
    row("de: morgen Abend", "de_DE", kMorning, u"Mama anrufen morgen Abend"_s, u"Mama anrufen"_s,
        u"2026-12-17T19:00:00+01:00"_s);
    row("de: alle 2 Wochen", "de_DE", kMorning, u"Blumen gießen alle 2 Wochen"_s,
        u"Blumen gießen"_s, u"2026-12-17T09:00:00+01:00"_s, u"FREQ=WEEKLY;INTERVAL=2"_s);
    row("de: jeden zweiten Tag", "de_DE", kMorning, u"Blumen gießen jeden zweiten Tag"_s,
        u"Blumen gießen"_s, u"2026-12-17T09:00:00+01:00"_s, u"FREQ=DAILY;INTERVAL=2"_s);
    row("de: am 1. jeden Monats", "de_DE", kMorning, u"Miete zahlen am 1. jeden Monats"_s,
        u"Miete zahlen"_s, u"2027-01-01T09:00:00+01:00"_s, u"FREQ=MONTHLY;BYMONTHDAY=1"_s);
    row("de: monatlich am 15.", "de_DE", kMorning, u"Miete monatlich am 15."_s, u"Miete"_s,
        u"2027-01-15T09:00:00+01:00"_s, u"FREQ=MONTHLY;BYMONTHDAY=15"_s);
    row("de: jeden Monat am 16. um 17 Uhr", "de_DE", kMorning,
        u"Miete jeden Monat am 16. um 17 Uhr"_s, u"Miete"_s, u"2026-12-16T17:00:00+01:00"_s,
        u"FREQ=MONTHLY;BYMONTHDAY=16"_s);
    none("de: two days of every month", "de_DE", kMorning, u"Zahlen am 1. und 15. jeden Monat"_s);
    row("de: before a full stop", "de_DE", kMorning, u"Klempner anrufen in 20 Minuten."_s,
        u"Klempner anrufen"_s, u"2026-12-16T09:50:00+01:00"_s);
    // The stop in "Min." belongs to the abbreviation and is removed with the phrase.
    row("de: in 20 Min. keeps its full stop", "de_DE", kMorning, u"Klempner anrufen in 20 Min."_s,
        u"Klempner anrufen"_s, u"2026-12-16T09:50:00+01:00"_s);
    row("de: before an exclamation mark", "de_DE", kMorning, u"Zahnarzt morgen 9 Uhr!"_s,
        u"Zahnarzt!"_s, u"2026-12-17T09:00:00+01:00"_s);
    row("de: before a colon at the start", "de_DE", kMorning, u"Morgen: Zahnarzt"_s, u"Zahnarzt"_s,
        u"2026-12-17T09:00:00+01:00"_s);
}

void TimePhraseParserTest::phrases()
{
    QFETCH(QByteArray, locale);
    QFETCH(QString, now);
    QFETCH(QString, text);
    QFETCH(QString, remaining);
    QFETCH(QString, when);
    QFETCH(QString, repeat);

    // Each locale's parser is shared by all its rows through the cache, so the rows also check
    // that recognise holds no state from earlier calls.
    const std::optional<TimePhrase> phrase = parser(locale).recognise(text, IsoTime::at(now));
    if (remaining.isNull()) {
        // On failure the message shows the span that was taken and the moment it gave.
        QVERIFY2(!phrase,
            qPrintable(u"recognised \""_s
                + (phrase ? text.mid(phrase->start, phrase->length) : QString()) + u"\" as "_s
                + (phrase ? IsoTime::describe(phrase->when) : QString())));
        return;
    }
    QVERIFY2(phrase, "not recognised");
    QCOMPARE(phrase->remaining, remaining);
    // Compared with QVERIFY2 rather than QCOMPARE, so a failure prints both moments as readable
    // ISO text.
    QVERIFY2(phrase->when == IsoTime::at(when),
        qPrintable(u"got "_s + IsoTime::describe(phrase->when) + u", expected "_s
            + IsoTime::describe(IsoTime::at(when))));
    // Rows without a repeat expect a null string here.
    QCOMPARE(phrase->repeat, repeat);
}

void TimePhraseParserTest::spanIsThePhrase_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("phrase");

    QTest::newRow("at the end") << u"Walk the dog in 20 min"_s << u"in 20 min"_s;
    // Spaces after the phrase are not part of its span.
    QTest::newRow("trailing spaces stay outside") << u"Walk the dog at 6pm  "_s << u"at 6pm"_s;
    QTest::newRow("at the start") << u"Tomorrow 9 dentist"_s << u"Tomorrow 9"_s;
    QTest::newRow("after a comma") << u"Dentist, tomorrow 9"_s << u"tomorrow 9"_s;
    // "every Monday at 7pm" is taken whole, not just "every Monday".
    QTest::newRow("the longest phrase") << u"Gym every Monday at 7pm"_s << u"every Monday at 7pm"_s;
    QTest::newRow("before a full stop") << u"Call the plumber in 20 min."_s << u"in 20 min"_s;
    // Marks after the phrase stay outside the span even though other rows remove them from the
    // remaining text.
    QTest::newRow("before marks") << u"Dentist tomorrow 9?!"_s << u"tomorrow 9"_s;
    QTest::newRow("before a colon") << u"Tomorrow: dentist"_s << u"Tomorrow"_s;
    QTest::newRow("a month day with its repeat")
        << u"pay rent on the 1st of every month"_s << u"on the 1st of every month"_s;
}

void TimePhraseParserTest::spanIsThePhrase()
{
    QFETCH(QString, text);
    QFETCH(QString, phrase);
    // All rows use the cached en_US parser at 09:30 on Wednesday.
    const std::optional<TimePhrase> found = parser("en_US").recognise(text, IsoTime::at(kMorning));
    QVERIFY(found);
    QCOMPARE(text.mid(found->start, found->length), phrase);
}

void TimePhraseParserTest::untranslatedTextsStayEnglish()
{
    // A translator that knows none of the tables: the English ways keep working.
    QTranslator empty;
    // The translator has no entries at all, and PhraseWords::fromTranslator keeps the English
    // forms for anything missing, so "in 20 min" works for fr_FR.
    const TimePhraseParser parser(
        TimeContext { "Europe/Berlin"_ba, "fr_FR"_ba }, PhraseWords::fromTranslator(empty));
    const std::optional<TimePhrase> phrase
        = parser.recognise(u"Walk the dog in 20 min"_s, IsoTime::at(kMorning));
    QVERIFY(phrase);
    // From 09:30, 20 minutes gives 09:50, the same as the English rows.
    QCOMPARE(phrase->when, IsoTime::at(u"2026-12-16T09:50:00+01:00"_s));
}

QTEST_GUILESS_MAIN(TimePhraseParserTest)
#include "TimePhraseParserTest.moc"
