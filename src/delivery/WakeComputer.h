#pragma once

#include <QCoreApplication>
#include <QDBusConnection>
#include <QString>
#include <optional>

/// The opt-in setting "Wake the computer for reminders": reminders' timers get `WakeSystem=yes`
/// where the user's systemd manager may wake the machine (it holds CAP_WAKE_ALARM, which
/// systemd 254 and later grant to local sessions).
class WakeComputer
{
    Q_DECLARE_TR_FUNCTIONS(WakeComputer)

public:
    /// The setting's key in `$XDG_CONFIG_HOME/Tollo/Tollo.ini`.
    static QString key();
    /// Whether the user asked for it; off unless set.
    static bool enabled();
    static void setEnabled(bool enabled);

    /// Why the user manager on `sessionBus` cannot wake the computer, in plain words for the
    /// settings; nothing where it can. Asks the bus for the manager's process and reads its
    /// capabilities and version: a blocking call of a moment.
    static std::optional<QString> unavailableReason(const QDBusConnection &sessionBus);

    /// The reason for a manager found (or not), on a machine with a clock that can wake it (an
    /// RTC with `wakealarm`) or not, of `version` (0 where unknown), holding CAP_WAKE_ALARM or not.
    static std::optional<QString> reasonFor(
        bool managerFound, bool wakeClock, int version, bool mayWake);
    /// Whether the machine has a clock that can wake it: `/sys/class/rtc/<rtc>/wakealarm`.
    static bool hasWakeClock();
    /// Whether a `/proc/<pid>/status` text grants CAP_WAKE_ALARM (bit 35 of `CapEff`).
    static bool grantsWakeAlarm(const QByteArray &status);
};
