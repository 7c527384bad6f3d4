#include "time/TimePhraseParser.h"

#include "time/CalendarWindow.h"
#include "time/PhraseTokens.h"
#include "time/ReminderTime.h"

#include <QHash>
#include <QSet>
#include <array>
#include <chrono>
#include <functional>
#include <limits>
#include <unicode/dtfmtsym.h>
#include <unicode/dtptngen.h>
#include <unicode/gregocal.h>
#include <unicode/locid.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

using Rule = PhraseWords::Rule;
using PhraseTokens::Kind;
using PhraseTokens::Token;
using PhraseTokens::tokenize;

// A phrase is never longer than this many tokens ("on the 24 th of December at 5 : 30 p . m .").
constexpr int kMaxPhraseTokens = 16;
// A day without a time of its own means this hour, like the "tomorrow" chip.
constexpr int kDefaultHour = 9;
// "tomorrow" typed before this hour means the day that has just begun.
constexpr int kNightEndHour = 4;
// "tonight", "this evening", "tomorrow evening".
constexpr int kEveningHour = 19;
// "tomorrow afternoon".
constexpr int kAfternoonHour = 15;
// A count of days, weeks or seconds that reaches further than this is no reminder anyone means
// ("in 1000000 hours"): the phrase stays text.
constexpr int kFurthestDays = 3652;
constexpr double kFurthestSeconds = kFurthestDays * 86400.0;

enum class Slot : quint8 { Literal, Number, Time, Weekday, Month, Day, Date };

struct PatternToken
{
    Slot slot = Slot::Literal;
    Kind kind = Kind::Punct;
    QString text;
};

struct Way
{
    std::vector<PatternToken> tokens;
    bool hasWord = false;
};

Way compile(const QString &way)
{
    static const QHash<QString, Slot> slots = {
        { u"time"_s, Slot::Time },
        { u"weekday"_s, Slot::Weekday },
        { u"month"_s, Slot::Month },
        { u"day"_s, Slot::Day },
        { u"date"_s, Slot::Date },
    };
    const std::vector<Token> tokens = tokenize(way);
    Way compiled;
    for (size_t i = 0; i < tokens.size(); ++i) {
        const Token &t = tokens[i];
        PatternToken p;
        if (t.kind == Kind::Punct && t.folded == u"#"_s) {
            p.slot = Slot::Number;
        } else if (t.kind == Kind::Punct && t.folded == u"{"_s && i + 2 < tokens.size()
            && tokens[i + 1].kind == Kind::Word && tokens[i + 2].folded == u"}"_s
            && slots.contains(tokens[i + 1].folded)) {
            p.slot = slots.value(tokens[i + 1].folded);
            i += 2;
        } else {
            p.kind = t.kind;
            p.text = t.kind == Kind::Number ? QString::number(t.value) : t.folded;
            compiled.hasWord = compiled.hasWord || t.kind == Kind::Word;
        }
        compiled.tokens.push_back(std::move(p));
    }
    return compiled;
}

// A numeric date's form from an ICU pattern such as "M/d" or "d.M.y": fields and separators.
enum class DateField : quint8 { Day, Month, Year, Separator };
struct DatePart
{
    DateField field;
    QChar separator;
};
using DateForm = std::vector<DatePart>;

DateForm dateForm(const icu::UnicodeString &pattern)
{
    DateForm form;
    bool quoted = false;
    for (int i = 0; i < pattern.length(); ++i) {
        const QChar c(pattern.charAt(i));
        if (c == u'\'') {
            quoted = !quoted;
            continue;
        }
        if (!quoted && c.isLetter()) {
            int j = i;
            while (j + 1 < pattern.length() && pattern.charAt(j + 1) == pattern.charAt(i))
                ++j;
            const char16_t letter = c.unicode();
            if (letter == u'd')
                form.push_back({ DateField::Day, {} });
            else if (letter == u'M' || letter == u'L')
                form.push_back({ DateField::Month, {} });
            else if (letter == u'y' || letter == u'u')
                form.push_back({ DateField::Year, {} });
            else
                return {}; // an era, a weekday: not a form people type
            i = j;
        } else if (!c.isSpace()) {
            form.push_back({ DateField::Separator, c });
        }
    }
    return form;
}

struct Captures
{
    std::array<int, 3> numbers {};
    int numberCount = 0;
    int hour = -1;
    int minute = 0;
    bool hasMinutes = false;
    int meridiem = 0; // 0 none, 1 am, 2 pm
    int weekday = 0; // 1 Sunday … 7 Saturday
    bool abbreviated = false;
    int month = 0;
    int day = 0;
    int year = 0;
    bool literal = false;
};

struct Part
{
    Rule rule;
    Captures c;
};

// A calendar day in the proleptic Gregorian calendar; month 1 to 12.
struct Ymd
{
    int y = 0;
    int m = 0;
    int d = 0;
};

std::chrono::sys_days toDays(Ymd date)
{
    return std::chrono::year_month_day(std::chrono::year(date.y),
        std::chrono::month(unsigned(date.m)), std::chrono::day(unsigned(date.d)));
}

Ymd addDays(Ymd date, int days)
{
    const std::chrono::year_month_day moved(toDays(date) + std::chrono::days(days));
    return Ymd { int(moved.year()), int(unsigned(moved.month())), int(unsigned(moved.day())) };
}

// 1 Sunday … 7 Saturday, as ICU counts.
int weekdayOf(Ymd date)
{
    return int(std::chrono::weekday(toDays(date)).c_encoding()) + 1;
}

const char *const kByDay[8] = { "", "SU", "MO", "TU", "WE", "TH", "FR", "SA" };

// A time of day a phrase asks for. Hour 24 is the midnight that ends the day.
struct DayTime
{
    int hour = kDefaultHour;
    int minute = 0;
    // "at 5": an hour 1–12 without minutes or AM/PM, read on a 12-hour clock.
    bool bareHour = false;
};

struct Outcome
{
    TimePoint when = 0;
    QString repeat;
};

} // namespace

struct TimePhraseParser::Impl
{
    TimeContext context;
    std::array<std::vector<Way>, PhraseWords::RuleCount> ways;
    QHash<QString, std::pair<int, bool>> weekdays; // folded name → weekday, abbreviated
    QHash<QString, int> months;
    // The words a way can begin with.
    QSet<QString> startWords;
    std::vector<DateForm> dateForms;
    std::unique_ptr<icu::GregorianCalendar> calendar;

    // Per call.
    mutable std::vector<Token> tokens;
    mutable Ymd today;
    mutable int nowHour = 0;
    mutable int nowMinute = 0;
    mutable TimePoint now = 0;

    Impl(const TimeContext &c, const PhraseWords &words);

    // Weekdays are indexed 1 (Sunday) to 7, months 0 to 11, as ICU gives them.
    void addNames(const icu::UnicodeString *names, int count, bool abbreviated, bool isWeekday);

    // Matching: every way of `rule` that starts at token `from`; f(end, captures) for each end.
    template <typename F> void matchRule(Rule rule, int from, F &&f) const;
    template <typename F> void matchFrom(const Way &way, size_t pi, int ti, Captures c, F &f) const;
    template <typename F> void matchTime(int ti, Captures c, F &&f) const;
    int matchLiteralWays(Rule rule, int ti, int *ends, int capacity) const;
    bool joins(int ti) const;

    // Meaning.
    // Nothing when the parts mean no time ahead; `phrase` tells whether they form a phrase at
    // all (a bare number alone does not, 31 February does).
    std::optional<Outcome> resolve(const Part *relative, const Part *day, const Part *time,
        const Part *repeat, bool &phrase) const;
    std::optional<TimePoint> at(Ymd date, int hour, int minute) const;
    std::optional<TimePoint> firstAfterNow(Ymd date, const DayTime &time) const;
    // What the tokens from `a` to each end mean (only to `onlyEnd` when it is not negative).
    struct SpanResult
    {
        // The tokens form a phrase, whether or not it means a time ahead.
        bool phrase = false;
        std::optional<Outcome> outcome;
    };
    using SpanResults = std::array<SpanResult, kMaxPhraseTokens + 1>;
    void parseFrom(int a, int onlyEnd, SpanResults &results) const;
    // Whether some way of saying a time can begin with `token`.
    bool canStart(const Token &token) const;
    // Whether the few tokens before `a` name a day that a repeat from `a` on would leave out
    // ("on the 1st and 15th of every month", "the 2nd Monday of every month").
    bool dayJustBefore(int a) const;
};

TimePhraseParser::Impl::Impl(const TimeContext &c, const PhraseWords &words)
    : context(c)
{
    for (int rule = 0; rule < PhraseWords::RuleCount; ++rule) {
        for (const QString &way : words.ways(Rule(rule))) {
            Way compiled = compile(way);
            if (compiled.tokens.empty())
                continue;
            const PatternToken &first = compiled.tokens.front();
            if (first.slot == Slot::Literal && first.kind == Kind::Word)
                startWords.insert(first.text);
            ways[rule].push_back(std::move(compiled));
        }
    }

    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale locale = icu::Locale::createFromName(context.localeName.constData());
    icu::DateFormatSymbols symbols(locale, status);
    if (U_SUCCESS(status)) {
        using Symbols = icu::DateFormatSymbols;
        for (const auto context : { Symbols::FORMAT, Symbols::STANDALONE }) {
            int count = 0;
            // Wide names first, so a name that is both keeps "not abbreviated".
            const icu::UnicodeString *names = symbols.getWeekdays(count, context, Symbols::WIDE);
            addNames(names, count, false, true);
            names = symbols.getWeekdays(count, context, Symbols::ABBREVIATED);
            addNames(names, count, true, true);
            names = symbols.getMonths(count, context, Symbols::WIDE);
            addNames(names, count, false, false);
            names = symbols.getMonths(count, context, Symbols::ABBREVIATED);
            addNames(names, count, true, false);
        }
    }

    status = U_ZERO_ERROR;
    const std::unique_ptr<icu::DateTimePatternGenerator> generator(
        icu::DateTimePatternGenerator::createInstance(locale, status));
    if (U_SUCCESS(status)) {
        for (const char *skeleton : { "yMd", "Md" }) {
            status = U_ZERO_ERROR;
            const icu::UnicodeString pattern
                = generator->getBestPattern(icu::UnicodeString(skeleton), status);
            if (U_SUCCESS(status)) {
                DateForm form = dateForm(pattern);
                if (!form.empty())
                    dateForms.push_back(std::move(form));
            }
        }
    }

    status = U_ZERO_ERROR;
    calendar = std::make_unique<icu::GregorianCalendar>(
        icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(context.timeZoneId.constData())),
        locale, status);
    if (U_FAILURE(status)) {
        calendar.reset();
        return;
    }
    // The proleptic Gregorian calendar, as the day arithmetic above.
    calendar->setGregorianChange(-std::numeric_limits<double>::max(), status);
    calendar->setRepeatedWallTimeOption(UCAL_WALLTIME_FIRST);
    calendar->setSkippedWallTimeOption(UCAL_WALLTIME_NEXT_VALID);
}

void TimePhraseParser::Impl::addNames(
    const icu::UnicodeString *names, int count, bool abbreviated, bool isWeekday)
{
    for (int i = 0; names && i < count; ++i) {
        std::string utf8;
        names[i].toUTF8String(utf8);
        QString name = QString::fromStdString(utf8).toCaseFolded();
        name.replace(u'\u2019', u'\'');
        while (name.endsWith(u'.'))
            name.chop(1);
        // Only a name that is one word can be typed as one token.
        const std::vector<Token> tokens = tokenize(name);
        if (tokens.size() != 1 || tokens.front().kind != Kind::Word)
            continue;
        if (isWeekday) {
            if (!weekdays.contains(name))
                weekdays.insert(name, { i, abbreviated });
        } else if (!months.contains(name)) {
            months.insert(name, i + 1);
        }
    }
}

// Whether token `ti` may follow the token before it inside a phrase: a number stuck to a word
// before it ("at5", "x17") is part of another word.
bool TimePhraseParser::Impl::joins(int ti) const
{
    if (ti <= 0 || size_t(ti) >= tokens.size())
        return true;
    const Token &t = tokens[size_t(ti)];
    return !(t.glued && t.kind == Kind::Number && tokens[size_t(ti - 1)].kind == Kind::Word);
}

template <typename F> void TimePhraseParser::Impl::matchRule(Rule rule, int from, F &&f) const
{
    // The words for morning or evening may also follow a whole clock time ("um 8 Uhr abends").
    const auto withMarker = [&](int end, const Captures &c) {
        f(end, c);
        if (rule != Rule::ClockTime || c.meridiem != 0 || !c.literal)
            return;
        static constexpr std::pair<Rule, int> kMarkers[]
            = { { Rule::AmWords, 1 }, { Rule::PmWords, 2 } };
        for (const auto &[markerRule, meridiem] : kMarkers) {
            int ends[8];
            const int count = matchLiteralWays(markerRule, end, ends, 8);
            for (int k = 0; k < count; ++k) {
                Captures marked = c;
                marked.meridiem = meridiem;
                f(ends[k], marked);
            }
        }
    };
    for (const Way &way : ways[rule]) {
        Captures c;
        c.literal = way.hasWord;
        matchFrom(way, 0, from, c, withMarker);
    }
}

int TimePhraseParser::Impl::matchLiteralWays(Rule rule, int ti, int *ends, int capacity) const
{
    int found = 0;
    for (const Way &way : ways[rule]) {
        int t = ti;
        bool ok = true;
        for (const PatternToken &p : way.tokens) {
            if (p.slot != Slot::Literal || size_t(t) >= tokens.size()
                || tokens[size_t(t)].kind != p.kind || tokens[size_t(t)].folded != p.text) {
                ok = false;
                break;
            }
            ++t;
        }
        if (ok && found < capacity)
            ends[found++] = t;
    }
    return found;
}

template <typename F> void TimePhraseParser::Impl::matchTime(int ti, Captures c, F &&f) const
{
    const int n = int(tokens.size());
    if (ti >= n || tokens[size_t(ti)].kind != Kind::Number || tokens[size_t(ti)].digits > 2)
        return;
    c.hour = tokens[size_t(ti)].value;
    std::array<std::pair<int, bool>, 2> bases { { { ti + 1, false }, { -1, false } } };
    if (ti + 2 < n && tokens[size_t(ti + 1)].folded == u":"_s && tokens[size_t(ti + 1)].glued
        && tokens[size_t(ti + 2)].kind == Kind::Number && tokens[size_t(ti + 2)].glued
        && tokens[size_t(ti + 2)].digits == 2) {
        bases[1] = { ti + 3, true };
    }
    for (const auto &[end, withMinutes] : bases) {
        if (end < 0)
            continue;
        Captures base = c;
        base.hasMinutes = withMinutes;
        base.minute = withMinutes ? tokens[size_t(ti + 2)].value : 0;
        f(end, base);
        static constexpr std::pair<Rule, int> kMarkers[]
            = { { Rule::AmWords, 1 }, { Rule::PmWords, 2 } };
        for (const auto &[rule, meridiem] : kMarkers) {
            int ends[8];
            const int count = matchLiteralWays(rule, end, ends, 8);
            for (int k = 0; k < count; ++k) {
                Captures marked = base;
                marked.meridiem = meridiem;
                f(ends[k], marked);
            }
        }
    }
}

template <typename F>
void TimePhraseParser::Impl::matchFrom(const Way &way, size_t pi, int ti, Captures c, F &f) const
{
    if (pi == way.tokens.size()) {
        f(ti, c);
        return;
    }
    if (size_t(ti) >= tokens.size() || (pi > 0 && !joins(ti)))
        return;
    const PatternToken &p = way.tokens[pi];
    const Token &t = tokens[size_t(ti)];
    const auto next
        = [&](int end, const Captures &captures) { matchFrom(way, pi + 1, end, captures, f); };
    switch (p.slot) {
    case Slot::Literal:
        if (t.kind == p.kind && t.folded == p.text)
            next(ti + 1, c);
        return;
    case Slot::Number:
        if (t.kind == Kind::Number && !t.tooLarge && c.numberCount < int(c.numbers.size())) {
            c.numbers[size_t(c.numberCount++)] = t.value;
            next(ti + 1, c);
        }
        return;
    case Slot::Time:
        matchTime(ti, c, next);
        return;
    case Slot::Weekday:
    case Slot::Month: {
        if (t.kind != Kind::Word)
            return;
        if (p.slot == Slot::Weekday) {
            const auto found = weekdays.constFind(t.folded);
            if (found == weekdays.constEnd())
                return;
            c.weekday = found->first;
            c.abbreviated = found->second;
        } else {
            const auto found = months.constFind(t.folded);
            if (found == months.constEnd())
                return;
            c.month = *found;
        }
        next(ti + 1, c);
        // An abbreviation may carry its full stop ("Fr.", "Dec.").
        if (size_t(ti + 1) < tokens.size() && tokens[size_t(ti + 1)].glued
            && tokens[size_t(ti + 1)].folded == u"."_s) {
            next(ti + 2, c);
        }
        return;
    }
    case Slot::Day: {
        if (t.kind != Kind::Number || t.digits > 2)
            return;
        c.day = t.value;
        next(ti + 1, c);
        int ends[8];
        const int count = matchLiteralWays(Rule::OrdinalEndings, ti + 1, ends, 8);
        for (int k = 0; k < count; ++k)
            next(ends[k], c);
        return;
    }
    case Slot::Date:
        for (const DateForm &form : dateForms) {
            Captures date = c;
            int at = ti;
            bool ok = true;
            for (const DatePart &part : form) {
                if (size_t(at) >= tokens.size() || (at > ti && !tokens[size_t(at)].glued)) {
                    ok = false;
                    break;
                }
                const Token &token = tokens[size_t(at)];
                if (part.field == DateField::Separator) {
                    ok = token.kind == Kind::Punct && token.folded == QString(part.separator);
                } else if (token.kind != Kind::Number) {
                    ok = false;
                } else if (part.field == DateField::Year) {
                    ok = token.digits == 4 || token.digits == 2;
                    date.year = token.digits == 2 ? 2000 + token.value : token.value;
                } else {
                    ok = token.digits <= 2;
                    (part.field == DateField::Day ? date.day : date.month) = token.value;
                }
                if (!ok)
                    break;
                ++at;
            }
            if (ok)
                next(at, date);
        }
        return;
    }
}

std::optional<TimePoint> TimePhraseParser::Impl::at(Ymd date, int hour, int minute) const
{
    if (hour == 24) {
        date = addDays(date, 1);
        hour = 0;
    }
    if (date.y < 1 || date.y > 9999 || date.m < 1 || date.m > 12 || date.d < 1 || date.d > 31
        || hour < 0 || hour > 23 || minute < 0 || minute > 59) {
        return std::nullopt;
    }
    UErrorCode status = U_ZERO_ERROR;
    calendar->clear();
    calendar->set(date.y, date.m - 1, date.d, hour, minute, 0);
    const UDate millis = calendar->getTime(status);
    // A day the month lacks rolls into the next month, a wall time in a gap moves on: either way
    // the fields read back differ, and such a time does not exist.
    calendar->setTime(millis, status);
    if (U_FAILURE(status) || calendar->get(UCAL_EXTENDED_YEAR, status) != date.y
        || calendar->get(UCAL_MONTH, status) != date.m - 1
        || calendar->get(UCAL_DATE, status) != date.d
        || calendar->get(UCAL_HOUR_OF_DAY, status) != hour
        || calendar->get(UCAL_MINUTE, status) != minute || U_FAILURE(status)) {
        return std::nullopt;
    }
    return CalendarWindow::fromUnixMillis(millis);
}

// The time on `date`, when it exists and is still ahead.
std::optional<TimePoint> TimePhraseParser::Impl::firstAfterNow(Ymd date, const DayTime &time) const
{
    const std::optional<TimePoint> t = at(date, time.hour, time.minute);
    if (t && *t > now)
        return t;
    return std::nullopt;
}

std::optional<Outcome> TimePhraseParser::Impl::resolve(
    const Part *relative, const Part *day, const Part *time, const Part *repeat, bool &phrase) const
{
    phrase = true;
    if (relative) {
        const Captures &c = relative->c;
        double seconds = 0;
        switch (relative->rule) {
        case Rule::InMinutes:
            seconds = c.numbers[0] * 60.0;
            break;
        case Rule::InHours:
            seconds = c.numbers[0] * 3600.0;
            break;
        case Rule::InHoursMinutes:
            if (c.numbers[1] > 59)
                return std::nullopt;
            seconds = c.numbers[0] * 3600.0 + c.numbers[1] * 60.0;
            break;
        case Rule::InHalfHour:
            seconds = 1800;
            break;
        case Rule::InSeconds:
            seconds = c.numbers[0];
            break;
        default:
            seconds = 3600;
            break;
        }
        if (seconds <= 0 || seconds > kFurthestSeconds
            || !CalendarWindow::unixMillis(now + seconds))
            return std::nullopt;
        return Outcome { now + seconds, {} };
    }

    // The time of day asked for, checked for a clock that has it.
    std::optional<DayTime> clock;
    bool standalone = true;
    if (time) {
        const Captures &c = time->c;
        DayTime t;
        switch (time->rule) {
        case Rule::Noon:
            t.hour = 12;
            break;
        case Rule::Midnight:
            t.hour = 24;
            break;
        case Rule::Tonight:
            t.hour = kEveningHour;
            break;
        // A part of the day names no day of its own ("Say good morning" is no reminder time).
        case Rule::Morning:
            t.hour = kDefaultHour;
            standalone = false;
            break;
        case Rule::Afternoon:
            t.hour = kAfternoonHour;
            standalone = false;
            break;
        case Rule::Evening:
            t.hour = kEveningHour;
            standalone = false;
            break;
        default:
            if (c.meridiem != 0) {
                if (c.hour < 1 || c.hour > 12)
                    return std::nullopt;
                t.hour = c.hour % 12 + (c.meridiem == 2 ? 12 : 0);
            } else {
                if (c.hour > 23)
                    return std::nullopt;
                t.hour = c.hour;
                t.bareHour = !c.hasMinutes && c.hour >= 1 && c.hour <= 12;
            }
            if (c.minute > 59)
                return std::nullopt;
            t.minute = c.minute;
            standalone = c.literal || c.hasMinutes || c.meridiem != 0;
            break;
        }
        clock = t;
    }

    // With a day or a repeat, a bare hour reads as the day's waking hours: 7–12 as they are,
    // 1–6 in the afternoon.
    const auto onADay = [](DayTime t) {
        if (t.bareHour && t.hour <= 6)
            t.hour += 12;
        t.bareHour = false;
        return t;
    };

    if (repeat) {
        DayTime t = clock ? onADay(*clock) : DayTime {};
        if (t.hour == 24)
            t.hour = 0;
        const Captures &c = repeat->c;
        QString rule;
        int limit = 8;
        std::function<bool(int)> fits = [](int) { return true; };
        // "every 3 days", "every other week": a way without a number means every second one.
        const int interval = c.numberCount > 0 ? c.numbers[0] : 2;
        switch (repeat->rule) {
        case Rule::EveryDays:
        case Rule::EveryWeeks: {
            const bool weeks = repeat->rule == Rule::EveryWeeks;
            if (interval < 1 || interval > (weeks ? kFurthestDays / 7 : kFurthestDays))
                return std::nullopt;
            rule = weeks ? u"FREQ=WEEKLY"_s : u"FREQ=DAILY"_s;
            if (interval > 1)
                rule += u";INTERVAL="_s + QString::number(interval);
            break;
        }
        case Rule::EveryMonthDay: {
            // The next such day that the month has and whose time is still ahead; from the
            // 29th on, the rule keeps the months that are shorter at their last day, as the
            // composer's monthly choice does.
            if (c.day < 1 || c.day > 31)
                return std::nullopt;
            rule = c.day > 28 ? u"FREQ=MONTHLY;BYMONTHDAY=%1,-1;BYSETPOS=1"_s.arg(c.day)
                              : u"FREQ=MONTHLY;BYMONTHDAY=%1"_s.arg(c.day);
            for (int k = 0; k <= 12; ++k) {
                const int month = today.m - 1 + k;
                const Ymd date { today.y + month / 12, month % 12 + 1, c.day };
                if (const std::optional<TimePoint> when = firstAfterNow(date, t))
                    return Outcome { *when, rule };
            }
            return std::nullopt;
        }
        case Rule::EveryDay:
            rule = u"FREQ=DAILY"_s;
            break;
        case Rule::EveryWeekday:
            rule = u"FREQ=WEEKLY;BYDAY=MO,TU,WE,TH,FR"_s;
            fits = [](int weekday) { return weekday >= 2 && weekday <= 6; };
            limit = 10;
            break;
        case Rule::EveryNamedDay: {
            rule = u"FREQ=WEEKLY;BYDAY="_s + QLatin1StringView(kByDay[c.weekday]);
            const int wanted = c.weekday;
            fits = [wanted](int weekday) { return weekday == wanted; };
            limit = 15;
            break;
        }
        case Rule::EveryWeek:
            rule = u"FREQ=WEEKLY"_s;
            break;
        case Rule::EveryMonth:
            rule = u"FREQ=MONTHLY"_s;
            break;
        default:
            rule = u"FREQ=YEARLY"_s;
            break;
        }
        // The first occurrence from today on; a day whose wall time falls in a gap is passed.
        for (int k = 0; k < limit; ++k) {
            const Ymd date = addDays(today, k);
            if (!fits(weekdayOf(date)))
                continue;
            if (const std::optional<TimePoint> when = firstAfterNow(date, t))
                return Outcome { *when, rule };
        }
        return std::nullopt;
    }

    if (day) {
        const Captures &c = day->c;
        if (!clock && c.abbreviated && !c.literal) {
            phrase = false; // "sat", "sun": words too common to mean a day alone
            return std::nullopt;
        }
        const bool beforeMorning = nowHour < kNightEndHour;
        switch (day->rule) {
        case Rule::Today: {
            if (!clock)
                return Outcome { ReminderTime::defaultDate(now, context), {} };
            if (clock->bareHour) {
                for (const int hour : { clock->hour, clock->hour + 12 }) {
                    if (const auto when = firstAfterNow(today, { hour, clock->minute, false }))
                        return Outcome { *when, {} };
                }
                return std::nullopt;
            }
            if (const auto when = firstAfterNow(today, *clock))
                return Outcome { *when, {} };
            return std::nullopt;
        }
        case Rule::Tomorrow:
        case Rule::DayAfterTomorrow:
        case Rule::InDays: {
            const int count = day->rule == Rule::InDays ? c.numbers[0]
                : day->rule == Rule::Tomorrow           ? 1
                                                        : 2;
            if (count < 1 || count > kFurthestDays)
                return std::nullopt;
            const int days = count - (beforeMorning ? 1 : 0);
            const DayTime t = clock ? onADay(*clock) : DayTime {};
            if (const auto when = firstAfterNow(addDays(today, days), t))
                return Outcome { *when, {} };
            return std::nullopt;
        }
        case Rule::OnWeekday:
        case Rule::NextWeekday: {
            const DayTime t = clock ? onADay(*clock) : DayTime {};
            int ahead = (c.weekday - weekdayOf(today) + 7) % 7;
            if (day->rule == Rule::NextWeekday && ahead == 0)
                ahead = 7;
            if (const auto when = firstAfterNow(addDays(today, ahead), t))
                return Outcome { *when, {} };
            if (ahead == 0) {
                if (const auto when = firstAfterNow(addDays(today, 7), t))
                    return Outcome { *when, {} };
            }
            return std::nullopt;
        }
        default: { // a day of a month, named or in numbers
            const DayTime t = clock ? onADay(*clock) : DayTime {};
            if (c.year != 0) {
                if (const auto when = firstAfterNow(Ymd { c.year, c.month, c.day }, t))
                    return Outcome { *when, {} };
                return std::nullopt;
            }
            // This year's, or next year's once this year's has passed; a day the year lacks
            // (31 February, 29 February outside a leap year) is not looked for further on.
            const Ymd thisYear { today.y, c.month, c.day };
            if (!at(thisYear, t.hour, t.minute)
                && !at(Ymd { today.y + 1, c.month, c.day }, t.hour, t.minute))
                return std::nullopt;
            if (const auto when = firstAfterNow(thisYear, t))
                return Outcome { *when, {} };
            if (const auto when = firstAfterNow(Ymd { today.y + 1, c.month, c.day }, t))
                return Outcome { *when, {} };
            return std::nullopt;
        }
        }
    }

    if (!clock || !standalone) {
        phrase = false;
        return std::nullopt;
    }
    if (clock->bareHour) {
        // The next time the hour comes round on a 12-hour dial.
        const int h = clock->hour % 12;
        const Ymd tomorrow = addDays(today, 1);
        const std::pair<Ymd, int> candidates[]
            = { { today, h }, { today, h + 12 }, { tomorrow, h }, { tomorrow, h + 12 } };
        for (const auto &[date, hour] : candidates) {
            if (const auto when = firstAfterNow(date, { hour, 0, false }))
                return Outcome { *when, {} };
        }
        return std::nullopt;
    }
    // A clock time alone is its next turn, as an alarm clock reads it: today while still ahead,
    // else tomorrow. "tonight" names this evening and has no turn tomorrow.
    if (const auto when = firstAfterNow(today, *clock))
        return Outcome { *when, {} };
    if (time->rule == Rule::Tonight)
        return std::nullopt;
    // Today's wall time is still to come but the clock skips it (a DST gap): it does not exist,
    // and tomorrow's is not what was meant.
    if (!at(today, clock->hour, clock->minute)
        && clock->hour * 60 + clock->minute > nowHour * 60 + nowMinute) {
        return std::nullopt;
    }
    if (const auto when = firstAfterNow(addDays(today, 1), *clock))
        return Outcome { *when, {} };
    return std::nullopt;
}

void TimePhraseParser::Impl::parseFrom(int a, int onlyEnd, SpanResults &results) const
{
    const int limit = onlyEnd >= 0 ? onlyEnd : std::min(int(tokens.size()), a + kMaxPhraseTokens);
    const auto accepts = [&](int end) { return onlyEnd >= 0 ? end == onlyEnd : end <= limit; };
    const auto tryParts = [&](int end, const Part *relative, const Part *day, const Part *time,
                              const Part *repeat) {
        if (end - a > kMaxPhraseTokens)
            return;
        SpanResult &result = results[size_t(end - a)];
        if (result.outcome)
            return;
        bool isPhrase = false;
        result.outcome = resolve(relative, day, time, repeat, isPhrase);
        result.phrase = result.phrase || isPhrase;
    };
    static constexpr Rule kRelative[] = { Rule::InMinutes, Rule::InHours, Rule::InHoursMinutes,
        Rule::InHalfHour, Rule::InOneHour, Rule::InSeconds };
    static constexpr Rule kTimes[] = { Rule::ClockTime, Rule::Noon, Rule::Midnight, Rule::Tonight,
        Rule::Morning, Rule::Afternoon, Rule::Evening };
    // Repeats, then days: each alone or with a time of day before or after it.
    static constexpr Rule kAnchors[] = { Rule::EveryDay, Rule::EveryWeekday, Rule::EveryNamedDay,
        Rule::EveryWeek, Rule::EveryMonth, Rule::EveryYear, Rule::EveryDays, Rule::EveryWeeks,
        Rule::EveryMonthDay, Rule::Today, Rule::Tomorrow, Rule::DayAfterTomorrow, Rule::InDays,
        Rule::OnWeekday, Rule::NextWeekday, Rule::OnMonthDay, Rule::OnDate };
    const auto isRepeat
        = [](Rule rule) { return rule <= Rule::EveryMonthDay && rule >= Rule::EveryDay; };

    for (const Rule rule : kRelative) {
        matchRule(rule, a, [&](int end, const Captures &c) {
            const Part part { rule, c };
            if (accepts(end))
                tryParts(end, &part, nullptr, nullptr, nullptr);
        });
    }
    for (const Rule rule : kAnchors) {
        matchRule(rule, a, [&](int end, const Captures &c) {
            if (end > limit)
                return;
            const Part part { rule, c };
            const Part *day = isRepeat(rule) ? nullptr : &part;
            const Part *repeat = isRepeat(rule) ? &part : nullptr;
            if (accepts(end))
                tryParts(end, nullptr, day, nullptr, repeat);
            if (end >= limit || !joins(end))
                return;
            for (const Rule timeRule : kTimes) {
                matchRule(timeRule, end, [&](int timeEnd, const Captures &t) {
                    const Part time { timeRule, t };
                    if (accepts(timeEnd))
                        tryParts(timeEnd, nullptr, day, &time, repeat);
                });
            }
        });
    }
    for (const Rule timeRule : kTimes) {
        matchRule(timeRule, a, [&](int timeEnd, const Captures &t) {
            if (timeEnd > limit)
                return;
            const Part time { timeRule, t };
            if (accepts(timeEnd))
                tryParts(timeEnd, nullptr, nullptr, &time, nullptr);
            if (timeEnd >= limit || !joins(timeEnd))
                return;
            for (const Rule rule : kAnchors) {
                matchRule(rule, timeEnd, [&](int end, const Captures &c) {
                    const Part part { rule, c };
                    if (accepts(end)) {
                        tryParts(end, nullptr, isRepeat(rule) ? nullptr : &part, &time,
                            isRepeat(rule) ? &part : nullptr);
                    }
                });
            }
        });
    }
}

bool TimePhraseParser::Impl::canStart(const Token &token) const
{
    switch (token.kind) {
    case Kind::Number:
        return true;
    case Kind::Word:
        return startWords.contains(token.folded) || weekdays.contains(token.folded)
            || months.contains(token.folded);
    case Kind::Punct:
        return false;
    }
    return false;
}

bool TimePhraseParser::Impl::dayJustBefore(int a) const
{
    for (int k = a - 1; k >= 0 && k >= a - 3; --k) {
        const Token &t = tokens[size_t(k)];
        if (t.kind == Kind::Word && weekdays.contains(t.folded))
            return true;
        int ends[8];
        if (k > 0 && tokens[size_t(k - 1)].kind == Kind::Number && tokens[size_t(k - 1)].digits <= 2
            && t.glued) {
            const int count = matchLiteralWays(Rule::OrdinalEndings, k, ends, 8);
            for (int e = 0; e < count; ++e) {
                if (ends[e] == k + 1)
                    return true;
            }
        }
    }
    return false;
}

TimePhraseParser::TimePhraseParser(const TimeContext &context, const PhraseWords &words)
    : d(std::make_unique<Impl>(context, words))
{ }

TimePhraseParser::~TimePhraseParser() = default;

const TimeContext &TimePhraseParser::context() const
{
    return d->context;
}

namespace {

bool hasContent(QStringView text)
{
    for (const QChar c : text) {
        if (c.isLetterOrNumber())
            return true;
    }
    return false;
}

// The marks that close a sentence; the phrase may stand before them ("Call the plumber in
// 20 min.", "Dentist tomorrow 9!").
bool isClosingMark(const QString &mark)
{
    static const QSet<QString> marks = { u"."_s, u"!"_s, u"?"_s, u"\u2026"_s, u"\u3002"_s,
        u"\uff01"_s, u"\uff1f"_s, u"\uff0e"_s };
    return marks.contains(mark);
}

// A full stop only ended the sentence the phrase closed: without the phrase it goes. An
// exclamation or a question mark says something about the reminder and stays.
bool isFullStop(QChar c)
{
    return c == u'.' || c == u'\u2026' || c == u'\u3002' || c == u'\uff0e';
}

// Spaces and the punctuation that joined the phrase to the rest ("Dentist, tomorrow 9").
bool isJoiner(QChar c)
{
    return c.isSpace() || c == u',' || c == u';' || c == u'-' || c == u'\u2013' || c == u'\u2014'
        || c == u':';
}

} // namespace

std::optional<TimePhrase> TimePhraseParser::recognise(const QString &text, TimePoint now) const
{
    const std::optional<double> millis = CalendarWindow::unixMillis(now);
    if (!d->calendar || !millis)
        return std::nullopt;
    d->tokens = tokenize(text);
    const std::vector<Token> &tokens = d->tokens;
    const int n = int(tokens.size());
    if (n < 2)
        return std::nullopt;

    UErrorCode status = U_ZERO_ERROR;
    d->calendar->setTime(*millis, status);
    d->today = Ymd { d->calendar->get(UCAL_EXTENDED_YEAR, status),
        d->calendar->get(UCAL_MONTH, status) + 1, d->calendar->get(UCAL_DATE, status) };
    d->nowHour = d->calendar->get(UCAL_HOUR_OF_DAY, status);
    d->nowMinute = d->calendar->get(UCAL_MINUTE, status);
    d->now = now;
    if (U_FAILURE(status))
        return std::nullopt;

    const auto phrase = [&](int a, int b, const Outcome &outcome) -> std::optional<TimePhrase> {
        TimePhrase result;
        result.start = tokens[size_t(a)].start;
        result.length = tokens[size_t(b - 1)].end - result.start;
        result.when = outcome.when;
        result.repeat = outcome.repeat;
        QStringView before = QStringView(text).first(result.start);
        QStringView after = QStringView(text).sliced(result.start + result.length);
        while (!before.isEmpty() && isJoiner(before.back()))
            before.chop(1);
        while (!after.isEmpty() && isJoiner(after.front()))
            after = after.sliced(1);
        // Only closing marks after the phrase: they end the title instead.
        QString closing;
        if (!hasContent(after)) {
            for (const QChar c : after) {
                if (!c.isSpace() && !isFullStop(c))
                    closing.append(c);
            }
            after = closing;
        }
        while (!before.isEmpty() && before.front().isSpace())
            before = before.sliced(1);
        while (!after.isEmpty() && after.back().isSpace())
            after.chop(1);
        result.remaining = before.toString() + after.toString();
        if (!hasContent(result.remaining))
            return std::nullopt;
        return result;
    };

    // At the end: the longest phrase that reaches the last token and starts a word, else the
    // longest one before the closing marks. It decides: when it means no time ahead ("Feb 31
    // 5pm", "tomorrow 2:30" in a DST gap) or is the whole text, a shorter phrase inside it
    // ("5pm") is not taken instead. A repeat with a day just before it that it would leave out
    // is not taken either.
    int beforeMarks = n;
    while (beforeMarks > 0 && tokens[size_t(beforeMarks - 1)].kind == Kind::Punct
        && isClosingMark(tokens[size_t(beforeMarks - 1)].folded)) {
        --beforeMarks;
    }
    Impl::SpanResults results;
    for (const int end : { n, beforeMarks }) {
        for (int a = std::max(0, end - kMaxPhraseTokens); a < end; ++a) {
            const Token &start = tokens[size_t(a)];
            if (a > 0 && start.glued && tokens[size_t(a - 1)].kind != Kind::Punct)
                continue;
            if (!d->canStart(start))
                continue;
            results = {};
            d->parseFrom(a, end, results);
            const Impl::SpanResult &result = results[size_t(end - a)];
            if (result.outcome && a > 0) {
                const QString &repeat = result.outcome->repeat;
                if ((repeat == u"FREQ=MONTHLY"_s || repeat == u"FREQ=YEARLY"_s)
                    && d->dayJustBefore(a)) {
                    return std::nullopt;
                }
                return phrase(a, end, *result.outcome);
            }
            if (result.phrase || result.outcome)
                return std::nullopt;
        }
        if (beforeMarks == n)
            break;
    }
    // At the start: the longest phrase followed by a space or a joining comma.
    if (!d->canStart(tokens.front()))
        return std::nullopt;
    results = {};
    d->parseFrom(0, -1, results);
    for (int b = std::min(n, kMaxPhraseTokens); b >= 1; --b) {
        if (b < n) {
            const Token &next = tokens[size_t(b)];
            if (next.glued && next.folded != u","_s && next.folded != u";"_s
                && next.folded != u":"_s)
                continue;
        }
        const Impl::SpanResult &result = results[size_t(b)];
        if (result.outcome && b < n)
            return phrase(0, b, *result.outcome);
        if (result.phrase || result.outcome)
            return std::nullopt;
    }
    return std::nullopt;
}
