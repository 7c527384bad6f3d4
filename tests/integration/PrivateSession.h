#pragma once

#include "store/Reminder.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>
#include <memory>
#include <optional>

/// A private login session for one test: its own runtime folder, session bus and, where wanted,
/// a real systemd user manager in a private mount namespace. Stops exactly what it started.
class PrivateSession
{
public:
    struct Options
    {
        /// Start a systemd user manager on the bus.
        bool systemd = true;
        /// Let the bus know a (never started) activatable notification server.
        bool activatableNotificationServer = false;
        /// Let the bus start this build's `tollo` for calls to `app.tollo.Tollo`, as the
        /// installed D-Bus service file does. Its output goes to `activatedLog()`.
        bool activatableTollo = false;
    };

    PrivateSession();
    ~PrivateSession();
    PrivateSession(const PrivateSession &) = delete;
    PrivateSession &operator=(const PrivateSession &) = delete;

    /// Why this machine cannot host a private systemd user manager, if it cannot.
    static std::optional<QString> systemdUnavailableReason();
    /// True where the suite must run everything rather than skip (env CI=true).
    static bool onCi();

    /// Starts the bus and, if asked, the manager. The error says what failed.
    std::optional<QString> start(Options options);
    void stop();

    /// Starts a manager with fresh state, as after a logout or reboot.
    std::optional<QString> startManager();
    /// Stops the manager; its transient units are gone with it.
    void stopManager();

    QString busAddress() const;
    QString runtimeDir() const;
    /// Data folder for the store file (`$XDG_DATA_HOME`).
    QString dataHome() const;
    /// The store file of this session's Tollo.
    QString storePath() const;
    /// Writes `reminders` as this session's store file, as Tollo would.
    bool writeStore(const ReminderList &reminders) const;
    /// What the processes the bus started wrote to stdout and stderr.
    QString activatedLog() const;

    /// State folder for the delivery journal (`$XDG_STATE_HOME`).
    QString stateHome() const;
    /// The environment for processes of this session: bus, runtime and XDG folders.
    QProcessEnvironment environment() const;

private:
    /// Waits until no other private session (of this or another test run) has a manager.
    void takeManagerTurn();

    std::unique_ptr<QTemporaryDir> m_dir;
    QProcess m_bus;
    QProcess m_manager;
    QString m_address;
    QString m_controlName;
    /// The shared lock held while this session may run a manager, or -1.
    int m_managerTurn = -1;
};
