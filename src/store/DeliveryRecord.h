#pragma once

#include "store/Reminder.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>

/// What the store needs from whoever shows its reminders and records what was shown: a catch-up
/// of the reminders that came due while nothing could show them, and forgetting the records of
/// reminders the store no longer holds. Implemented by the delivery layer; confined to the
/// thread that owns the store.
class DeliveryRecord
{
public:
    virtual ~DeliveryRecord() = default;

    /// Shows, once, each reminder of `reminders` that was missed. `done(recordBegan)` runs
    /// afterwards; `recordBegan` is true when the record began with this catch-up, so requests
    /// registered before it (whose deliveries it never saw) should be registered again.
    virtual void catchUpMissed(
        const ReminderList &reminders, std::function<void(bool recordBegan)> done)
        = 0;
    /// Forgets what was recorded of every reminder whose id text is not in `kept`. Housekeeping:
    /// skipped while another process holds the record.
    virtual void forgetAllBut(const QSet<QString> &kept) = 0;
    /// Forgets that the reminder `id` was shown, so it is shown again at its new time (a
    /// snooze). Waits (bounded) for another process that holds the record; never skipped.
    virtual void forgetShown(const QString &id) = 0;
    /// Records the reminders `ids` as shown without showing them: they came due elsewhere (another
    /// device synced them in after their time), so no catch-up shows them here.
    virtual void recordShown(const QStringList &ids) = 0;
};
