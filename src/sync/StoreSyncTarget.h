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

private:
    ReminderStore &m_store;
};
