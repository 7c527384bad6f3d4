/*
 * Records in public lists and counters, in call order, each request the windows make, and does
 * nothing else. setStatus and setAccount let a test decide what the service reports, and each
 * emits the matching change signal, even when the value is unchanged.
 */
#include "FakeSyncService.h"

void FakeSyncService::discover(
    const QUrl &server, const QString &user, const QString &password, bool allowPlainHttp)
{
    discoveries.append({ server, user, password, allowPlainHttp });
}

void FakeSyncService::choose(const TaskList &list)
{
    chosen.append(list);
}

void FakeSyncService::createList(const QString &name)
{
    created.append(name);
}

void FakeSyncService::disconnectAccount()
{
    ++disconnects;
}

void FakeSyncService::syncNow()
{
    ++syncs;
}

void FakeSyncService::providePassword(const QString &password)
{
    passwords.append(password);
}

void FakeSyncService::setStatus(const SyncStatus &status)
{
    m_status = status;
    Q_EMIT statusChanged();
}

void FakeSyncService::setAccount(std::optional<Account> account)
{
    m_account = std::move(account);
    Q_EMIT accountChanged();
}
