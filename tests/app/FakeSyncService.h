#pragma once

#include "sync/SyncService.h"

#include <QList>
#include <QStringList>

/// A sync service that records what the windows ask of it and says what a test tells it to.
class FakeSyncService final : public SyncService
{
    Q_OBJECT

public:
    struct Discovery
    {
        QUrl server;
        QString user;
        QString password;
        bool allowPlainHttp = false;
    };

    using SyncService::SyncService;

    std::optional<Account> account() const override { return m_account; }
    SyncStatus status() const override { return m_status; }

    void discover(const QUrl &server, const QString &user, const QString &password,
        bool allowPlainHttp) override;
    void cancelDiscovery() override { ++cancels; }
    void choose(const TaskList &list) override;
    void createList(const QString &name) override;
    void disconnectAccount() override;
    void syncNow() override;
    void providePassword(const QString &password) override;

    /// Sets the status and tells the windows.
    void setStatus(const SyncStatus &status);
    /// Sets the account (none: disconnected) and tells the windows.
    void setAccount(std::optional<Account> account);

    QList<Discovery> discoveries;
    QList<TaskList> chosen;
    QStringList created;
    QStringList passwords;
    int disconnects = 0;
    int cancels = 0;
    int syncs = 0;

private:
    std::optional<Account> m_account;
    SyncStatus m_status;
};
