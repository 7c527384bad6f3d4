#include "time/TimeFormat.h"

#include "time/CalendarWindow.h"
#include "time/ReminderTime.h"

#include <QCoreApplication>
#include <QHash>
#include <cmath>
#include <memory>
#include <optional>
#include <unicode/dtptngen.h>
#include <unicode/locid.h>
#include <unicode/measfmt.h>
#include <unicode/measunit.h>
#include <unicode/measure.h>
#include <unicode/reldatefmt.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

namespace {

constexpr double kMillisPerDay = 86400000.0;
// Bounds the caches should a long session see many zones or locales.
constexpr qsizetype kCacheLimit = 64;

// Formatters and zones cost far more to create than to use, and the labels are formatted for
// every visible row on every tick, so both are kept. One cache per thread, because ICU's
// formatters are not safe to share between threads.
struct IcuCache
{
    QHash<QByteArray, std::shared_ptr<icu::SimpleDateFormat>> formatters;
    QHash<QByteArray, std::shared_ptr<icu::TimeZone>> zones;
    // One pattern generator per locale serves every skeleton: each costs as much as all the
    // formatters together.
    QHash<QByteArray, std::shared_ptr<icu::DateTimePatternGenerator>> generators;
    QHash<QByteArray, std::shared_ptr<icu::MeasureFormat>> durations;
    QHash<QByteArray, std::shared_ptr<icu::RelativeDateTimeFormatter>> relativeDays;
};

IcuCache &cache()
{
    thread_local IcuCache instance;
    return instance;
}

icu::TimeZone *createZone(const QByteArray &id)
{
    return icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(id.constData()));
}

std::shared_ptr<icu::DateTimePatternGenerator> generatorFor(
    const QByteArray &name, const icu::Locale &locale)
{
    auto &generators = cache().generators;
    if (const auto found = generators.constFind(name); found != generators.cend())
        return found.value();
    UErrorCode status = U_ZERO_ERROR;
    std::shared_ptr<icu::DateTimePatternGenerator> generator(
        icu::DateTimePatternGenerator::createInstance(locale, status));
    if (U_FAILURE(status) || !generator)
        return nullptr;
    if (generators.size() >= kCacheLimit)
        generators.clear();
    generators.insert(name, generator);
    return generator;
}

std::shared_ptr<icu::SimpleDateFormat> formatterFor(
    const TimeContext &context, const char *skeleton)
{
    const QByteArray key = context.localeName + '\n' + context.timeZoneId + '\n' + skeleton;
    auto &formatters = cache().formatters;
    if (const auto found = formatters.constFind(key); found != formatters.cend())
        return found.value();

    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale locale = icu::Locale::createFromName(context.localeName.constData());
    const auto generator = generatorFor(context.localeName, locale);
    if (!generator)
        return nullptr;
    const icu::UnicodeString pattern
        = generator->getBestPattern(icu::UnicodeString(skeleton), status);
    auto formatter = std::make_shared<icu::SimpleDateFormat>(pattern, locale, status);
    if (U_FAILURE(status))
        return nullptr;
    formatter->adoptTimeZone(createZone(context.timeZoneId));

    if (formatters.size() >= kCacheLimit)
        formatters.clear();
    formatters.insert(key, formatter);
    return formatter;
}

std::shared_ptr<icu::TimeZone> zoneFor(const QByteArray &id)
{
    auto &zones = cache().zones;
    if (const auto found = zones.constFind(id); found != zones.cend())
        return found.value();
    std::shared_ptr<icu::TimeZone> zone(createZone(id));
    if (!zone)
        return nullptr;
    if (zones.size() >= kCacheLimit)
        zones.clear();
    zones.insert(id, zone);
    return zone;
}

QString format(TimePoint t, const TimeContext &context, const char *skeleton)
{
    const std::optional<double> millis = CalendarWindow::clampedUnixMillis(t);
    if (!millis)
        return {};
    const std::shared_ptr<icu::SimpleDateFormat> formatter = formatterFor(context, skeleton);
    if (!formatter)
        return {};
    icu::UnicodeString text;
    formatter->format(*millis, text);
    return QString::fromUtf16(text.getBuffer(), text.length());
}

// Cached per locale like the date formatters: both are asked for every visible row on a tick.
template <typename Formatter, typename Make>
std::shared_ptr<Formatter> cached(
    QHash<QByteArray, std::shared_ptr<Formatter>> &table, const QByteArray &name, Make make)
{
    if (const auto found = table.constFind(name); found != table.cend())
        return found.value();
    UErrorCode status = U_ZERO_ERROR;
    std::shared_ptr<Formatter> formatter(
        make(icu::Locale::createFromName(name.constData()), status));
    if (U_FAILURE(status))
        formatter.reset();
    if (table.size() >= kCacheLimit)
        table.clear();
    table.insert(name, formatter);
    return formatter;
}

QString fromIcu(const icu::UnicodeString &text)
{
    return QString::fromUtf16(text.getBuffer(), text.length());
}

// The source texts are English ones; every other language takes its words from ICU, whose data
// knows each language's plural forms, cases and spacing.
bool isEnglish(const TimeContext &context)
{
    return qstrcmp(icu::Locale::createFromName(context.localeName.constData()).getLanguage(), "en")
        == 0;
}

// "1 Std., 5 Min.", "1 時間 5 分", "١ س و٥ د": the locale's short units for the same fields
// as the English countdown shows.
QString localDuration(qint64 s, const TimeContext &context)
{
    const auto format = cached(
        cache().durations, context.localeName, [](const icu::Locale &locale, UErrorCode &status) {
            return new icu::MeasureFormat(locale, UMEASFMT_WIDTH_SHORT, status);
        });
    if (!format)
        return ReminderTime::duration(s);
    UErrorCode status = U_ZERO_ERROR;
    const auto measure = [&status](qint64 value, icu::MeasureUnit *unit) {
        return icu::Measure(icu::Formattable(static_cast<int64_t>(value)), unit, status);
    };
    icu::Measure parts[2] = { measure(0, icu::MeasureUnit::createSecond(status)),
        measure(0, icu::MeasureUnit::createSecond(status)) };
    int count = 1;
    if (s <= 59) {
        parts[0] = measure(s, icu::MeasureUnit::createSecond(status));
    } else if (s <= 3599) {
        parts[0] = measure(s / 60, icu::MeasureUnit::createMinute(status));
    } else if (s <= 86399) {
        parts[0] = measure(s / 3600, icu::MeasureUnit::createHour(status));
        parts[1] = measure((s / 60) % 60, icu::MeasureUnit::createMinute(status));
        count = 2;
    } else {
        parts[0] = measure(s / 86400, icu::MeasureUnit::createDay(status));
        parts[1] = measure((s / 3600) % 24, icu::MeasureUnit::createHour(status));
        count = 2;
    }
    icu::UnicodeString text;
    icu::FieldPosition position;
    format->formatMeasures(parts, count, text, position, status);
    if (U_FAILURE(status))
        return ReminderTime::duration(s);
    return fromIcu(text);
}

// "heute", "demain", "明日": lower case where the language writes it so inside a sentence;
// the labels that want capitals draw them in capitals anyway.
std::optional<QString> localDayWord(int offset, const TimeContext &context)
{
    const auto format = cached(cache().relativeDays, context.localeName,
        [](const icu::Locale &locale, UErrorCode &status) {
            return new icu::RelativeDateTimeFormatter(locale, nullptr, UDAT_STYLE_LONG,
                UDISPCTX_CAPITALIZATION_FOR_MIDDLE_OF_SENTENCE, status);
        });
    if (!format)
        return std::nullopt;
    const UDateDirection direction = offset == 0 ? UDAT_DIRECTION_THIS
        : offset > 0                             ? UDAT_DIRECTION_NEXT
                                                 : UDAT_DIRECTION_LAST;
    UErrorCode status = U_ZERO_ERROR;
    icu::UnicodeString text;
    format->format(direction, UDAT_ABSOLUTE_DAY, text, status);
    if (U_FAILURE(status) || text.isEmpty())
        return std::nullopt;
    return fromIcu(text);
}

// Days since 1970-01-01 of the local calendar day, the same in every calendar system.
std::optional<qint64> localDay(double unixMillis, const QByteArray &zoneId)
{
    const std::shared_ptr<icu::TimeZone> zone = zoneFor(zoneId);
    if (!zone)
        return std::nullopt;
    UErrorCode status = U_ZERO_ERROR;
    int32_t rawOffset = 0;
    int32_t dstOffset = 0;
    zone->getOffset(unixMillis, false, rawOffset, dstOffset, status);
    if (U_FAILURE(status))
        return std::nullopt;
    return static_cast<qint64>(std::floor((unixMillis + rawOffset + dstOffset) / kMillisPerDay));
}

} // namespace

namespace TimeFormat {

QString dayLabel(TimePoint date, TimePoint wallNow, const TimeContext &context)
{
    const std::optional<double> dateMillis = CalendarWindow::clampedUnixMillis(date);
    const std::optional<double> nowMillis = CalendarWindow::clampedUnixMillis(wallNow);
    if (!dateMillis || !nowMillis)
        return {};
    const std::optional<qint64> day = localDay(*dateMillis, context.timeZoneId);
    const std::optional<qint64> today = localDay(*nowMillis, context.timeZoneId);
    if (day && today && std::abs(*day - *today) <= 1 && !isEnglish(context)) {
        if (const auto word = localDayWord(int(*day - *today), context))
            return *word;
    }
    if (day && today) {
        switch (*day - *today) {
        //: A day label, in capitals under a time and inside "Missed — due %1". Other languages
        //: usually take the locale's own word; this one shows where it has none.
        case 0:
            return QCoreApplication::translate("TimeFormat", "Today");
        //: A day label, like "Today".
        case 1:
            return QCoreApplication::translate("TimeFormat", "Tomorrow");
        //: A day label, like "Today".
        case -1:
            return QCoreApplication::translate("TimeFormat", "Yesterday");
        default:
            break;
        }
    }
    return format(date, context, "MMMEd");
}

QString timeOfDay(TimePoint t, const TimeContext &context)
{
    return format(t, context, "jm");
}

QString recentDayAndTime(TimePoint t, TimePoint wallNow, const TimeContext &context)
{
    const std::optional<double> dateMillis = CalendarWindow::clampedUnixMillis(t);
    const std::optional<double> nowMillis = CalendarWindow::clampedUnixMillis(wallNow);
    if (!dateMillis || !nowMillis)
        return {};
    const std::optional<qint64> day = localDay(*dateMillis, context.timeZoneId);
    const std::optional<qint64> today = localDay(*nowMillis, context.timeZoneId);
    // Within the last week a weekday names the day without doubt; Today and Yesterday come
    // from dayLabel, like everywhere else.
    const bool lastWeek = day && today && *today - *day >= 2 && *today - *day <= 6;
    const QString dayText = lastWeek ? format(t, context, "EEE") : dayLabel(t, wallNow, context);
    return dayText + QLatin1Char(' ') + timeOfDay(t, context);
}

QString countdown(TimePoint date, TimePoint now, const TimeContext &context)
{
    const qint64 s = TimePoints::saturatingTruncate(date - now);
    if (isEnglish(context))
        return ReminderTime::countdown(date, now);
    //: Under an upcoming reminder, in capitals: the time left. %1 is a duration in the
    //: locale's short units ("1 Std., 5 Min."); keep the wrapper as short as the language
    //: allows ("in %1", "dans %1", "%1後").
    return QCoreApplication::translate("TimeFormat", "in %1").arg(localDuration(s, context));
}

QString completeDate(TimePoint t, const TimeContext &context)
{
    return format(t, context, "yMMMMEEEEd");
}

std::optional<qint64> daysBetween(TimePoint wallNow, TimePoint date, const TimeContext &context)
{
    const std::optional<double> dateMillis = CalendarWindow::clampedUnixMillis(date);
    const std::optional<double> nowMillis = CalendarWindow::clampedUnixMillis(wallNow);
    if (!dateMillis || !nowMillis)
        return std::nullopt;
    const std::optional<qint64> day = localDay(*dateMillis, context.timeZoneId);
    const std::optional<qint64> today = localDay(*nowMillis, context.timeZoneId);
    if (!day || !today)
        return std::nullopt;
    return *day - *today;
}

QString longDayAndTime(TimePoint t, const TimeContext &context)
{
    return format(t, context, "MMMMEEEEdjm");
}

} // namespace TimeFormat
