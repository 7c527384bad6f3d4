/*
 * Pairs a test server with a Tollo sync service over temporary files. It uses a phone client to
 * make or name the list and an in-memory password keeper. The constructors pick the list and then
 * `restartService` builds the service. That service counts each sync that ends by watching its
 * status leave Syncing. `connectAccount` and `nextSyncEnds` wait on that count, and `local` and
 * `localCount` look up reminders in the local store.
 */
#include "integration/servers/ServerSyncSession.h"

#include "sync/SyncStatus.h"
#include "time/Clock.h"

#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

// A keyring that keeps what it is given, in memory.
class MemoryKeeper final : public PasswordKeeper
{
public:
    // Each call answers at once, before returning.
    void read(
        const QString &account, std::function<void(Outcome, std::optional<QString>)> done) override
    {
        if (m_kept.contains(account))
            return done(Outcome::Done, m_kept.value(account));
        done(Outcome::NotFound, std::nullopt);
    }
    void write(
        const QString &account, const QString &password, std::function<void(Outcome)> done) override
    {
        m_kept.insert(account, password);
        done(Outcome::Done);
    }
    void remove(const QString &account, std::function<void(Outcome)> done) override
    {
        m_kept.remove(account);
        done(Outcome::Done);
    }

private:
    QHash<QString, QString> m_kept;
};

} // namespace

// This constructor makes a new list on the server through the phone client; the other one uses a
// list that already exists.
ServerSyncSession::ServerSyncSession(CalDavTestServer &testServer, const QString &listId)
    : server(testServer)
    , phone(testServer.url(), testServer.user(), testServer.password())
    , files(SystemClock().now())
    , statePath(files.dir.path() + u"/state/Tollo/sync.json"_s)
    , keeper(std::make_unique<MemoryKeeper>())
{
    phone.setHome(server.homeUrl());
    list = phone.makeList(u"Tasks "_s + listId, listId);
    restartService();
}

ServerSyncSession::ServerSyncSession(CalDavTestServer &testServer, const QUrl &existingList)
    : server(testServer)
    , phone(testServer.url(), testServer.user(), testServer.password())
    , files(SystemClock().now())
    , statePath(files.dir.path() + u"/state/Tollo/sync.json"_s)
    , list(existingList)
    , keeper(std::make_unique<MemoryKeeper>())
{
    phone.setHome(server.homeUrl());
    restartService();
}

void ServerSyncSession::restartService()
{
    // The old service is destroyed before the new one is made, so two services never hold the same
    // store and state file at once.
    service.reset();
    CalDavSyncService::Timing timing;
    // Short debounce and backoff times keep each sync, and each retry, within a fraction of a
    // second of its cause.
    timing.debounce = 100ms;
    timing.backoff = { 500ms };
    service = std::make_unique<CalDavSyncService>(
        *files.store, *keeper, statePath, files.clock, timing);
    CalDavClient::Options options;
    options.timeout = 20s;
    service->setClientOptions(options);
    // Resetting `m_last` keeps the new service's first status from being compared with the old
    // one's.
    m_last = SyncStatus::Kind::Off;
    // The service is the connection's context, so destroying it drops this handler. For example,
    // Off→Syncing→Idle or Syncing→Error each count one ended sync.
    QObject::connect(
        service.get(), &SyncService::statusChanged, service.get(), [this, current = service.get()] {
            const SyncStatus::Kind kind = current->status().kind;
            if (kind != SyncStatus::Kind::Syncing && m_last == SyncStatus::Kind::Syncing)
                ++syncsEnded;
            m_last = kind;
        });
}

bool ServerSyncSession::connectAccount(int timeoutMs)
{
    QSignalSpy found(service.get(), &SyncService::listsFound);
    service->discover(server.url(), server.user(), server.password(), false);
    // Discovery gets its own 30-second wait; `timeoutMs` applies only to the first sync.
    if (!found.wait(30000))
        return false;
    const auto lists = found.constFirst().constFirst().value<QList<SyncService::TaskList>>();
    for (const SyncService::TaskList &candidate : lists) {
        // Trailing slashes are ignored, so the list matches whether or not its URL ends in one.
        if (candidate.url.matches(list, QUrl::StripTrailingSlash)) {
            const int before = syncsEnded;
            service->choose(candidate);
            return QTest::qWaitFor([&] { return syncsEnded > before; }, timeoutMs);
        }
    }
    qWarning("the list %s was not found", qPrintable(list.toString()));
    return false;
}

bool ServerSyncSession::nextSyncEnds(bool start, int timeoutMs)
{
    // A sync that runs already may have read the server before the change the caller just made
    // there: `syncNow` starts a new one after it.
    if (start && service->status().kind == SyncStatus::Kind::Syncing
        && !nextSyncEnds(false, timeoutMs))
        return false;
    const int before = syncsEnded;
    if (start)
        service->syncNow();
    return QTest::qWaitFor([&] { return syncsEnded > before; }, timeoutMs);
}

std::optional<Reminder> ServerSyncSession::local(const QString &text) const
{
    // Returns the first reminder with that text; `localCount` shows whether there are duplicates.
    for (const Reminder &reminder : files.store->reminders()) {
        if (reminder.text() == text)
            return reminder;
    }
    return std::nullopt;
}

int ServerSyncSession::localCount(const QString &text) const
{
    int count = 0;
    for (const Reminder &reminder : files.store->reminders())
        count += reminder.text() == text ? 1 : 0;
    return count;
}
