/*
 * Turns ISO 8601 text into TimePoint values for test expectations, and turns a TimePoint back into
 * text for failure messages. Parsing goes through Qt's ISO reader and Unix milliseconds, so the
 * instant is fixed by the offset or Z written in the text.
 */
#include "IsoTime.h"

#include <QDateTime>
#include <cmath>

using namespace Qt::StringLiterals;

namespace IsoTime {

TimePoint at(const QString &iso)
{
    const QDateTime parsed = QDateTime::fromString(iso, Qt::ISODateWithMs);
    // Test data that does not parse stops the whole run, so a typo cannot silently become an
    // invalid instant.
    if (!parsed.isValid())
        qFatal("unreadable instant in test data: %s", qPrintable(iso));
    // Milliseconds divided by 1000 keep the fraction, so ".400" becomes 0.4 seconds past the whole
    // second.
    return TimePoints::fromUnixSeconds(static_cast<double>(parsed.toMSecsSinceEpoch()) / 1000.0);
}

QString describe(TimePoint t)
{
    const double unixSeconds = TimePoints::toUnixSeconds(t);
    // Values that are not finite, or that lie far beyond any date, are printed raw with 17
    // significant digits. This keeps the millisecond count computed below well inside qint64.
    if (!std::isfinite(unixSeconds) || std::abs(unixSeconds) > 1e14)
        return QString::number(t, 'g', 17);
    const auto millis = static_cast<qint64>(std::floor(unixSeconds * 1000.0));
    // Gives the UTC instant with milliseconds and the raw value to six decimals, so a
    // sub-millisecond difference between two values still shows up.
    return QDateTime::fromMSecsSinceEpoch(millis, Qt::UTC).toString(Qt::ISODateWithMs) + u" ("_s
        + QString::number(t, 'f', 6) + u')';
}

} // namespace IsoTime
