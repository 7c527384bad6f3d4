#pragma once

#include <QDBusConnection>
#include <QString>
#include <functional>
#include <memory>

class ReminderStore;
class StoreLock;

/// The store file changed by the command line itself, where no Tollo runs to do it: as the
/// one writer of the store, under the store's lock (which the window also takes to load and
/// save), through a `ReminderStore` that registers the timers of what it adds and withdraws
/// those of what it removes with the session's notification centre, as the headless sync does.
class LocalStore
{
public:
    enum class Refusal {
        /// A Tollo owns its name on the bus (or that cannot be told): it is the one to ask.
        TolloRuns,
        /// Another process kept the store's lock.
        LockTaken,
        /// The file is there but cannot be read or decoded: left for the window to recover.
        Unreadable,
    };

    LocalStore(QString path, QDBusConnection bus);
    ~LocalStore();

    /// Takes the lock and loads the store; says why it cannot.
    std::optional<Refusal> open();
    /// After `open()` succeeded.
    ReminderStore &store();
    /// Lets go of the lock and runs `done` once the centre has taken every registration.
    void close(std::function<void()> done);

private:
    QString m_path;
    QDBusConnection m_bus;
    std::unique_ptr<StoreLock> m_lock;
    std::unique_ptr<ReminderStore> m_store;
};
