#pragma once

#include "store/NotificationCenter.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QHash>
#include <QList>
#include <QString>
#include <QTimer>

#include <functional>
#include <optional>


/// Keeps each request as a transient timer and service in the user's systemd manager
/// (`tollo-<ID>.timer`, `tollo-<ID>.service`), so it fires even after the application has quit.
/// The service runs the application's executable in delivery mode. Every D-Bus call is
/// asynchronous; the operations for one identifier run strictly in the order they were made.
class SystemdNotificationCenter : public NotificationCenter
{
    Q_OBJECT

public:
    /// `executablePath` is the program the delivery service runs with "--deliver <id> <title>".
    SystemdNotificationCenter(QDBusConnection connection, QString executablePath,
                              QObject *parent = nullptr);
    ~SystemdNotificationCenter() override;

    void requestAuthorization(std::function<void()> done) override;
    void authorizationStatus(std::function<void(AuthorizationStatus)> done) override;
    /// Waits for earlier additions and withdrawals, then lists the waiting `tollo-*.timer` units.
    void pendingIdentifiers(std::function<void(QStringList)> done) override;
    void add(const NotificationRequest &request) override;
    void removePending(const QString &identifier) override;

    Keeping keeping() const override { return Keeping::BeyondProcess; }
    /// Runs `done` once every addition and withdrawal made so far has been carried out (or has
    /// failed) in the manager.
    void whenIdle(std::function<void()> done) override;

    /// `fallback` holds each request from its addition until its timer waits in the manager for
    /// a second still ahead, and keeps it where the manager refuses it in the end
    /// (`requestRefused` says so); it fires it while this process runs. So a request whose start
    /// is still retried when its second comes is shown then. Must outlive this centre.
    void setFallback(NotificationCenter *fallback) { m_fallback = fallback; }

    /// How often a refused start is tried again, waiting twice as long each time from
    /// `kFirstRetryMs`: a unit of the same name still unloading, a manager restarting. A later
    /// addition or withdrawal of the same identifier ends the retries and takes over.
    static constexpr int kStartAttempts = 8;
    static constexpr int kFirstRetryMs = 100;

    /// Whether a systemd user manager answers on `connection`, waiting at most `timeoutMs`.
    static bool isAvailable(const QDBusConnection &connection, int timeoutMs);

private Q_SLOTS:
    void onJobRemoved(const QDBusMessage &signal);

private:
    using Step = std::function<void(std::function<void()> next)>;

    void subscribe();
    void enqueue(const QString &identifier, Step step);
    void runFront(const QString &identifier);
    void call(const QDBusMessage &message, std::function<void(const QDBusMessage &)> answer);
    void afterJob(const QDBusMessage &reply, std::function<void()> next);
    void stopTimer(const QString &identifier, std::function<void()> next);
    void startUnits(const NotificationRequest &request, int attempt, std::function<void()> next);
    /// Whether timers get `WakeSystem=yes`: the user asked for it and the manager may.
    bool mayWakeComputer();
    void registered(const NotificationRequest &request);
    void refused(const NotificationRequest &request);
    bool superseded(const QString &identifier) const;
    void resetFailed(const QString &identifier, std::function<void()> next);
    void notifyIfIdle();

    QDBusConnection m_connection;
    std::optional<bool> m_mayWake;
    QString m_executablePath;
    /// Per identifier, the operations not yet finished; the first one is running.
    QHash<QString, QList<Step>> m_queues;
    /// Continuations waiting for a job of the manager to finish, by job object path.
    QHash<QString, std::function<void()>> m_jobWaiters;
    QList<std::function<void()>> m_idleWaiters;
    /// The pause before the next start attempt, by identifier.
    QHash<QString, QTimer *> m_retryWaits;
    NotificationCenter *m_fallback = nullptr;
};
