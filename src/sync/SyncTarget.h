#pragma once

#include "store/Reminder.h"

#include <QList>
#include <QUuid>

/// The store side of a sync: what it reads of the reminders and how it changes them. The window
/// syncs its own store (`StoreSyncTarget`); the background program syncs the store file under
/// its lock. Confined to the thread that runs the sync.
class SyncTarget
{
public:
    virtual ~SyncTarget() = default;

    /// The reminders as the store holds them now.
    virtual ReminderList reminders() = 0;

    /// Replaces every reminder with the id of an upsert by that upsert (adds it where none has
    /// the id), removes every reminder whose id is in `removed`, registers and withdraws their
    /// requests, and saves once (see `ReminderStore::applyRemote`). Returns whether the change was
    /// saved; where it was not, the caller keeps what it last agreed with the server unchanged.
    virtual bool apply(const ReminderList &upserts, const QList<QUuid> &removed) = 0;
};
