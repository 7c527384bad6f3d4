#pragma once

#include <QString>
#include <chrono>
#include <memory>

/// The lock of one reminder store: whoever holds it is the one process that loads and writes
/// that store at this moment (the window to load and save, the delivery program to apply a
/// snooze while no window runs). An advisory `flock` on the store's folder, so no file is
/// added beside the store. Taking it again in a process that holds it succeeds at once.
/// Confined to the thread that takes it.
class StoreLock
{
public:
    /// Waits at most `bound` for the lock of the store at `storePath`. Without it after that
    /// (another process kept it), the holder is told so by `held()` being false; where no lock
    /// can be had at all (a folder that cannot be opened), it counts as held.
    StoreLock(const QString &storePath, std::chrono::milliseconds bound);
    ~StoreLock();
    StoreLock(const StoreLock &) = delete;
    StoreLock &operator=(const StoreLock &) = delete;

    bool held() const { return m_held; }

    /// How long the store waits for it before it loads or saves regardless.
    static constexpr std::chrono::milliseconds kDefaultBound { 5000 };

private:
    QString m_folder;
    int m_fd = -1;
    bool m_held = false;
    bool m_counted = false;
};
