/*
 * Turns a repeat and a start date into a recurrence rule text, and reads such a text back into a
 * repeat. Building reads the date's local month, day, weekday and time through an ICU Gregorian
 * calendar in the given zone. Parsing goes through libical and maps the parsed shape onto a
 * choice. `forChoice` calls `forRepeat`, and `choiceOf` calls `repeatOf`; no state is kept between
 * calls.
 */
#include "time/RepeatRule.h"

#include "time/CalendarWindow.h"

#include <cmath>
#include <libical/ical.h>
#include <memory>
#include <unicode/gregocal.h>
#include <unicode/locid.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

using namespace Qt::StringLiterals;

namespace {

// libical fills the unused slots of its `by_*` arrays with this value.
constexpr short kArrayEnd = ICAL_RECURRENCE_ARRAY_MAX;

// Counts the entries before the first end marker, never more than `size`.
int length(const short *values, int size)
{
    int n = 0;
    while (n < size && values[n] != kArrayEnd)
        ++n;
    return n;
}

} // namespace

namespace RepeatRule {

QString forChoice(RepeatChoice choice, TimePoint date, const QByteArray &zone)
{
    return forRepeat(Repeat { choice, 1 }, date, zone);
}

QString forRepeat(Repeat repeat, TimePoint date, const QByteArray &zone)
{
    const RepeatChoice choice = repeat.choice;
    const std::optional<double> millis = CalendarWindow::unixMillis(date);
    // `Never` and dates outside the calendar window give an empty rule before any zone is created.
    if (choice == RepeatChoice::Never || !millis)
        return {};
    std::unique_ptr<icu::TimeZone> timeZone(
        icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(zone.constData())));
    // ICU returns its unknown zone for an id it does not know, so that case is refused along with
    // an empty or missing zone.
    if (zone.isEmpty() || !timeZone || *timeZone == icu::TimeZone::getUnknown())
        return {};
    UErrorCode status = U_ZERO_ERROR;
    icu::GregorianCalendar calendar(timeZone.release(), icu::Locale::getRoot(), status);
    // Moves the switch from Julian to Gregorian rules far before year 1, so early dates also
    // follow Gregorian rules.
    calendar.setGregorianChange(-8.64e15, status);
    // Whole seconds, floored: 09:05:07.900 gives BYSECOND=7.
    calendar.setTime(std::floor(*millis / 1000.0) * 1000.0, status);
    // ICU counts months from 0, and BYMONTH counts them from 1.
    const int month = calendar.get(UCAL_MONTH, status) + 1;
    const int day = calendar.get(UCAL_DATE, status);
    const int weekday = calendar.get(UCAL_DAY_OF_WEEK, status);
    const QString time
        = u"BYHOUR=%1;BYMINUTE=%2;BYSECOND=%3"_s.arg(calendar.get(UCAL_HOUR_OF_DAY, status))
              .arg(calendar.get(UCAL_MINUTE, status))
              .arg(calendar.get(UCAL_SECOND, status));
    // `status` collects the errors of every step above, so one check covers them all.
    if (U_FAILURE(status))
        return {};

    // From the 29th on, "or the last day" keeps the month: BYSETPOS=1 takes the earlier of the
    // two where both exist.
    const QString monthDay
        = day > 28 ? u"BYMONTHDAY=%1,-1;BYSETPOS=1"_s.arg(day) : u"BYMONTHDAY=%1"_s.arg(day);
    // ICU counts the days of the week from Sunday = 1.
    static constexpr const char16_t *weekdays[]
        = { u"SU", u"MO", u"TU", u"WE", u"TH", u"FR", u"SA" };
    // Interval 2 gives "INTERVAL=2;", and interval 1 leaves it out.
    const QString every = repeat.interval > 1 ? u"INTERVAL=%1;"_s.arg(repeat.interval) : QString();
    switch (choice) {
    case RepeatChoice::Never:
        return {};
    case RepeatChoice::Daily:
        return u"FREQ=DAILY;"_s + every + time;
    case RepeatChoice::Weekdays:
        return u"FREQ=WEEKLY;"_s + every + u"BYDAY=MO,TU,WE,TH,FR;"_s + time;
    case RepeatChoice::Weekly:
        // A Tuesday is 3 in ICU's count, so it takes index 2, "TU".
        return u"FREQ=WEEKLY;"_s + every + u"BYDAY="_s + QString::fromUtf16(weekdays[weekday - 1])
            + u';' + time;
    case RepeatChoice::Monthly:
        // On the 31st at 09:05:00 this gives
        // "FREQ=MONTHLY;BYMONTHDAY=31,-1;BYSETPOS=1;BYHOUR=9;BYMINUTE=5;BYSECOND=0".
        return u"FREQ=MONTHLY;"_s + every + monthDay + u';' + time;
    case RepeatChoice::Yearly:
        return u"FREQ=YEARLY;"_s + every + u"BYMONTH="_s + QString::number(month) + u';' + monthDay
            + u';' + time;
    }
    return {};
}

std::optional<RepeatChoice> choiceOf(const QString &rule)
{
    const std::optional<Repeat> repeat = repeatOf(rule);
    if (!repeat || repeat->interval != 1)
        return std::nullopt;
    return repeat->choice;
}

std::optional<Repeat> repeatOf(const QString &rule)
{
    const QByteArray utf8 = rule.toUtf8();
    // The error is cleared before parsing so that an earlier error is not read, and again
    // afterwards.
    icalerror_clear_errno();
    icalrecurrencetype parsed = icalrecurrencetype_from_string(utf8.constData());
    const bool unreadable = icalerrno != ICAL_NO_ERROR || parsed.freq == ICAL_NO_RECURRENCE;
    icalerror_clear_errno();
    // The parser allocates `rscale`, and nothing here uses it.
    if (parsed.rscale)
        icalmemory_free_buffer(parsed.rscale);
    if (unreadable || parsed.interval < 1)
        return std::nullopt;
    const int interval = parsed.interval;

    const int days = length(parsed.by_day, ICAL_BY_DAY_SIZE);
    // Bit n for weekday n (Sunday = 1); a day with a position ("2MO") is no plain weekday.
    unsigned plainDays = 0;
    bool positioned = false;
    for (int i = 0; i < days; ++i) {
        // A position such as "2MO" rules out every plain-day result.
        positioned = positioned || icalrecurrencetype_day_position(parsed.by_day[i]) != 0;
        // A day named twice sets the same bit, but it still adds to `days`.
        plainDays |= 1u << icalrecurrencetype_day_day_of_week(parsed.by_day[i]);
    }
    constexpr unsigned mondayToFriday = (1u << ICAL_MONDAY_WEEKDAY) | (1u << ICAL_TUESDAY_WEEKDAY)
        | (1u << ICAL_WEDNESDAY_WEEKDAY) | (1u << ICAL_THURSDAY_WEEKDAY)
        | (1u << ICAL_FRIDAY_WEEKDAY);
    const bool everyWorkday = !positioned && plainDays == mondayToFriday;
    // Only days and weeks have words for an interval ("every 2 weeks").
    const auto everyOnce = [interval](RepeatChoice choice) -> std::optional<Repeat> {
        if (interval != 1)
            return std::nullopt;
        return Repeat { choice, 1 };
    };
    switch (parsed.freq) {
    case ICAL_DAILY_RECURRENCE:
        // A daily rule that limits its days matches no choice.
        return days == 0 ? std::optional(Repeat { RepeatChoice::Daily, interval }) : std::nullopt;
    case ICAL_WEEKLY_RECURRENCE:
        if (everyWorkday)
            return everyOnce(RepeatChoice::Weekdays);
        // A weekly rule with no day or one plain day keeps its interval:
        // "FREQ=WEEKLY;INTERVAL=2;BYDAY=TU" gives Weekly every 2nd.
        return !positioned && days <= 1 ? std::optional(Repeat { RepeatChoice::Weekly, interval })
                                        : std::nullopt;
    case ICAL_MONTHLY_RECURRENCE:
        return days == 0 ? everyOnce(RepeatChoice::Monthly) : std::nullopt;
    case ICAL_YEARLY_RECURRENCE:
        return days == 0 ? everyOnce(RepeatChoice::Yearly) : std::nullopt;
    // Hourly, minutely and the other frequencies have no matching choice.
    default:
        return std::nullopt;
    }
}

} // namespace RepeatRule
