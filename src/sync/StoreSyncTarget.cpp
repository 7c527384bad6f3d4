/*
 * Passes reads and sync writes to the reminder store, flagging while a sync's write runs.
 */
#include "sync/StoreSyncTarget.h"

#include "store/ReminderStore.h"

StoreSyncTarget::StoreSyncTarget(ReminderStore &store)
    : m_store(store)
{ }

ReminderList StoreSyncTarget::reminders()
{
    return m_store.reminders();
}

bool StoreSyncTarget::apply(const ReminderList &upserts, const QList<QUuid> &removed)
{
    m_applying = true;
    const bool saved = m_store.applyRemote(upserts, removed);
    // Cleared once the store returns, so signals emitted inside applyRemote see the flag set.
    m_applying = false;
    return saved;
}
