#pragma once

#include "sync/SyncTarget.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class Clock;
class NotificationCenter;
class ReminderStore;

/// The store file as the target of a sync run without a window. It is read and changed only
/// under the store's lock, and only while no Tollo runs (which owns the store while it does): a
/// change is refused where the lock stays taken, where a Tollo has appeared on the bus, or where
/// the file changed since the sync read it, so that a keep made meanwhile is never overwritten.
/// A change goes through a `ReminderStore` on the file, which registers the timers of new and
/// moved reminders with `center` and withdraws those of removed ones.
class FileSyncTarget final : public SyncTarget
{
public:
    /// `windowRuns` tells whether a Tollo owns the store now; `center` must outlive the target.
    FileSyncTarget(QString storePath, std::shared_ptr<const Clock> clock,
        NotificationCenter *center, std::function<bool()> windowRuns);
    ~FileSyncTarget() override;

    /// Reads the file; says why where it cannot be read or decoded (then nothing may be
    /// synced: an empty list would read as every reminder deleted here). A missing file is an
    /// empty list.
    std::optional<QString> load();

    ReminderList reminders() override;
    bool apply(const ReminderList &upserts, const QList<QUuid> &removed) override;

    /// Why the last refused change was refused (English, for the log); nothing after a change
    /// that was saved.
    const std::optional<QString> &refusal() const { return m_refusal; }
    /// A change was refused because a Tollo runs: it is the one to sync now.
    bool windowAppeared() const { return m_windowAppeared; }
    /// Runs `done` once the centre has taken every registration and withdrawal so far.
    void whenIdle(std::function<void()> done);

private:
    QString m_path;
    std::shared_ptr<const Clock> m_clock;
    NotificationCenter *m_center;
    std::function<bool()> m_windowRuns;
    /// The file's bytes when the sync last read or wrote it (empty: no file).
    std::optional<QByteArray> m_seen;
    ReminderList m_list;
    bool m_loaded = false;
    /// The stores that applied changes; kept until the end, since their requests may still be
    /// on their way to the centre.
    std::vector<std::unique_ptr<ReminderStore>> m_stores;
    std::optional<QString> m_refusal;
    bool m_windowAppeared = false;
};
