#include "time/Recurrence.h"

#include "time/CalendarWindow.h"

#include <QHash>
#include <cmath>
#include <libical/ical.h>
#include <unicode/gregocal.h>
#include <unicode/locid.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

namespace {

// A rule whose occurrences are this many iterations away is treated as having none: a daily
// rule reaches it after 2,700 years, and no loop over libical can run away.
constexpr int kMaxIterations = 1'000'000;

struct WallTime
{
    int year, month, day, hour, minute, second;
};

} // namespace

struct Recurrence::Parsed
{
    QString rule;
    QByteArray zone;
    icalrecurrencetype recurrence {};
    std::unique_ptr<const icu::TimeZone> timeZone;

    Parsed() = default;
    Parsed(const Parsed &) = delete;
    Parsed &operator=(const Parsed &) = delete;
    ~Parsed()
    {
        // The only member the parser allocates (RFC 7529's calendar scale).
        if (recurrence.rscale)
            icalmemory_free_buffer(recurrence.rscale);
    }

    std::unique_ptr<icu::Calendar> calendar() const
    {
        UErrorCode status = U_ZERO_ERROR;
        auto calendar = std::make_unique<icu::GregorianCalendar>(
            timeZone->clone(), icu::Locale::getRoot(), status);
        if (U_FAILURE(status))
            return nullptr;
        // libical counts in the proleptic Gregorian calendar.
        calendar->setGregorianChange(-8.64e15, status);
        calendar->setRepeatedWallTimeOption(UCAL_WALLTIME_FIRST);
        // LAST reads a skipped wall time with the offset before the gap, so 02:30 on a
        // spring-forward day lands at 03:30 (NEXT_VALID would give 03:00).
        calendar->setSkippedWallTimeOption(UCAL_WALLTIME_LAST);
        if (U_FAILURE(status))
            return nullptr;
        return calendar;
    }
};

namespace {

// The rule's own refusals, and its parsed form (whose calendar scale the caller frees).
std::optional<Recurrence::Error> readRule(const QString &rule, icalrecurrencetype &parsed)
{
    const QByteArray utf8 = rule.toUtf8();
    // libical keeps its error in a global; clear it so an earlier failure is not read as ours.
    icalerror_clear_errno();
    parsed = icalrecurrencetype_from_string(utf8.constData());
    const bool unreadable = icalerrno != ICAL_NO_ERROR;
    icalerror_clear_errno();
    if (unreadable || parsed.freq == ICAL_NO_RECURRENCE || utf8.contains('\0'))
        return Recurrence::Error::Malformed;
    if (parsed.count != 0)
        return Recurrence::Error::Count;
    if (parsed.freq == ICAL_SECONDLY_RECURRENCE || parsed.freq == ICAL_MINUTELY_RECURRENCE)
        return Recurrence::Error::TooFrequent;
    return std::nullopt;
}

std::unique_ptr<icu::TimeZone> timeZoneOf(const QByteArray &zone)
{
    std::unique_ptr<icu::TimeZone> timeZone(
        icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(zone.constData())));
    if (zone.isEmpty() || !timeZone || *timeZone == icu::TimeZone::getUnknown())
        return nullptr;
    return timeZone;
}

} // namespace

std::optional<Recurrence::Error> Recurrence::check(const QString &rule, const QByteArray &zone)
{
    icalrecurrencetype parsed;
    const std::optional<Error> refused = readRule(rule, parsed);
    if (parsed.rscale)
        icalmemory_free_buffer(parsed.rscale);
    if (refused)
        return refused;
    // Zone data does not change while the process runs.
    thread_local QHash<QByteArray, bool> known;
    auto found = known.constFind(zone);
    if (found == known.cend())
        found = known.insert(zone, timeZoneOf(zone) != nullptr);
    if (!*found)
        return Error::UnknownZone;
    return std::nullopt;
}

std::optional<Recurrence> Recurrence::parse(
    const QString &rule, const QByteArray &zone, Error *error)
{
    const auto refuse = [error](Error why) -> std::optional<Recurrence> {
        if (error)
            *error = why;
        return std::nullopt;
    };

    auto parsed = std::make_shared<Parsed>();
    parsed->rule = rule;
    parsed->zone = zone;
    if (const std::optional<Error> refused = readRule(rule, parsed->recurrence))
        return refuse(*refused);
    std::unique_ptr<icu::TimeZone> timeZone = timeZoneOf(zone);
    if (!timeZone)
        return refuse(Error::UnknownZone);
    parsed->timeZone = std::move(timeZone);
    return Recurrence(std::move(parsed));
}

Recurrence::Recurrence(std::shared_ptr<const Parsed> parsed)
    : m_parsed(std::move(parsed))
{ }

const QString &Recurrence::rule() const
{
    return m_parsed->rule;
}

const QByteArray &Recurrence::zone() const
{
    return m_parsed->zone;
}

std::optional<TimePoint> Recurrence::nextAfter(TimePoint anchor, TimePoint after) const
{
    return positionAt(anchor, after).next;
}

std::optional<TimePoint> Recurrence::first(TimePoint start) const
{
    const std::optional<double> millis = CalendarWindow::unixMillis(start);
    if (!millis)
        return std::nullopt;
    // Whole seconds: the series starts at the second its wall time names.
    const TimePoint whole = CalendarWindow::fromUnixMillis(std::floor(*millis / 1000.0) * 1000.0);
    return walk(whole, whole - 1, whole - 1).next;
}

Recurrence::Position Recurrence::positionAt(TimePoint anchor, TimePoint now) const
{
    Position position;
    if (!CalendarWindow::unixMillis(anchor) || std::isnan(now))
        return position;
    if (anchor > now) {
        position.next = anchor;
        return position;
    }
    const Walk walked = walk(anchor, anchor, now);
    position.latestDue = walked.latest.value_or(anchor);
    position.next = walked.next;
    return position;
}

Recurrence::Walk Recurrence::walk(TimePoint start, TimePoint after, TimePoint until) const
{
    Walk result;
    const std::optional<double> startMillis = CalendarWindow::unixMillis(start);
    const std::unique_ptr<icu::Calendar> calendar = m_parsed->calendar();
    if (!startMillis || !calendar)
        return result;

    // The start's wall time, to the whole second, is where libical starts counting.
    UErrorCode status = U_ZERO_ERROR;
    calendar->setTime(std::floor(*startMillis / 1000.0) * 1000.0, status);
    icaltimetype wallStart = icaltime_null_time();
    wallStart.year = calendar->get(UCAL_EXTENDED_YEAR, status);
    wallStart.month = calendar->get(UCAL_MONTH, status) + 1;
    wallStart.day = calendar->get(UCAL_DATE, status);
    wallStart.hour = calendar->get(UCAL_HOUR_OF_DAY, status);
    wallStart.minute = calendar->get(UCAL_MINUTE, status);
    wallStart.second = calendar->get(UCAL_SECOND, status);
    if (U_FAILURE(status))
        return result;

    // Floating times: libical iterates the wall clock and knows nothing of the zone.
    icalrecur_iterator *iterator = icalrecur_iterator_new(m_parsed->recurrence, wallStart);
    icalerror_clear_errno();
    if (!iterator)
        return result;
    for (int i = 0; i < kMaxIterations; ++i) {
        const icaltimetype wall = icalrecur_iterator_next(iterator);
        if (icaltime_is_null_time(wall))
            break;
        calendar->clear();
        calendar->set(wall.year, wall.month - 1, wall.day, wall.hour, wall.minute, wall.second);
        status = U_ZERO_ERROR;
        const UDate millis = calendar->getTime(status);
        if (U_FAILURE(status))
            break;
        const TimePoint occurrence = CalendarWindow::fromUnixMillis(millis);
        if (!CalendarWindow::unixMillis(occurrence))
            break;
        if (occurrence <= after)
            continue;
        if (occurrence > until) {
            result.next = occurrence;
            break;
        }
        result.latest = occurrence;
    }
    icalrecur_iterator_free(iterator);
    icalerror_clear_errno();
    return result;
}
