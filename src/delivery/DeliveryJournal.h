#pragma once

#include "time/TimePoint.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class QObject;

/// The record of which reminders have reached the user: one line per id, appended once the
/// notification server accepted the notification. Every process that delivers shares it, so a
/// reminder is never shown twice. Private to the user (file 0600, folder 0700). Reads, keeping
/// aside and rewriting happen under its lock; a failure is a value, never reported to the user.
class DeliveryJournal
{
public:
    /// What the journal says: the ids delivered, and since when it has been keeping count.
    struct Contents
    {
        QSet<QString> ids;
        /// The journal's creation (or the moment an unreadable one was kept aside), Unix seconds.
        double sinceUnixSeconds = 0;
        /// This read began the journal (none was there, or an unreadable one was kept aside).
        bool fresh = false;
    };

    /// Holds the journal's lock (an advisory `flock` on a file beside it) until destroyed.
    class Lock
    {
    public:
        explicit Lock(int fd);
        ~Lock();
        Lock(const Lock &) = delete;
        Lock &operator=(const Lock &) = delete;

    private:
        int m_fd;
    };

    explicit DeliveryJournal(QString path);

    /// `$XDG_STATE_HOME/Tollo/delivered` (default `~/.local/state`). Computes only.
    static QString defaultPath();

    const QString &path() const { return m_path; }

    /// Takes the lock without waiting: nothing while another process holds it. With no usable
    /// lock file (an unwritable folder) the lock is granted, so deliveries never stall on it.
    std::optional<std::shared_ptr<Lock>> tryLock() const;
    /// Runs `locked` on the thread of `context` once the lock is held, retrying every few
    /// milliseconds while another process holds it; never runs if `context` is gone first.
    void whenLocked(QObject *context, std::function<void(std::shared_ptr<Lock>)> locked) const;
    /// The same, waiting at most `waitMs`; `gaveUp` runs instead when another process kept the
    /// lock that long.
    void whenLocked(QObject *context, int waitMs,
        std::function<void(std::shared_ptr<Lock>)> locked, std::function<void()> gaveUp) const;

    /// Reads the journal, creating it (empty, since `nowUnixSeconds`) where there is none; an
    /// unreadable one is kept aside as `<path>.unreadable-<UTC time>` and replaced by a fresh
    /// one. Nothing when no journal can be had at all. Call under the lock.
    std::optional<Contents> read(double nowUnixSeconds) const;
    /// Appends the ids, each a line, in one `write` with `O_APPEND`. Call under the lock.
    bool append(const QStringList &ids) const;
    /// Drops every id not in `keep`, replacing the file atomically. Skipped (false) while another
    /// process holds the lock, and when the file cannot be read: it is housekeeping only.
    bool prune(const QSet<QString> &keep) const;
    /// Drops the ids in `drop`, replacing the file atomically; true also when none was there.
    /// Call under the lock.
    bool remove(const QSet<QString> &drop) const;

private:
    bool create(double nowUnixSeconds) const;
    bool rewriteKeeping(const std::function<bool(const QString &)> &keep) const;

    QString m_path;
};
