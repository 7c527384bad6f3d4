#pragma once

#include <QDBusConnection>
#include <QDBusUnixFileDescriptor>
#include <functional>

class QObject;

/// Keeps the machine awake for a moment: a logind inhibitor of sleep in delay mode
/// (`org.freedesktop.login1.Manager.Inhibit("sleep", "Tollo", why, "delay")` on the system bus),
/// held while its lock lives. A machine going to sleep meanwhile waits for its release (up to
/// logind's `InhibitDelayMaxSec`), so a reminder that woke it is shown before it sleeps again.
namespace SleepInhibitor {

/// Asks logind on `systemBus` for the lock; `done` runs once on the thread of `context` with
/// it, or with an invalid one where logind refused or is absent (then nothing is held, which
/// is silent to the user).
void take(const QDBusConnection &systemBus, QObject *context,
    std::function<void(QDBusUnixFileDescriptor lock)> done);

} // namespace SleepInhibitor
