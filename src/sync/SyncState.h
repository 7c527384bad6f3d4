#pragma once

#include "store/Reminder.h"
#include "sync/SyncService.h"
#include "time/TimePoint.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QUrl>
#include <QUuid>
#include <memory>
#include <optional>

class QThreadPool;

/// What this machine last agreed with the server: the account (never its password), the sync
/// token, and for each synced reminder its task's UID, URL and ETag and the copy both sides last
/// had (the base of a three-way merge). The store file stays the truth of the local side; the
/// local changes still to send are the store's differences from these bases, so this file is
/// also the queue of what waits for the server. A private file (0600) replaced atomically.
class SyncState
{
public:
    struct Item
    {
        /// The reminder's id (`TaskMapping::reminderIdFor(uid)`).
        QUuid id;
        /// The task's UID as the server has it.
        QString uid;
        /// The member's URL; for a reminder not yet on the server, where it will be made.
        QUrl url;
        /// The member's ETag as last seen; empty while the task is not (known to be) on the
        /// server.
        QByteArray etag;
        /// The copy both sides last agreed on; none for a reminder made here and not yet sent,
        /// and for a task on the server that is no reminder (finished, or without a time).
        std::optional<Reminder> base;
        /// When this machine first saw the reminder differ from `base` (the local side's
        /// modification time in a merge); none while it does not differ.
        std::optional<TimePoint> localModified;
        /// The `LAST-MODIFIED` of the server's copy when it became the base (for a copy Tollo
        /// wrote, the change time it wrote); none where unknown. A copy older than this one is
        /// from a server restored from a backup.
        std::optional<TimePoint> baseModified;

        /// Made here and waiting to be created on the server.
        bool pendingCreate() const { return etag.isEmpty() && !base; }
        /// A task on the server that is no reminder: left alone, but known.
        bool ignored() const { return !etag.isEmpty() && !base; }

        friend bool operator==(const Item &, const Item &) = default;
    };

    /// A state at `path`; nothing is read until `load`.
    explicit SyncState(QString path);
    /// Waits for the writes `saveSoon` started.
    ~SyncState();
    SyncState(const SyncState &) = delete;
    SyncState &operator=(const SyncState &) = delete;

    /// `$XDG_STATE_HOME/Tollo/sync.json`.
    static QString defaultPath();
    /// The entry that names the account's password in the Secret Service.
    static QString keychainAccount(const QUrl &server, const QString &user);

    const QString &path() const { return m_path; }

    /// Reads the file. A missing file is an empty state (no account); an unreadable or malformed
    /// one gives false and leaves the state empty: the next sync compares everything anew, which
    /// loses nothing.
    bool load();
    /// Writes the whole state atomically (0600), after the writes `saveSoon` started. False where
    /// it could not be written.
    bool save() const;
    /// Writes the state as it is now on a worker thread, after the writes started before, so the
    /// caller's thread never waits for thousands of items to be encoded and synced to disk.
    void saveSoon() const;
    /// Waits for the writes `saveSoon` started.
    void flush() const;
    /// Forgets the account and everything agreed, and removes the file.
    bool clear();

    std::optional<SyncService::Account> account;
    /// The user confirmed plain HTTP to a host that is not a loopback address.
    bool allowPlainHttp = false;
    /// The sync-collection token; empty before the first sync and where the server has none.
    QString token;
    /// By reminder id.
    QHash<QUuid, Item> items;

    /// The item whose member is at `url`, if any.
    const Item *itemAt(const QUrl &url) const;

private:
    QString m_path;
    /// One thread: the writes reach the disk in the order they were asked for.
    std::unique_ptr<QThreadPool> m_writer;
};
