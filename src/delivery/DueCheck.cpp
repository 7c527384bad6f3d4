#include "delivery/DueCheck.h"

#include "store/StoreLock.h"

namespace DueCheck {

Verdict verdict(const std::variant<ReminderList, ReminderFile::LoadError> &stored,
    const QString &identifier, double nowUnixSeconds, Details *details)
{
    if (details)
        *details = {};
    const auto *list = std::get_if<ReminderList>(&stored);
    if (!list)
        return Verdict::Show;
    bool found = false;
    for (const Reminder &reminder : *list) {
        const qint64 due = TimePoints::wholeUnixSecond(reminder.date());
        for (const int seconds : reminder.alerts()) {
            if (reminder.alertRequestId(seconds) != identifier)
                continue;
            if (details)
                details->alert = true;
            if (double(due) <= nowUnixSeconds)
                return Verdict::Overtaken;
            return double(due - seconds) <= nowUnixSeconds ? Verdict::Show : Verdict::NotYet;
        }
        // A series' timer is its current occurrence's: the series itself, not moved on yet, or
        // the occurrence's copy among the sent ones once it has.
        if (reminder.requestId() != identifier)
            continue;
        found = true;
        if (details)
            details->ringsUntilResponse = reminder.ringsUntilResponse();
        // A trigger second that has begun, as the timer's own.
        if (double(TimePoints::wholeUnixSecond(reminder.date())) <= nowUnixSeconds)
            return reminder.isAcknowledged() ? Verdict::Acknowledged : Verdict::Show;
    }
    return found ? Verdict::NotYet : Verdict::Gone;
}

Verdict ofStore(
    const QString &storePath, const QString &identifier, double nowUnixSeconds, Details *details)
{
    const StoreLock lock(storePath, StoreLock::kDefaultBound);
    return verdict(ReminderFile::load(storePath), identifier, nowUnixSeconds, details);
}

} // namespace DueCheck
