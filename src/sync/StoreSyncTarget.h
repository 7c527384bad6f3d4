#pragma once

#include "sync/SyncTarget.h"

class ReminderStore;

/// The window's store as a sync's target: changes go through `ReminderStore::applyRemote`, so
/// the views and the requests follow at once.
class StoreSyncTarget final : public SyncTarget
{
public:
    explicit StoreSyncTarget(ReminderStore &store);

    ReminderList reminders() override;
    bool apply(const ReminderList &upserts, const QList<QUuid> &removed) override;

    /// While a sync's changes go into the store: its change signals are the sync's own.
    bool applying() const { return m_applying; }

private:
    ReminderStore &m_store;
    bool m_applying = false;
};
