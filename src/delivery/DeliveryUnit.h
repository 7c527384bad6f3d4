#pragma once

#include <QDBusConnection>
#include <QString>
#include <QStringList>
#include <optional>

/// A transient service of its own for a delivery that waits for the user. The reminder's timer
/// starts `tollo-<ID>.service`; were the wait to stay there, a snooze's new timer and service of
/// the same names could not be created until the wait ends.
namespace DeliveryUnit {

/// `tollo-<ID>-notification-<nonce>.service` for a canonical reminder id; nothing otherwise.
std::optional<QString> name(const QString &identifier, quint64 nonce);

/// The argument vector of the waiting delivery: the executable, "--deliver-and-wait", the id and
/// the title, each `$` doubled (systemd expands `$VAR` in command lines).
QStringList argv(const QString &executablePath, const QString &identifier, const QString &title);

/// The program that waits: the small `tollo-deliver` beside `tollo` (in the build tree as when
/// installed), else `tolloPath` itself.
QString waitingProgram(const QString &tolloPath);

/// Starts the waiting delivery of `title` in a unit of its own in the user's systemd manager on
/// `connection` (removed once it ends, stopped after the wait limit at the latest), run by
/// `waitingProgram(tolloPath)`. Blocks until the manager has answered; returns nothing on
/// success, else the reason.
std::optional<QString> start(const QDBusConnection &connection, const QString &tolloPath,
    const QString &title, const QString &identifier);

} // namespace DeliveryUnit
