/*
 * Builds, for each PhraseWords rule, the list of ways to say it from a table of English sources
 * and translator notes. The three factories share fill and differ only in the lambda that turns a
 * source and its note into text: unchanged, through the translators installed in the application,
 * or through one given translator. fill splits each text at '|', trims every way, and falls back
 * to the English source when a translation comes back empty. The lists are held by value, so
 * translators installed or removed later do not change an object already built.
 */
#include "time/PhraseWords.h"

#include <QCoreApplication>
#include <QTranslator>

namespace {

// A table row: a rule's English ways and its translator note, both string literals given by
// QT_TRANSLATE_NOOP3, which marks them for the translation tools without translating them.
struct Entry
{
    const char *source;
    const char *comment;
};

// The translation context of every phrase table.
constexpr const char *kContext = "TimePhrase";

// In the order of PhraseWords::Rule. The notes tell translators the format, since a table is
// read by the parser, not shown.
const Entry kEntries[PhraseWords::RuleCount] = {
    QT_TRANSLATE_NOOP3("TimePhrase", "in # min|in # mins|in # minute|in # minutes",
        "Typed time phrase, a number of minutes from now. Ways separated by |; # is the number. "
        "Never shown."),
    QT_TRANSLATE_NOOP3("TimePhrase", "in # h|in # hr|in # hrs|in # hour|in # hours",
        "Typed time phrase, a number of hours from now. Ways separated by |; # is the number."),
    QT_TRANSLATE_NOOP3("TimePhrase",
        "in # h #|in # hour #|in # hours #|in # h # min|in # hour # min|in # hours # min|"
        "in # hour # minutes|in # hours # minutes|in # hour and # minutes|"
        "in # hours and # minutes",
        "Typed time phrase, hours and then minutes from now (in 1 hour 30). Ways separated by |; "
        "the first # is hours, the second minutes."),
    QT_TRANSLATE_NOOP3("TimePhrase", "in half an hour|in a half hour",
        "Typed time phrase: 30 minutes from now. Ways separated by |."),
    QT_TRANSLATE_NOOP3("TimePhrase", "in an hour|in one hour",
        "Typed time phrase: 60 minutes from now. Ways separated by |."),
    QT_TRANSLATE_NOOP3("TimePhrase", "in # sec|in # secs|in # second|in # seconds",
        "Typed time phrase, a number of seconds from now. Ways separated by |; # is the number."),
    QT_TRANSLATE_NOOP3("TimePhrase", "{time}|at {time}|{time} o'clock|at {time} o'clock",
        "Typed time phrase, a time of day. Ways separated by |; {time} is a clock time such as "
        "5, 5pm or 17:30 and stays as it is."),
    QT_TRANSLATE_NOOP3("TimePhrase", "am|a.m.",
        "Typed time phrase: the words after a clock time that mean morning (5am). Ways "
        "separated by |."),
    QT_TRANSLATE_NOOP3("TimePhrase", "pm|p.m.",
        "Typed time phrase: the words after a clock time that mean afternoon or evening "
        "(5pm). Ways separated by |."),
    QT_TRANSLATE_NOOP3("TimePhrase", "noon|at noon|midday|at midday",
        "Typed time phrase: 12:00. Ways separated by |."),
    QT_TRANSLATE_NOOP3("TimePhrase", "midnight|at midnight",
        "Typed time phrase: the coming 0:00. Ways separated by |."),
    QT_TRANSLATE_NOOP3("TimePhrase", "tonight|this evening",
        "Typed time phrase: 19:00 today. Ways separated by |."),
    QT_TRANSLATE_NOOP3("TimePhrase", "morning|in the morning",
        "Typed time phrase: 09:00 on the day it goes with (tomorrow morning). Ways separated by "
        "|."),
    QT_TRANSLATE_NOOP3("TimePhrase", "afternoon|in the afternoon",
        "Typed time phrase: 15:00 on the day it goes with (tomorrow afternoon). Ways separated "
        "by |."),
    QT_TRANSLATE_NOOP3("TimePhrase", "evening|in the evening|night|at night",
        "Typed time phrase: 19:00 on the day it goes with (tomorrow evening). Ways separated "
        "by |."),
    QT_TRANSLATE_NOOP3("TimePhrase", "today", "Typed time phrase. Ways separated by |."),
    QT_TRANSLATE_NOOP3("TimePhrase", "tomorrow|tmrw", "Typed time phrase. Ways separated by |."),
    QT_TRANSLATE_NOOP3("TimePhrase", "the day after tomorrow|day after tomorrow",
        "Typed time phrase. Ways separated by |."),
    QT_TRANSLATE_NOOP3("TimePhrase", "in # day|in # days",
        "Typed time phrase, the day a number of days from today (in 2 days). Ways separated by "
        "|; # is the number."),
    QT_TRANSLATE_NOOP3("TimePhrase", "{weekday}|on {weekday}",
        "Typed time phrase, the coming weekday (on Friday). Ways separated by |; {weekday} is "
        "a weekday name and stays as it is."),
    QT_TRANSLATE_NOOP3("TimePhrase", "next {weekday}|on next {weekday}",
        "Typed time phrase, the first such weekday after today (next Monday). Ways separated "
        "by |; {weekday} stays as it is."),
    QT_TRANSLATE_NOOP3("TimePhrase",
        "{month} {day}|{day} {month}|{day} of {month}|on {month} {day}|on {day} {month}|"
        "on the {day} of {month}|the {day} of {month}",
        "Typed time phrase, a day of a month (Dec 24, 24 December). Ways separated by |; "
        "{month} is a month name, {day} a day number; both stay as they are."),
    QT_TRANSLATE_NOOP3("TimePhrase", "{date}|on {date}",
        "Typed time phrase, a numeric date in the locale's order (12/24). Ways separated by |; "
        "{date} stays as it is."),
    QT_TRANSLATE_NOOP3("TimePhrase", "st|nd|rd|th",
        "Typed time phrase: the endings a day number may carry (24th). Ways separated by |."),
    QT_TRANSLATE_NOOP3("TimePhrase", "every day|each day|daily",
        "Typed time phrase, a daily repeat. Ways separated by |."),
    QT_TRANSLATE_NOOP3("TimePhrase", "every weekday|each weekday|on weekdays|weekdays",
        "Typed time phrase, a repeat Monday to Friday. Ways separated by |."),
    QT_TRANSLATE_NOOP3("TimePhrase", "every {weekday}|each {weekday}",
        "Typed time phrase, a weekly repeat on one weekday (every Monday). Ways separated by |; "
        "{weekday} stays as it is."),
    QT_TRANSLATE_NOOP3("TimePhrase", "every week|each week|weekly",
        "Typed time phrase, a weekly repeat. Ways separated by |."),
    QT_TRANSLATE_NOOP3("TimePhrase", "every month|each month|monthly",
        "Typed time phrase, a monthly repeat. Ways separated by |."),
    QT_TRANSLATE_NOOP3("TimePhrase", "every year|each year|yearly|annually",
        "Typed time phrase, a yearly repeat. Ways separated by |."),
    QT_TRANSLATE_NOOP3("TimePhrase", "every # days|every other day|every second day",
        "Typed time phrase, a repeat every so many days. Ways separated by |; # is the number, "
        "a way without # means every second day."),
    QT_TRANSLATE_NOOP3("TimePhrase", "every # weeks|every other week|every second week|fortnightly",
        "Typed time phrase, a repeat every so many weeks. Ways separated by |; # is the number, "
        "a way without # means every second week."),
    QT_TRANSLATE_NOOP3("TimePhrase",
        "on the {day} of every month|the {day} of every month|on the {day} of each month|"
        "every month on the {day}|each month on the {day}|monthly on the {day}",
        "Typed time phrase, a monthly repeat on one day of the month (on the 1st of every "
        "month). Ways separated by |; {day} is a day number and stays as it is."),
};

// Fills one list per rule in Rule order: row `rule` of kEntries becomes the list of the Rule whose
// value is `rule`, so the table and the enum must stay in the same order.
template <typename Translate>
void fill(std::array<QStringList, PhraseWords::RuleCount> &ways, Translate translate)
{
    for (int rule = 0; rule < PhraseWords::RuleCount; ++rule) {
        // The note is passed as the disambiguation, so the lookup key is context, source and note
        // together; changing either text of a row leaves its existing translations unfound.
        QString text = translate(kEntries[rule].source, kEntries[rule].comment);
        // QTranslator::translate gives an empty string for a text it lacks, which lands here and
        // keeps the English; QCoreApplication::translate already returns the source in that case.
        if (text.isEmpty())
            text = QString::fromUtf8(kEntries[rule].source);
        QStringList list;
        // SkipEmptyParts drops the empties between doubled separators; a way made only of spaces
        // survives the split and is dropped after trimming, so "in # min| |in # mins" gives two
        // ways.
        for (const QString &way : text.split(u'|', Qt::SkipEmptyParts)) {
            const QString trimmed = way.trimmed();
            // A translation made only of separators and spaces leaves the rule with no ways at
            // all: the English fallback applies only to a wholly empty text.
            if (!trimmed.isEmpty())
                list.append(trimmed);
        }
        // Replaces the whole list, so each rule holds exactly the ways of its own text.
        ways[rule] = std::move(list);
    }
}

} // namespace

PhraseWords PhraseWords::english()
{
    // Default-constructed, so m_ways starts as empty lists until fill sets every one.
    PhraseWords words;
    // The note is ignored and every source is taken as written.
    fill(words.m_ways, [](const char *source, const char *) { return QString::fromUtf8(source); });
    return words;
}

PhraseWords PhraseWords::installed()
{
    PhraseWords words;
    fill(words.m_ways, [](const char *source, const char *comment) {
        // kContext must equal the context the table entries are marked with, or no installed
        // translation is found.
        return QCoreApplication::translate(kContext, source, comment);
    });
    return words;
}

PhraseWords PhraseWords::fromTranslator(const QTranslator &translator)
{
    // Like installed, but consults only this one translator, whatever the application has
    // installed.
    PhraseWords words;
    fill(words.m_ways, [&translator](const char *source, const char *comment) {
        // The translator is used only while fill runs, so it needs to outlive this call and no
        // longer.
        return translator.translate(kContext, source, comment);
    });
    return words;
}
