#include "time/ReminderTime.h"

#include "time/CalendarWindow.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <unicode/gregocal.h>
#include <unicode/locid.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

using namespace Qt::StringLiterals;

namespace {

// Day and hour arithmetic comes out the same in every calendar system, and the Gregorian one
// has none of the slow astronomical paths of some others, so it serves whatever the locale uses.
std::unique_ptr<icu::Calendar> calendarFor(const TimeContext &context)
{
    UErrorCode status = U_ZERO_ERROR;
    auto calendar = std::make_unique<icu::GregorianCalendar>(
        icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(context.timeZoneId.constData())),
        icu::Locale::createFromName(context.localeName.constData()), status);
    if (U_FAILURE(status))
        return nullptr;
    calendar->setRepeatedWallTimeOption(UCAL_WALLTIME_FIRST);
    calendar->setSkippedWallTimeOption(UCAL_WALLTIME_NEXT_VALID);
    return calendar;
}

std::optional<int> secondField(icu::Calendar &calendar, double unixSecond)
{
    UErrorCode status = U_ZERO_ERROR;
    calendar.setTime(unixSecond * 1000.0, status);
    const int second = calendar.get(UCAL_SECOND, status);
    if (U_FAILURE(status))
        return std::nullopt;
    return second;
}

} // namespace

namespace ReminderTime {

TimePoint defaultDate(TimePoint now, const TimeContext &context)
{
    const TimePoint t = now + 900.0;
    const std::optional<double> millis = CalendarWindow::unixMillis(t);
    const std::unique_ptr<icu::Calendar> calendar = millis ? calendarFor(context) : nullptr;
    if (!calendar)
        return t;

    // Zone offsets are whole seconds, so the second that t falls in decides its seconds field.
    const double whole = std::floor(*millis / 1000.0);
    const std::optional<int> second = secondField(*calendar, whole);
    if (!second)
        return t;
    if (*second == 0)
        return t;
    // Usually the next minute starts 60 - second seconds later; an offset change of an odd
    // number of seconds on the way (old local mean times) moves it, so then look second by second.
    const double candidate = whole + (60 - *second);
    if (secondField(*calendar, candidate) == 0)
        return TimePoints::fromUnixSeconds(candidate);
    for (int step = 1; step <= 120; ++step) {
        if (secondField(*calendar, whole + step) == 0)
            return TimePoints::fromUnixSeconds(whole + step);
    }
    return t;
}

TimePoint tomorrowMorning(TimePoint now, const TimeContext &context)
{
    const std::optional<double> millis = CalendarWindow::unixMillis(now);
    const std::unique_ptr<icu::Calendar> calendar = millis ? calendarFor(context) : nullptr;
    if (!calendar)
        return now;

    UErrorCode status = U_ZERO_ERROR;
    calendar->setTime(*millis, status);
    calendar->add(UCAL_DATE, 1, status);
    const UDate day = calendar->getTime(status);
    if (U_FAILURE(status) || !CalendarWindow::unixMillis(CalendarWindow::fromUnixMillis(day)))
        return now;

    calendar->set(UCAL_HOUR_OF_DAY, 9);
    calendar->set(UCAL_MINUTE, 0);
    calendar->set(UCAL_SECOND, 0);
    calendar->set(UCAL_MILLISECOND, 0);
    const UDate morning = calendar->getTime(status);
    if (U_FAILURE(status))
        return CalendarWindow::fromUnixMillis(day);
    return CalendarWindow::fromUnixMillis(morning);
}

bool canKeep(const QString &text, TimePoint date, TimePoint now)
{
    // Unicode space separators (category Zs) and the tab; line breaks stay.
    const auto isBlank
        = [](QChar c) { return c == u'\t' || c.category() == QChar::Separator_Space; };
    const auto first = std::find_if_not(text.cbegin(), text.cend(), isBlank);
    return first != text.cend() && date > now;
}

QString duration(qint64 seconds)
{
    const qint64 s = seconds;
    if (s <= 59)
        return QString::number(s) + u's';
    if (s <= 3599)
        return QString::number(s / 60) + u" min"_s;
    if (s <= 86399)
        return QString::number(s / 3600) + u" h "_s + QString::number((s / 60) % 60) + u" min"_s;
    return QString::number(s / 86400) + u" d "_s + QString::number((s / 3600) % 24) + u" h"_s;
}

QString countdown(TimePoint date, TimePoint now)
{
    return u"in "_s + duration(TimePoints::saturatingTruncate(date - now));
}

} // namespace ReminderTime
