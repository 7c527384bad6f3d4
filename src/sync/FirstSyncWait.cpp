/*
 * Holds the step in a shared slot that both a status watcher and a timer can trigger. Running it
 * empties the slot, so only the first trigger runs the step, and that run also deletes the helper
 * object that owns the watcher and the timer.
 */
#include "sync/FirstSyncWait.h"

#include "sync/SyncService.h"

#include <QTimer>
#include <memory>
#include <utility>

namespace FirstSyncWait {

void then(SyncService &sync, std::chrono::milliseconds bound, std::function<void()> step)
{
    // With no account, the step runs at once and synchronously.
    if (!sync.account())
        return step();
    // Owned by the service, so nothing runs once it is gone; deleted after the step.
    auto *waiting = new QObject(&sync);
    auto pending = std::make_shared<std::function<void()>>(std::move(step));
    const auto run = [waiting, pending] {
        if (!*pending)
            return;
        const auto once = std::exchange(*pending, {});
        waiting->deleteLater();
        once();
    };
    // A sync already under way counts as seen. Otherwise a non-Syncing status ends the wait only
    // where it needs the user or is Off, so a change before any sync starts does not end it.
    auto sawSyncing = std::make_shared<bool>(sync.status().kind == SyncStatus::Kind::Syncing);
    QObject::connect(&sync, &SyncService::statusChanged, waiting, [&sync, sawSyncing, run] {
        const SyncStatus status = sync.status();
        if (status.kind == SyncStatus::Kind::Syncing) {
            *sawSyncing = true;
            return;
        }
        if (*sawSyncing || status.needsUser() || status.kind == SyncStatus::Kind::Off)
            run();
    });
    // The bound timer also belongs to `waiting`, so it goes away with it once the step has run.
    QTimer::singleShot(bound, waiting, run);
}

} // namespace FirstSyncWait
