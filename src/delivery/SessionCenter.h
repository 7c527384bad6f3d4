#pragma once

#include <QString>

class NotificationCenter;

/// The notification centre of this login session, created on first use and kept for the life
/// of the process: systemd user timers where the user's systemd manager answers on the session
/// bus, otherwise the in-process centre. Waits for the manager's answer.
NotificationCenter *sessionNotificationCenter();

/// The same centre without waiting: a stand-in that takes calls at once and hands them over
/// once the manager has answered (or not, within a second), on the main thread's event loop.
NotificationCenter *sessionNotificationCenterChosenLater();

/// The program a reminder's timer runs: `tollo-deliver` beside `applicationPath` (build tree) or
/// in `../libexec/tollo` from it (installed) where it is there (it loads no GUI library, so the
/// notification comes sooner), else the application itself, which has the same delivery mode.
QString deliveryProgram(const QString &applicationPath);

/// The window program `tollo` for a program at `applicationPath`: itself, the one beside it
/// (the build tree), or `<prefix>/bin/tollo` for the delivery program in
/// `<prefix>/libexec/tollo`. Empty where there is none.
QString windowProgram(const QString &applicationPath);
