#pragma once

#include <QString>

/// The per-user XDG autostart entry that re-registers the reminders at login, since the
/// transient timers of the user's systemd manager do not survive a logout or reboot.
class Autostart
{
public:
    enum class Result {
        /// The entry was missing or pointed elsewhere and has been written.
        Written,
        /// The entry already runs this executable, or the user has turned it off.
        Kept,
        /// The entry could not be written (or the path cannot be expressed in one).
        Failed,
    };

    /// `$XDG_CONFIG_HOME/autostart/app.tollo.Tollo-resync.desktop` (default `~/.config`).
    static QString entryPath();

    /// The entry's `Exec=` value running `executablePath --resync`, quoted and escaped as the
    /// desktop entry format requires. Empty for a path with control characters.
    static QString execLine(const QString &executablePath);

    /// Writes the entry unless it already runs `executablePath` or has been hidden by the user.
    static Result ensureResyncEntry(const QString &executablePath);
};
