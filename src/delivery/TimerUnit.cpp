#include "delivery/TimerUnit.h"

#include "store/Reminder.h"
#include "store/ShownText.h"

#include <QDateTime>
#include <QTimeZone>
#include <QUuid>

namespace {

const QString kPrefix = QStringLiteral("tollo-");
const QString kTimerSuffix = QStringLiteral(".timer");

// The identifier goes into unit names and D-Bus object paths, so only the exact canonical form
// of a UUID is accepted: no braces, no lower case, no surrounding text. The nil UUID is one too
// (the store file accepts it), though QUuid parses every malformed text to it as well.
bool isCanonicalUuid(const QString &identifier)
{
    return identifier.size() == 36 && uuidText(QUuid::fromString(identifier)) == identifier;
}

std::optional<QString> unitName(const QString &identifier, const QString &suffix)
{
    if (!isCanonicalUuid(identifier))
        return std::nullopt;
    return kPrefix + identifier + suffix;
}

} // namespace

namespace TimerUnit {

std::optional<QString> timerName(const QString &identifier)
{
    return unitName(identifier, kTimerSuffix);
}

std::optional<QString> serviceName(const QString &identifier)
{
    return unitName(identifier, QStringLiteral(".service"));
}

std::optional<QString> identifierOfTimer(const QString &unitName)
{
    if (!unitName.startsWith(kPrefix) || !unitName.endsWith(kTimerSuffix))
        return std::nullopt;
    const QString identifier
        = unitName.mid(kPrefix.size(), unitName.size() - kPrefix.size() - kTimerSuffix.size());
    if (!isCanonicalUuid(identifier))
        return std::nullopt;
    return identifier;
}

std::optional<QString> onCalendarUtc(qint64 unixSecond)
{
    // systemd's calendar specifications cover 1970..9999 only.
    constexpr qint64 kFirst = 0;
    constexpr qint64 kLast = 253402300799; // 9999-12-31 23:59:59 UTC
    if (unixSecond < kFirst || unixSecond > kLast)
        return std::nullopt;
    const QDateTime utc = QDateTime::fromSecsSinceEpoch(unixSecond, QTimeZone::utc());
    return utc.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) + QStringLiteral(" UTC");
}

QStringList deliveryArgv(
    const QString &executablePath, const QString &identifier, const QString &title)
{
    // systemd expands variables in every argument, argv[0] included.
    const auto escaped
        = [](QString text) { return text.replace(QLatin1Char('$'), QStringLiteral("$$")); };
    return { escaped(executablePath), QStringLiteral("--deliver"), identifier,
        escaped(ShownText::of(title)) };
}

} // namespace TimerUnit
