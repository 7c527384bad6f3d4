#include "cli/WhenReader.h"

#include "cli/CommandText.h"
#include "time/Recurrence.h"
#include "time/RepeatRule.h"
#include "time/TimePhraseParser.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QTimeZone>
#include <cmath>

namespace {

// A day without a time means 09:00, as a day typed in the composer without one.
constexpr int kDayHour = 9;

std::optional<TimePoint> wholeSecondAtOrAfter(TimePoint t)
{
    if (!std::isfinite(t))
        return std::nullopt;
    return TimePoints::fromUnixSeconds(std::ceil(TimePoints::toUnixSeconds(t)));
}

} // namespace

WhenReader::WhenReader(const TimeContext &context, const PhraseWords &words)
    : m_context(context)
    , m_parser(std::make_unique<TimePhraseParser>(context, words))
{ }

WhenReader::~WhenReader() = default;

std::optional<TimePoint> WhenReader::readAt(const QString &at, TimePoint now) const
{
    const QString given = at.trimmed();
    // ISO 8601, with a space or a T between date and time; without an offset it is wall time here.
    static const QRegularExpression iso(QStringLiteral(
        R"(^(\d{4}-\d{2}-\d{2})(?:[ T](\d{2}:\d{2}(?::\d{2}(?:\.\d+)?)?)(Z|[+-]\d{2}:?\d{2})?)?$)"));
    if (const QRegularExpressionMatch match = iso.match(given); match.hasMatch()) {
        const QDate date = QDate::fromString(match.captured(1), Qt::ISODate);
        const QTime time = match.hasCaptured(2) ? QTime::fromString(match.captured(2), Qt::ISODate)
                                                : QTime(kDayHour, 0);
        if (!date.isValid() || !time.isValid())
            return std::nullopt;
        QDateTime moment;
        if (match.hasCaptured(3)) {
            moment = QDateTime::fromString(
                match.captured(1) + u'T' + match.captured(2) + match.captured(3), Qt::ISODate);
        } else {
            const QTimeZone zone(m_context.timeZoneId);
            moment = QDateTime(date, time, zone.isValid() ? zone : QTimeZone::systemTimeZone());
            // A wall time inside a daylight-saving gap does not exist.
            if (moment.time() != time || moment.date() != date)
                return std::nullopt;
        }
        if (!moment.isValid())
            return std::nullopt;
        return TimePoints::fromUnixSeconds(double(moment.toMSecsSinceEpoch()) / 1000.0);
    }
    // A phrase alone: the parser reads phrases after a text, never a whole text.
    const QString carrier = QStringLiteral("x ");
    const auto phrase = m_parser->recognise(carrier + given, now);
    if (!phrase || phrase->start != carrier.size() || !phrase->repeat.isEmpty())
        return std::nullopt;
    return phrase->when;
}

std::variant<WhenReader::Request, WhenReader::Error> WhenReader::read(
    const QString &text, const QString &at, const QString &repeat, TimePoint now) const
{
    Request request;
    request.text = text.trimmed();
    if (CommandText::hasControlCharacters(request.text))
        return Error::ControlCharacters;
    std::optional<TimePoint> when;
    // A phrase's rule is completed as the composer completes it; a rule given as such is kept.
    bool fromPhrase = false;
    if (!at.isEmpty()) {
        when = readAt(at, now);
        if (!when)
            return Error::BadTime;
    } else if (const auto phrase = m_parser->recognise(request.text, now)) {
        request.text = phrase->remaining;
        when = phrase->when;
        request.repeat = phrase->repeat;
        fromPhrase = true;
    }
    if (request.text.isEmpty())
        return Error::EmptyText;
    if (!repeat.isEmpty()) {
        const QString rule = repeat.trimmed().toUpper();
        if (!Recurrence::check(rule, m_context.timeZoneId)) {
            request.repeat = rule;
        } else {
            // A repeat phrase ("every weekday at 8"), which may bring the time too.
            const QString carrier = QStringLiteral("x ");
            const auto phrase = m_parser->recognise(carrier + repeat.trimmed(), now);
            if (!phrase || phrase->start != carrier.size() || phrase->repeat.isEmpty())
                return Error::BadRule;
            request.repeat = phrase->repeat;
            fromPhrase = true;
            if (!when)
                when = phrase->when;
        }
    }
    if (!when)
        return Error::NoTime;
    when = wholeSecondAtOrAfter(*when);
    if (!when)
        return Error::BadTime;
    if (!(*when > now))
        return Error::Passed;
    request.at = *when;
    if (request.repeat.isEmpty())
        return request;
    request.zone = m_context.timeZoneId;
    // Named in wall-clock time, so that a series whose occurrence a gap moved does not drift.
    if (const auto shape = RepeatRule::repeatOf(request.repeat); shape && fromPhrase) {
        const QString rule = RepeatRule::forRepeat(*shape, request.at, request.zone);
        if (!rule.isEmpty())
            request.repeat = rule;
    }
    return request;
}
