#include "sync/TaskTimes.h"

#include "time/CalendarWindow.h"
#include "time/TimeContext.h"

#include <QDate>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <unicode/gregocal.h>
#include <unicode/locid.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

namespace {

bool isSystemZone(const icu::UnicodeString &id)
{
    UErrorCode status = U_ZERO_ERROR;
    icu::UnicodeString canonical;
    UBool isSystem = false;
    icu::TimeZone::getCanonicalID(id, canonical, isSystem, status);
    return U_SUCCESS(status) && isSystem;
}

std::unique_ptr<icu::Calendar> newCalendar(const QByteArray &zone)
{
    if (zone.isEmpty() || !isSystemZone(icu::UnicodeString::fromUTF8(zone.toStdString())))
        return nullptr;
    UErrorCode status = U_ZERO_ERROR;
    auto calendar = std::make_unique<icu::GregorianCalendar>(
        icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(zone.toStdString())),
        icu::Locale::getRoot(), status);
    if (U_FAILURE(status))
        return nullptr;
    // iCalendar counts in the proleptic Gregorian calendar; gaps and repeated hours as the
    // repeats place them.
    calendar->setGregorianChange(-8.64e15, status);
    calendar->setRepeatedWallTimeOption(UCAL_WALLTIME_FIRST);
    calendar->setSkippedWallTimeOption(UCAL_WALLTIME_LAST);
    if (U_FAILURE(status))
        return nullptr;
    return calendar;
}

// One calendar per zone and thread: building one loads the zone's rules, which costs more than
// the conversions a task needs. Nothing for a zone ICU does not know.
icu::Calendar *calendarIn(const QByteArray &zone)
{
    thread_local std::map<QByteArray, std::unique_ptr<icu::Calendar>> calendars;
    const auto found = calendars.find(zone);
    if (found != calendars.end())
        return found->second.get();
    // Bounded: a task names few zones, but arbitrary input can name many.
    if (calendars.size() >= 64)
        calendars.clear();
    return calendars.emplace(zone, newCalendar(zone)).first->second.get();
}

QByteArray findIanaZone(const QByteArray &tzid)
{
    const icu::UnicodeString id = icu::UnicodeString::fromUTF8(tzid.toStdString());
    if (isSystemZone(id))
        return tzid;
    // Some desktop clients name zones the Windows way ("W. Europe Standard Time").
    UErrorCode status = U_ZERO_ERROR;
    icu::UnicodeString fromWindows;
    icu::TimeZone::getIDForWindowsID(id, nullptr, fromWindows, status);
    if (U_SUCCESS(status) && !fromWindows.isEmpty()) {
        std::string utf8;
        fromWindows.toUTF8String(utf8);
        return QByteArray::fromStdString(utf8);
    }
    // Others put a path before the IANA name; the longest known tail wins, so that
    // "America/Argentina/Buenos_Aires" is not read as a shorter name.
    for (qsizetype slash = tzid.indexOf('/'); slash >= 0; slash = tzid.indexOf('/', slash + 1)) {
        const QByteArray tail = tzid.mid(slash + 1);
        if (!tail.isEmpty() && isSystemZone(icu::UnicodeString::fromUTF8(tail.toStdString())))
            return tail;
    }
    return {};
}

} // namespace

namespace TaskTimes {

QByteArray ianaZone(const QByteArray &tzid)
{
    if (tzid.isEmpty() || tzid.size() > 256)
        return {};
    thread_local std::map<QByteArray, QByteArray> known;
    const auto found = known.find(tzid);
    if (found != known.end())
        return found->second;
    if (known.size() >= 64)
        known.clear();
    return known.emplace(tzid, findIanaZone(tzid)).first->second;
}

bool isValid(const WallTime &wall)
{
    return wall.year >= 1 && wall.year <= 9999 && QDate::isValid(wall.year, wall.month, wall.day)
        && wall.hour >= 0 && wall.hour <= 23 && wall.minute >= 0 && wall.minute <= 59
        && wall.second >= 0 && wall.second <= 60;
}

std::optional<TimePoint> fromWallTime(const WallTime &wall, const QByteArray &zone)
{
    // A lenient calendar would roll 31 April over to 1 May; a gap's wall time needs it lenient.
    if (!isValid(wall))
        return std::nullopt;
    icu::Calendar *calendar = calendarIn(zone);
    if (!calendar)
        return std::nullopt;
    calendar->clear();
    calendar->set(UCAL_EXTENDED_YEAR, wall.year);
    calendar->set(UCAL_MONTH, wall.month - 1);
    calendar->set(UCAL_DATE, wall.day);
    calendar->set(UCAL_HOUR_OF_DAY, wall.hour);
    calendar->set(UCAL_MINUTE, wall.minute);
    // A leap second (60) is read as the second after 59.
    calendar->set(UCAL_SECOND, std::min(wall.second, 59));
    UErrorCode status = U_ZERO_ERROR;
    const UDate millis = calendar->getTime(status);
    if (U_FAILURE(status))
        return std::nullopt;
    const TimePoint instant = CalendarWindow::fromUnixMillis(millis) + (wall.second == 60 ? 1 : 0);
    if (!CalendarWindow::unixMillis(instant))
        return std::nullopt;
    return instant;
}

std::optional<WallTime> toWallTime(TimePoint t, const QByteArray &zone)
{
    const std::optional<double> millis = CalendarWindow::unixMillis(t);
    icu::Calendar *calendar = calendarIn(zone);
    if (!millis || !calendar)
        return std::nullopt;
    UErrorCode status = U_ZERO_ERROR;
    calendar->setTime(std::floor(*millis / 1000.0) * 1000.0, status);
    WallTime wall;
    wall.year = calendar->get(UCAL_EXTENDED_YEAR, status);
    wall.month = calendar->get(UCAL_MONTH, status) + 1;
    wall.day = calendar->get(UCAL_DATE, status);
    wall.hour = calendar->get(UCAL_HOUR_OF_DAY, status);
    wall.minute = calendar->get(UCAL_MINUTE, status);
    wall.second = calendar->get(UCAL_SECOND, status);
    if (U_FAILURE(status) || wall.year < 1 || wall.year > 9999)
        return std::nullopt;
    return wall;
}

QByteArray localZone()
{
    return TimeContext::system().timeZoneId;
}

} // namespace TaskTimes
