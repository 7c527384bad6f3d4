#pragma once

#include "sync/CalDavClient.h"
#include "sync/SyncService.h"

#include <QList>
#include <QTimer>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

class CalDavTaskList;
class Clock;
class PasswordKeeper;
class ReminderStore;
class StoreSyncTarget;
class SyncEngine;
class SyncState;

/// Sync of the window's store with one CalDAV task list: at start, a second after each change
/// of the reminders, every five minutes while running; with growing pauses while the server
/// cannot be reached, and not at all after the server refused the password, until the user acts.
class CalDavSyncService final : public SyncService
{
    Q_OBJECT

public:
    struct Timing
    {
        std::chrono::milliseconds debounce { 1000 };
        std::chrono::milliseconds interval { std::chrono::minutes(5) };
        /// The pauses after each failed try in a row; the last repeats.
        QList<std::chrono::milliseconds> backoff { std::chrono::minutes(1), std::chrono::minutes(2),
            std::chrono::minutes(5), std::chrono::minutes(10), std::chrono::minutes(15) };
    };

    /// `store` and `keeper` must outlive the service. The state lives at `statePath`
    /// (`SyncState::defaultPath()` in production).
    CalDavSyncService(ReminderStore &store, PasswordKeeper &keeper, QString statePath,
        std::shared_ptr<const Clock> clock, Timing timing, QObject *parent = nullptr);
    CalDavSyncService(ReminderStore &store, PasswordKeeper &keeper, QObject *parent = nullptr);
    ~CalDavSyncService() override;

    /// Called with true once an account is connected (and at start where one is), false once
    /// disconnected: installs or removes the background sync timer.
    void setBackgroundTimer(std::function<void(bool installed)> install);
    /// Options for the HTTP client (tests shorten the time bound).
    void setClientOptions(CalDavClient::Options options);

    /// Loads the state, reads the password and runs the first sync where an account is connected.
    void start();

    std::optional<Account> account() const override;
    SyncStatus status() const override;
    void discover(const QUrl &server, const QString &user, const QString &password,
        bool allowPlainHttp) override;
    void cancelDiscovery() override;
    void choose(const TaskList &list) override;
    void createList(const QString &name) override;
    void disconnectAccount() override;
    void syncNow() override;
    void providePassword(const QString &password) override;

private:
    void readPassword();
    void makeClient(const QString &password);
    void dropClient();
    /// A sync the timers ask for: skipped while the user has to act.
    void autoSync();
    void runSync();
    void finished(const CalDavClient::Result &result);
    void setStatus(SyncStatus status);
    void installTimer(bool installed);
    CalDavClient::Options optionsFor(bool allowPlainHttp) const;

    ReminderStore &m_store;
    PasswordKeeper &m_keeper;
    std::shared_ptr<const Clock> m_clock;
    Timing m_timing;
    std::unique_ptr<SyncState> m_state;
    std::unique_ptr<StoreSyncTarget> m_target;
    CalDavClient::Options m_options;
    std::function<void(bool)> m_installTimer;

    /// The account being discovered (before `choose`), with its password.
    struct Pending
    {
        QUrl server;
        QString user;
        QString password;
        bool allowPlainHttp = false;
    };
    std::optional<Pending> m_pending;
    std::unique_ptr<CalDavClient> m_discoveryClient;

    std::unique_ptr<CalDavClient> m_client;
    std::unique_ptr<CalDavTaskList> m_list;
    std::unique_ptr<SyncEngine> m_engine;
    SyncStatus m_status;
    /// What the running sync sent again (`SyncEngine::sentAgain`): how many, and whether the list
    /// was empty.
    std::pair<int, bool> m_sentAgain { 0, false };
    int m_failures = 0;
    /// A change came while a sync ran: another follows.
    bool m_again = false;
    /// The server refused the password or its certificate: no sync until the user acts.
    bool m_halted = false;
    QTimer m_debounce;
    QTimer m_interval;
    QTimer m_retry;
};
