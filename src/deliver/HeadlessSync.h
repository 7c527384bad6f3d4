#pragma once

/// `--sync`: one sync of the reminders with the connected account, without a window, as the
/// background timer runs it. Where a Tollo runs, it is asked to sync (it owns the store) and
/// this process ends; otherwise the store file is synced under the store's lock and the timers
/// of the changed reminders are registered. Never prompts: without a password in the Secret
/// Service nothing is synced and stderr says why. Returns the exit code (see `SyncExit`).
int runSyncMode(char *program);

/// Exit codes of `--sync`.
namespace SyncExit {
/// Synced; or the running Tollo took the request; or no account is connected.
inline constexpr int kDone = 0;
/// The sync failed (server, credentials, store file); stderr says why.
inline constexpr int kFailed = 1;
/// No password: no Secret Service answers, or it keeps none for the account.
inline constexpr int kNoPassword = 3;
} // namespace SyncExit
