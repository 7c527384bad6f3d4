#include "store/ReminderFile.h"
#include "store/ReminderStore.h"
#include "store/centers/ReminderDelivery.h"
#include "store/centers/SessionCenter.h"

#include <memory>

// Kept apart from ReminderStore.cpp so that tests, which build their own stores, need not link
// the session's notification centre.
ReminderStore &ReminderStore::shared()
{
    // Never destroyed: the store, its clock and its centre live until the process ends.
    static ReminderStore *const store = [] {
        auto *s = new ReminderStore(std::make_shared<SystemClock>(), ReminderFile::defaultPath(),
            sessionNotificationCenterChosenLater());
        s->setDelivery(ReminderDelivery::session());
        s->startClock();
        return s;
    }();
    return *store;
}
