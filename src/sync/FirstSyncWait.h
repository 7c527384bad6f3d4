#pragma once

#include <chrono>
#include <functional>

class SyncService;

/// Holds a step back until the first sync of this run has brought in what changed elsewhere
/// (reminders answered on another device while this one was off), so that the step sees it.
namespace FirstSyncWait {

/// Runs `step` once, on this thread: at once where no account is connected; otherwise once a
/// sync that ran has ended, or the sync needs the user or stops, and after `bound` at the latest
/// (a slow or silent server delays nothing for long). Nothing runs if `sync` is destroyed first.
void then(SyncService &sync, std::chrono::milliseconds bound, std::function<void()> step);

} // namespace FirstSyncWait
