#pragma once

#include "time/TimePoint.h"

#include <QString>
#include <optional>

/// Where sync stands, as the settings window and the main window tell it.
struct SyncStatus
{
    enum class Kind {
        /// No account connected.
        Off,
        /// A sync is running (see `done` and `total` for a first sync's progress).
        Syncing,
        /// The last sync finished; `lastSynced` says when.
        Synced,
        /// The server refused the user name or password (401/403).
        WrongCredentials,
        /// The server could not be reached; `retryAt` says when the next try is.
        Unreachable,
        /// The server's TLS certificate is not trusted by the system.
        CertificateUntrusted,
        /// No password: no Secret Service keeps it, and this run has not been told it yet.
        NeedsPassword,
        /// Anything else (a malformed answer, a refused request); `detail` says what.
        Failed,
    };

    /// What exactly went wrong, where the client could tell (with `Unreachable` or `Failed`).
    enum class Cause {
        Unknown,
        /// Nothing listens at the address's port.
        ConnectionRefused,
        /// The host name could not be resolved.
        HostNotFound,
        /// The server took longer than the time bound to answer.
        NoAnswer,
        /// The server answers, but it is no CalDAV server.
        NotCalDav,
        /// The task list is no longer at its address (moved, renamed to a new address, deleted).
        ListGone,
    };

    Kind kind = Kind::Off;
    Cause cause = Cause::Unknown;
    std::optional<TimePoint> lastSynced;
    std::optional<TimePoint> retryAt;
    int done = 0;
    int total = 0;
    QString detail;
    /// With `Synced`: how many reminders the server had lost (see `ServerRemovals`) this sync
    /// sent to it again.
    int sentAgain = 0;
    /// With `sentAgain`: none of the synced reminders was left on the server.
    bool listWasEmpty = false;
    /// With `NeedsPassword`: a Secret Service answers and only lacks this account's password, so
    /// the one the user gives is kept for the next starts.
    bool keyringAnswers = false;

    /// Whether the main window shows it: the user has to act (credentials, certificate,
    /// password), or the server has been unreachable for long.
    bool needsUser() const;

    friend bool operator==(const SyncStatus &, const SyncStatus &) = default;
};
