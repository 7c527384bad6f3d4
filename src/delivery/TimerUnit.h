#pragma once

#include <QString>
#include <QStringList>
#include <optional>

/// Names and settings of the transient systemd units that carry one notification request.
namespace TimerUnit {

/// `tollo-<ID>.timer` for a request identifier that is a UUID in its canonical text form
/// (36 characters, upper-case hexadecimal); nothing for any other identifier.
std::optional<QString> timerName(const QString &identifier);
/// `tollo-<ID>.service`, under the same rule.
std::optional<QString> serviceName(const QString &identifier);
/// The request identifier carried by a timer unit's name, if it is one of ours.
std::optional<QString> identifierOfTimer(const QString &unitName);

/// The `OnCalendar=` value for the start of a Unix second, written in UTC
/// (`2026-12-16 22:45:00 UTC`). Nothing for a second outside years 1970..9999.
std::optional<QString> onCalendarUtc(qint64 unixSecond);

/// The argument vector of the delivery service: the executable, "--deliver", the identifier and
/// the title as the row shows it (`ShownText`: an argument cannot hold U+0000 or a lone
/// surrogate) in one plain argument with each `$` doubled, because systemd expands `$VAR`.
QStringList deliveryArgv(
    const QString &executablePath, const QString &identifier, const QString &title);

} // namespace TimerUnit
