#pragma once

#include "store/ReminderFile.h"

#include <QString>
#include <variant>

/// Whether a reminder's timer should show it: timers can outlive their reminder (a stop that
/// failed, a store replaced by hand, a reminder deleted or moved meanwhile).
namespace DueCheck {

enum class Verdict {
    /// The store holds it and its second has begun, or the store cannot be read (better once
    /// than never).
    Show,
    /// The store no longer holds it.
    Gone,
    /// The store holds it for a later second (moved meanwhile): its own timer shows it then.
    NotYet,
    /// An alert ahead whose reminder's own second has begun: the reminder's notification says
    /// it now, so the alert is no longer news.
    Overtaken,
};

/// `alert` (optional) is set to whether `identifier` is an alert ahead of a reminder the store
/// holds.
Verdict verdict(const std::variant<ReminderList, ReminderFile::LoadError> &stored,
    const QString &identifier, double nowUnixSeconds, bool *alert = nullptr);

/// The verdict of the store file at `storePath`, read under the store's lock.
Verdict ofStore(const QString &storePath, const QString &identifier, double nowUnixSeconds,
    bool *alert = nullptr);

} // namespace DueCheck
