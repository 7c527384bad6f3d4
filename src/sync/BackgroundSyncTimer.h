#pragma once

#include <QByteArray>
#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

/// The background sync while no window runs: `tollo-sync.timer` (every 15 minutes, caught up
/// after the machine was off, with a small random delay) and `tollo-sync.service`, which runs
/// the delivery program with `--sync`. Both are unit files in `$XDG_CONFIG_HOME/systemd/user`,
/// enabled and started in the user's systemd manager over D-Bus; they exist only while an
/// account is connected. Asynchronous: each answer runs once on the thread of this object.
class BackgroundSyncTimer : public QObject
{
    Q_OBJECT

public:
    /// Why an install or removal did not complete (English, for the log); nothing on success.
    using Done = std::function<void(std::optional<QString> failure)>;

    static constexpr QLatin1StringView kTimerName { "tollo-sync.timer" };
    static constexpr QLatin1StringView kServiceName { "tollo-sync.service" };

    /// `program` is the absolute path of the program the service runs with `--sync` (the
    /// delivery program beside the running one, see `deliveryProgram`).
    BackgroundSyncTimer(QDBusConnection bus, QString program, QObject *parent = nullptr);

    /// Writes both unit files (0644, atomically), reloads the manager, enables the timer and
    /// starts it. Answers a failure where the path cannot be written into a unit file, a file
    /// cannot be written, or the manager refuses or does not answer; a failed install leaves
    /// no file behind.
    void install(Done done);
    /// Stops and disables the timer, deletes both files and reloads the manager. The files go
    /// even where the manager does not answer, so nothing starts a sync after the next login.
    void remove(Done done);

    /// What the sync service calls as an account is connected (true) or disconnected (false):
    /// `install` or `remove`, one at a time, so that a quick connect and disconnect end in the
    /// state asked for last. A failure goes to the log: the running Tollo syncs all the same.
    void setInstalled(bool installed);

    /// `$XDG_CONFIG_HOME/systemd/user` (default `~/.config/systemd/user`).
    static QString unitFolder();
    /// Whether the timer's unit file is in `unitFolder()`.
    static bool isInstalled();

    /// The timer unit file's text.
    static QByteArray timerUnit();
    /// The service unit file's text for `program`; nothing for a path that is not absolute or
    /// holds a control character, `"` or `\`.
    static std::optional<QByteArray> serviceUnit(const QString &program);
    /// `program` as the quoted executable word of an `ExecStart=` line, `%` doubled since
    /// systemd expands specifiers there. Nothing where `serviceUnit` gives nothing.
    static std::optional<QString> quotedExecPath(const QString &program);

Q_SIGNALS:
    /// `setInstalled` has carried out the last state asked for (or failed to).
    void settled();

private:
    void call(const QString &method, const QVariantList &arguments,
        std::function<void(std::optional<QString> error)> next);

    void settle();

    QDBusConnection m_bus;
    QString m_program;
    /// The state asked for that no operation has carried out yet.
    std::optional<bool> m_wanted;
    bool m_busy = false;
};
