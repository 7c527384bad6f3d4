/*
 * Keeps the reminder store in sync with one CalDAV task list, from finding an account through
 * repeated sync runs. `discover` and `createList` work through a separate discovery client and the
 * `Pending` record. `choose` saves that as the account in `SyncState` and has `makeClient` build
 * the client, the `CalDavTaskList` and the `SyncEngine`, each borrowing the one before. The
 * debounce, interval and retry timers all call `autoSync`, which hands over to `runSync`.
 * `finished` turns the engine's result into a status through `statusFor` and then halts, backs off
 * or queues one more run. Each asynchronous answer checks a `QPointer` first, so nothing happens
 * once the service is gone.
 */
#include "sync/CalDavSyncService.h"

#include "store/ReminderStore.h"
#include "sync/CalDavTaskList.h"
#include "sync/PasswordKeeper.h"
#include "sync/StoreSyncTarget.h"
#include "sync/SyncEngine.h"
#include "sync/SyncLogging.h"
#include "sync/SyncNetwork.h"
#include "sync/SyncState.h"
#include "time/Clock.h"

#include <QPointer>
#include <algorithm>
#include <utility>

using namespace std::chrono;

namespace {

// Several network errors share the Unreachable kind and differ only in their cause, so the window
// can tell them apart: Timeout gives Unreachable with cause NoAnswer, and ConnectionRefused gives
// Unreachable with cause ConnectionRefused.
SyncStatus statusFor(const CalDavClient::Result &result)
{
    SyncStatus status;
    status.detail = result.detail;
    switch (result.error) {
    case CalDavClient::Error::None:
        status.kind = SyncStatus::Kind::Synced;
        break;
    case CalDavClient::Error::WrongCredentials:
        status.kind = SyncStatus::Kind::WrongCredentials;
        break;
    case CalDavClient::Error::Unreachable:
        status.kind = SyncStatus::Kind::Unreachable;
        break;
    case CalDavClient::Error::ConnectionRefused:
        status.kind = SyncStatus::Kind::Unreachable;
        status.cause = SyncStatus::Cause::ConnectionRefused;
        break;
    case CalDavClient::Error::HostNotFound:
        status.kind = SyncStatus::Kind::Unreachable;
        status.cause = SyncStatus::Cause::HostNotFound;
        break;
    case CalDavClient::Error::Timeout:
        status.kind = SyncStatus::Kind::Unreachable;
        status.cause = SyncStatus::Cause::NoAnswer;
        break;
    case CalDavClient::Error::NotCalDav:
        status.kind = SyncStatus::Kind::Failed;
        status.cause = SyncStatus::Cause::NotCalDav;
        break;
    case CalDavClient::Error::CertificateUntrusted:
        status.kind = SyncStatus::Kind::CertificateUntrusted;
        break;
    case CalDavClient::Error::NotFound:
        // A member that is gone is settled by the engine: what reaches here is the list itself.
        status.kind = SyncStatus::Kind::Failed;
        status.cause = SyncStatus::Cause::ListGone;
        break;
    // These errors end as Failed with no cause, which `finished` retries after a growing pause
    // like any other failure except credentials and certificate.
    case CalDavClient::Error::PreconditionFailed:
    case CalDavClient::Error::NeedsFullListing:
    case CalDavClient::Error::InsecureRefused:
    case CalDavClient::Error::RedirectRefused:
    case CalDavClient::Error::TooLarge:
    case CalDavClient::Error::Malformed:
    case CalDavClient::Error::Refused:
    case CalDavClient::Error::Unavailable:
        status.kind = SyncStatus::Kind::Failed;
        break;
    }
    return status;
}

} // namespace

// Nothing here makes the client or the engine: only `makeClient` does, so `autoSync` and `syncNow`
// do nothing until a password is known.
CalDavSyncService::CalDavSyncService(ReminderStore &store, PasswordKeeper &keeper,
    QString statePath, std::shared_ptr<const Clock> clock, Timing timing, QObject *parent)
    : SyncService(parent)
    , m_store(store)
    , m_keeper(keeper)
    , m_clock(std::move(clock))
    , m_timing(std::move(timing))
    , m_state(std::make_unique<SyncState>(std::move(statePath)))
    , m_target(std::make_unique<StoreSyncTarget>(store))
{
    // `finished` picks its pause at index min(failures, size − 1), which needs at least one entry,
    // so the interval becomes the only pause.
    if (m_timing.backoff.isEmpty())
        m_timing.backoff.append(m_timing.interval);
    m_debounce.setSingleShot(true);
    m_debounce.setInterval(m_timing.debounce);
    connect(&m_debounce, &QTimer::timeout, this, &CalDavSyncService::autoSync);
    m_interval.setInterval(m_timing.interval);
    connect(&m_interval, &QTimer::timeout, this, &CalDavSyncService::autoSync);
    m_retry.setSingleShot(true);
    connect(&m_retry, &QTimer::timeout, this, &CalDavSyncService::autoSync);
    // Each change restarts the single-shot debounce, so a burst of edits within one debounce
    // interval leads to a single sync.
    connect(&m_store, &ReminderStore::remindersChanged, this, [this] {
        // The sync's own changes ask for no further sync.
        if (m_state->account && !m_target->applying())
            m_debounce.start();
    });
}

// The state file is at the default path, and the service uses the system clock and the default
// Timing.
CalDavSyncService::CalDavSyncService(ReminderStore &store, PasswordKeeper &keeper, QObject *parent)
    : CalDavSyncService(
        store, keeper, SyncState::defaultPath(), std::make_shared<SystemClock>(), Timing {}, parent)
{ }

CalDavSyncService::~CalDavSyncService()
{
    dropClient();
}

void CalDavSyncService::setBackgroundTimer(std::function<void(bool installed)> install)
{
    m_installTimer = std::move(install);
}

void CalDavSyncService::setClientOptions(CalDavClient::Options options)
{
    m_options = options;
}

// Without a saved account the status goes back to its default and no timer starts. With one, the
// first sync waits for `readPassword`, since `autoSync` needs an engine.
void CalDavSyncService::start()
{
    m_state->load();
    if (!m_state->account) {
        setStatus({});
        return;
    }
    Q_EMIT accountChanged();
    // Where an earlier run could not install it, or the user removed it.
    installTimer(true);
    m_interval.start();
    readPassword();
}

std::optional<SyncService::Account> CalDavSyncService::account() const
{
    return m_state->account;
}

SyncStatus CalDavSyncService::status() const
{
    return m_status;
}

void CalDavSyncService::discover(
    const QUrl &server, const QString &user, const QString &password, bool allowPlainHttp)
{
    // The password is kept here until `choose`, which writes it to the keeper only once a list is
    // picked.
    m_pending = Pending { server, user, password, allowPlainHttp };
    // Assigning here destroys any earlier discovery client, so that client's late answer fails the
    // pointer check below.
    m_discoveryClient
        = SyncNetwork::makeClient(server, user, password, optionsFor(allowPlainHttp));
    QPointer<CalDavSyncService> self(this);
    CalDavClient *client = m_discoveryClient.get();
    client->discover([self, client](CalDavClient::Result result, QList<TaskList> lists) {
        // The answer is dropped after `cancelDiscovery`, or after a newer `discover` replaced the
        // client that is answering.
        if (!self || self->m_discoveryClient.get() != client)
            return;
        if (!result.ok()) {
            qCInfo(lcSync) << "discovery failed:" << int(result.error) << result.detail;
            Q_EMIT self->discoveryFailed(statusFor(result));
            return;
        }
        Q_EMIT self->listsFound(lists);
    });
}

void CalDavSyncService::cancelDiscovery()
{
    if (m_discoveryClient)
        qCInfo(lcSync) << "discovery cancelled";
    // The client's end aborts its requests; none of them answers any more.
    m_discoveryClient.reset();
    m_pending.reset();
}

void CalDavSyncService::choose(const TaskList &list)
{
    if (!m_pending) {
        qCWarning(lcSync) << "a task list chosen before an account was discovered";
        return;
    }
    // The record is copied first because `m_pending.reset()` destroys it.
    const Pending pending = *m_pending;
    m_pending.reset();
    m_discoveryClient.reset();
    dropClient();
    // Picking again the same server, user and list URL keeps the saved sync state, so the next run
    // goes on from it rather than starting over.
    const bool sameList = m_state->account && m_state->account->server == pending.server
        && m_state->account->user == pending.user && m_state->account->list.url == list.url;
    if (!sameList) {
        // Another list: nothing agreed with the old one holds for it.
        m_state->clear();
    }
    m_state->account = Account { pending.server, pending.user, list };
    m_state->allowPlainHttp = pending.allowPlainHttp;
    m_state->save();
    // A newly chosen account clears any halt and the count of failures in a row.
    m_halted = false;
    m_failures = 0;
    // The client below uses the pending password whatever the keeper answers, so a failed write
    // only loses it at the next start.
    m_keeper.write(SyncState::keychainAccount(pending.server, pending.user), pending.password,
        [](PasswordKeeper::Outcome outcome) {
            if (outcome != PasswordKeeper::Outcome::Done)
                qCInfo(lcSync) << "the password is kept for this run only: no Secret Service";
        });
    makeClient(pending.password);
    Q_EMIT accountChanged();
    installTimer(true);
    m_interval.start();
    runSync();
}

// This needs a discovery in progress. On success the new list is chosen as if the user had picked
// it, and `choose` takes the credentials from `m_pending`.
void CalDavSyncService::createList(const QString &name)
{
    if (!m_pending || !m_discoveryClient) {
        qCWarning(lcSync) << "a task list made before an account was discovered";
        return;
    }
    QPointer<CalDavSyncService> self(this);
    CalDavClient *client = m_discoveryClient.get();
    client->makeList(name, [self, client](CalDavClient::Result result, TaskList list) {
        if (!self || self->m_discoveryClient.get() != client)
            return;
        if (!result.ok()) {
            Q_EMIT self->discoveryFailed(statusFor(result));
            return;
        }
        self->choose(list);
    });
}

void CalDavSyncService::disconnectAccount()
{
    if (!m_state->account)
        return;
    // Computed before `m_state->clear()` wipes the account that the key is built from.
    const QString entry
        = SyncState::keychainAccount(m_state->account->server, m_state->account->user);
    dropClient();
    m_debounce.stop();
    m_interval.stop();
    m_retry.stop();
    m_again = false;
    m_halted = false;
    m_failures = 0;
    m_state->clear();
    // The outcome of the removal is ignored.
    m_keeper.remove(entry, [](PasswordKeeper::Outcome) {});
    installTimer(false);
    Q_EMIT accountChanged();
    setStatus({});
}

void CalDavSyncService::syncNow()
{
    // The user asks: whatever stopped the syncs is tried again.
    m_halted = false;
    if (!m_state->account || !m_engine)
        return;
    // A running sync is not interrupted: `m_again` makes `finished` schedule another run through
    // the debounce.
    if (m_engine->isRunning()) {
        m_again = true;
        return;
    }
    runSync();
}

// Besides storing the password, this rebuilds the client and clears the halt, which is the way out
// after WrongCredentials.
void CalDavSyncService::providePassword(const QString &password)
{
    if (!m_state->account)
        return;
    m_keeper.write(SyncState::keychainAccount(m_state->account->server, m_state->account->user),
        password, [](PasswordKeeper::Outcome) {});
    makeClient(password);
    m_halted = false;
    m_failures = 0;
    runSync();
}

// This assumes `m_state->account` is set, since it dereferences it.
void CalDavSyncService::readPassword()
{
    QPointer<CalDavSyncService> self(this);
    m_keeper.read(SyncState::keychainAccount(m_state->account->server, m_state->account->user),
        [self](PasswordKeeper::Outcome outcome, std::optional<QString> password) {
            // The answer is ignored where the account was disconnected meanwhile, or where an
            // engine already exists, for example because `providePassword` answered first.
            if (!self || !self->m_state->account || self->m_engine)
                return;
            if (outcome != PasswordKeeper::Outcome::Done || !password) {
                SyncStatus status;
                status.kind = SyncStatus::Kind::NeedsPassword;
                // This is true only where the keeper answered NotFound, meaning a Secret Service
                // exists but holds no entry for this account.
                status.keyringAnswers = outcome == PasswordKeeper::Outcome::NotFound;
                status.lastSynced = self->m_status.lastSynced;
                self->setStatus(status);
                return;
            }
            self->makeClient(*password);
            self->runSync();
        });
}

// The shared options, with plain HTTP allowed or refused per account.
CalDavClient::Options CalDavSyncService::optionsFor(bool allowPlainHttp) const
{
    CalDavClient::Options options = m_options;
    options.allowPlainHttp = allowPlainHttp;
    return options;
}

// This assumes a connected account. The old chain is dropped first because the new engine, list
// and client replace objects that borrow one another.
void CalDavSyncService::makeClient(const QString &password)
{
    dropClient();
    const Account &account = *m_state->account;
    m_client = SyncNetwork::makeClient(
        account.server, account.user, password, optionsFor(m_state->allowPlainHttp));
    m_list = std::make_unique<CalDavTaskList>(*m_client, account.list.url);
    m_engine = std::make_unique<SyncEngine>(*m_list, *m_state, *m_target, m_clock);
    // Progress keeps the rest of the current status, such as lastSynced, and only sets the kind
    // and the done and total counts.
    connect(m_engine.get(), &SyncEngine::progress, this, [this](int done, int total) {
        SyncStatus status = m_status;
        status.kind = SyncStatus::Kind::Syncing;
        status.done = done;
        status.total = total;
        setStatus(status);
    });
    // The counts are held until `finished` reads them and resets them with `std::exchange`.
    connect(m_engine.get(), &SyncEngine::sentAgain, this, [this](int count, bool listWasEmpty) {
        m_sentAgain = { count, listWasEmpty };
    });
}

void CalDavSyncService::dropClient()
{
    // The engine refers to the list and the list to the client.
    m_engine.reset();
    m_list.reset();
    m_client.reset();
}

void CalDavSyncService::autoSync()
{
    if (m_halted || !m_engine)
        return;
    if (m_engine->isRunning()) {
        m_again = true;
        return;
    }
    runSync();
}

// The debounce and retry timers are stopped because this run covers what they were waiting for.
void CalDavSyncService::runSync()
{
    if (!m_engine || m_engine->isRunning())
        return;
    m_debounce.stop();
    m_retry.stop();
    SyncStatus status;
    status.kind = SyncStatus::Kind::Syncing;
    status.lastSynced = m_status.lastSynced;
    setStatus(status);
    QPointer<CalDavSyncService> self(this);
    m_engine->run([self](CalDavClient::Result result) {
        if (self)
            self->finished(result);
    });
}

void CalDavSyncService::finished(const CalDavClient::Result &result)
{
    SyncStatus status = statusFor(result);
    status.lastSynced = m_status.lastSynced;
    // The pair is reset here, so one run's counts are never reported for a later run.
    const auto sentAgain = std::exchange(m_sentAgain, {});
    switch (status.kind) {
    case SyncStatus::Kind::Synced:
        m_failures = 0;
        // lastSynced moves forward only on success; every other kind keeps the previous time.
        status.lastSynced = m_clock->now();
        status.sentAgain = sentAgain.first;
        status.listWasEmpty = sentAgain.second;
        break;
    case SyncStatus::Kind::WrongCredentials:
    case SyncStatus::Kind::CertificateUntrusted:
        // A halt stops `autoSync` until `syncNow`, `providePassword` or `choose` clears it, and it
        // drops any queued run.
        m_halted = true;
        m_again = false;
        break;
    // With the default backoff of 1, 2, 5, 10 and 15 minutes, the first failure waits 1 minute.
    // The seventh failure in a row uses index min(6, 4) = 4, which is 15 minutes.
    default: {
        // The server may come back: tried again after a pause that grows with each failure.
        const milliseconds pause
            = m_timing.backoff.at(std::min<qsizetype>(m_failures, m_timing.backoff.size() - 1));
        ++m_failures;
        // The pause is added to the clock's value in seconds, so a 1-minute pause adds 60.0.
        status.retryAt = m_clock->now() + double(pause.count()) / 1000.0;
        m_retry.start(pause);
        // The retry timer stands in for any queued run, so no extra sync follows a failure.
        m_again = false;
        break;
    }
    }
    setStatus(status);
    // The queued run goes through the debounce rather than starting at once.
    if (m_again) {
        m_again = false;
        m_debounce.start();
    }
}

// An equal status emits nothing, so repeated progress with the same counts sends no signal.
void CalDavSyncService::setStatus(SyncStatus status)
{
    if (status == m_status)
        return;
    m_status = std::move(status);
    Q_EMIT statusChanged();
}

// This does nothing where no installer was set with `setBackgroundTimer`.
void CalDavSyncService::installTimer(bool installed)
{
    if (m_installTimer)
        m_installTimer(installed);
}

// Its meta-object here rather than among the library's others: a program that uses the engine
// alone then links neither the HTTP client nor the keychain.
#include "moc_CalDavSyncService.cpp"
