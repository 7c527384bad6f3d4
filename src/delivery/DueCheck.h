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
    /// The store holds it as acknowledged: the user acted on it on another device already.
    Acknowledged,
    /// An alert ahead whose reminder's own second has begun: the reminder's notification says
    /// it now, so the alert is no longer news.
    Overtaken,
};

/// What the store says of the request besides the verdict.
struct Details
{
    /// An alert ahead of a reminder the store holds.
    bool alert = false;
    /// The reminder it shows rings until the user responds.
    bool ringsUntilResponse = false;
};

/// `details` (optional) is filled in from the reminder the store holds for `identifier`.
Verdict verdict(const std::variant<ReminderList, ReminderFile::LoadError> &stored,
    const QString &identifier, double nowUnixSeconds, Details *details = nullptr);

/// The verdict of the store file at `storePath`, read under the store's lock.
Verdict ofStore(const QString &storePath, const QString &identifier, double nowUnixSeconds,
    Details *details = nullptr);

} // namespace DueCheck
