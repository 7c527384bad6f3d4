/*
 * Builds the process's one delivery and one store lazily through function-local statics. While
 * building, store() calls delivery(), so that same shared delivery becomes the store's delivery
 * record before its clock starts; each later call returns the same objects.
 */
#include "app/SharedStore.h"

#include "delivery/ReminderDelivery.h"
#include "delivery/SessionCenter.h"
#include "store/ReminderFile.h"
#include "store/ReminderStore.h"

const std::shared_ptr<ReminderDelivery> &SharedStore::delivery()
{
    static const std::shared_ptr<ReminderDelivery> delivery = ReminderDelivery::session();
    return delivery;
}

ReminderStore &SharedStore::store()
{
    // Never destroyed: the store, its clock and its centre live until the process ends.
    static ReminderStore *const store = [] {
        auto *s = new ReminderStore(std::make_shared<SystemClock>(), ReminderFile::defaultPath(),
            sessionNotificationCenterChosenLater(), ReminderStore::OnUnreadable::Recover);
        s->setDeliveryRecord(delivery());
        s->startClock();
        return s;
    }();
    return *store;
}
