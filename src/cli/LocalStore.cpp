#include "cli/LocalStore.h"

#include "deliver/TolloOnBus.h"
#include "delivery/SessionCenter.h"
#include "store/NotificationCenter.h"
#include "store/ReminderFile.h"
#include "store/ReminderStore.h"
#include "store/StoreLock.h"
#include "time/Clock.h"

#include <variant>

LocalStore::LocalStore(QString path, QDBusConnection bus)
    : m_path(std::move(path))
    , m_bus(std::move(bus))
{ }

LocalStore::~LocalStore() = default;

std::optional<LocalStore::Refusal> LocalStore::open()
{
    m_lock = std::make_unique<StoreLock>(m_path, StoreLock::kDefaultBound);
    if (!m_lock->held())
        return Refusal::LockTaken;
    // Under the lock: a Tollo claims its name before it takes the lock to load the store, so one
    // that starts now loads what this process saves.
    if (tolloRuns(m_bus))
        return Refusal::TolloRuns;
    const auto loaded = ReminderFile::load(m_path);
    if (const auto *error = std::get_if<ReminderFile::LoadError>(&loaded);
        error && *error != ReminderFile::LoadError::Missing)
        return Refusal::Unreadable;
    m_store = std::make_unique<ReminderStore>(
        std::make_shared<SystemClock>(), m_path, sessionNotificationCenter());
    return std::nullopt;
}

ReminderStore &LocalStore::store()
{
    return *m_store;
}

void LocalStore::close(std::function<void()> done)
{
    m_lock.reset();
    if (!m_store)
        return done();
    m_store->center()->whenIdle(std::move(done));
}
