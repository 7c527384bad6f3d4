#pragma once

#include <memory>

class ReminderDelivery;
class ReminderStore;

/// The production store of this process and what delivers its reminders, wired in one place.
namespace SharedStore {

/// The store: system clock, `$XDG_DATA_HOME/Tollo/reminders.json`, the notification centre
/// chosen for this session, the session's delivery record. Created on first use, with its clock
/// running; lives until the process ends.
ReminderStore &store();
/// The session's delivery, which catches up the store's missed reminders.
const std::shared_ptr<ReminderDelivery> &delivery();

} // namespace SharedStore
