/*
 * Decides, for one reminder, what both this machine and the server should hold after a sync. The
 * comparison helpers treat times and acknowledgements to the whole second and repeat rules by
 * their canonical form, and `sameFields` combines them. `mergeFields` makes the three-way choice
 * of the content fields against the base. `merge` then lays each side's acknowledgement over that
 * result and works out again which sides must change.
 */
#include "sync/SyncMerge.h"

#include "sync/TaskMapping.h"
#include "time/Recurrence.h"

namespace {

// Two non-repeating reminders count as equal here whatever their zones, because the zone matters
// only for a series. Equal raw rule text short-circuits before canonicalising.
bool sameRepeat(const Reminder &a, const Reminder &b)
{
    if (a.repeats() != b.repeats() || (a.repeats() && a.zone() != b.zone()))
        return false;
    // The server gives the rule back in libical's order of its parts.
    return a.repeat() == b.repeat()
        || TaskMapping::canonicalRepeat(a.repeat()) == TaskMapping::canonicalRepeat(b.repeat());
}

bool sameTime(const Reminder &a, const Reminder &b)
{
    const qint64 first = TimePoints::wholeUnixSecond(a.date());
    const qint64 second = TimePoints::wholeUnixSecond(b.date());
    if (first == second)
        return true;
    // Different seconds can still match for a series, since each side may have moved on to its own
    // next occurrence. The later date counts as the same time where the earlier copy's rule,
    // positioned from the earlier date at the later one, reports a latest due occurrence in that
    // very second. A non-repeating reminder, or rules that differ, makes any difference a real
    // change.
    if (!a.repeats() || !sameRepeat(a, b))
        return false;
    const Reminder &earlier = first < second ? a : b;
    const Reminder &later = first < second ? b : a;
    const std::optional<Recurrence> recurrence
        = Recurrence::parse(earlier.repeat(), earlier.zone());
    // A rule that cannot be parsed cannot be stepped, so only an exact second match counts for it.
    if (!recurrence)
        return false;
    const auto position = recurrence->positionAt(earlier.date(), later.date());
    return position.latestDue
        && TimePoints::wholeUnixSecond(*position.latestDue)
        == TimePoints::wholeUnixSecond(later.date());
}

bool sameAcknowledgement(const Reminder &a, const Reminder &b)
{
    // Absent stays absent, so an acknowledged copy never equals an unacknowledged one.
    const auto second = [](const std::optional<TimePoint> &t) {
        return t ? std::optional<qint64>(TimePoints::wholeUnixSecond(*t)) : std::nullopt;
    };
    return second(a.acknowledged()) == second(b.acknowledged());
}

bool same(const std::optional<Reminder> &a, const std::optional<Reminder> &b)
{
    // Two absences (deleted on both sides) are the same; one absence against a copy is not.
    if (!a || !b)
        return !a && !b;
    return SyncMerge::sameFields(*a, *b);
}

// `SyncMerge::merge` of the text, time and repeat alone.
SyncMerge::Outcome mergeFields(const std::optional<Reminder> &base, const SyncMerge::Side &local,
    const SyncMerge::Side &remote)
{
    const std::optional<Reminder> &mine = local.reminder;
    const std::optional<Reminder> &theirs = remote.reminder;
    // Order matters here. Agreement is checked first, so where both sides made the same change
    // neither has to change. After that, a side that kept the base takes the other's copy,
    // including a deletion.
    if (same(mine, theirs))
        return { mine, false, false };
    if (same(base, mine))
        return { theirs, true, false };
    if (same(base, theirs))
        return { mine, false, true };
    // Changed on both sides, and differently. An edit outlives a delete.
    if (!mine)
        return { theirs, true, false };
    if (!theirs)
        return { mine, false, true };

    // Ties and an unknown local time go to the server: with both modified at the same instant this
    // is false, so the server's field wins.
    const bool localLater
        = local.modified && (!remote.modified || *local.modified > *remote.modified);
    // Per field: the side that changed it; where both did, the later one.
    const auto pick = [&](auto unchanged) -> const Reminder & {
        // Without a base, every field counts as changed on both sides, so the later side supplies
        // all of them.
        const bool mineChanged = !base || !unchanged(*base, *mine);
        const bool theirsChanged = !base || !unchanged(*base, *theirs);
        if (mineChanged && theirsChanged)
            return localLater ? *mine : *theirs;
        return mineChanged ? *mine : *theirs;
    };
    const Reminder &text
        = pick([](const Reminder &a, const Reminder &b) { return a.text() == b.text(); });
    // Time and repeat are picked separately, so a merged reminder can combine one side's date with
    // the other side's rule and zone.
    const Reminder &time = pick(sameTime);
    const Reminder &repeat = pick(sameRepeat);
    const Reminder &alerts
        = pick([](const Reminder &a, const Reminder &b) { return a.alerts() == b.alerts(); });
    const Reminder &ring = pick([](const Reminder &a, const Reminder &b) {
        return a.ringsUntilResponse() == b.ringsUntilResponse();
    });
    // The acknowledgement is left out here and laid on by `merge` afterwards. The id is this
    // machine's, which both sides share.
    const Reminder merged
        = Reminder(mine->id(), text.text(), time.date(), repeat.repeat(), repeat.zone())
              .withAlerts(alerts.alerts())
              .withRingingUntilResponse(ring.ringsUntilResponse());
    // The flags compare the merged copy with each side through `sameFields`, so a side that
    // already matches it to the second is not rewritten.
    return { merged, !SyncMerge::sameFields(merged, *mine),
        !SyncMerge::sameFields(merged, *theirs) };
}

} // namespace

bool SyncMerge::sameFields(const Reminder &a, const Reminder &b)
{
    return a.text() == b.text() && sameRepeat(a, b) && sameTime(a, b) && sameAcknowledgement(a, b)
        && a.alerts() == b.alerts() && a.ringsUntilResponse() == b.ringsUntilResponse();
}

SyncMerge::Outcome SyncMerge::merge(
    const std::optional<Reminder> &base, const Side &local, const Side &remote)
{
    // Where the result is a deletion there is no copy to acknowledge, so it returns unchanged.
    Outcome outcome = mergeFields(base, local, remote);
    if (!outcome.merged)
        return outcome;
    // An acknowledgement is never taken back: the later of the two sides'.
    Reminder merged = *outcome.merged;
    // Local, then remote acknowledgement is laid onto the merged copy. A side without one leaves
    // it untouched, so an acknowledgement survives even when the other side supplied the fields.
    for (const std::optional<Reminder> &side : { local.reminder, remote.reminder }) {
        if (side && side->acknowledged())
            merged = merged.acknowledgedAt(*side->acknowledged());
    }
    // The change flags are recomputed only if laying on an acknowledgement altered the copy; a
    // side with no copy always has to change.
    if (merged == *outcome.merged)
        return outcome;
    outcome.merged = merged;
    outcome.changesLocal = !local.reminder || !sameFields(merged, *local.reminder);
    outcome.changesRemote = !remote.reminder || !sameFields(merged, *remote.reminder);
    return outcome;
}
