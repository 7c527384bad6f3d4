#include "sync/SeriesCatchUp.h"

#include "sync/TaskMapping.h"
#include "time/Recurrence.h"

#include <QSet>

namespace SeriesCatchUp {

Reminder movedOn(
    const Reminder &merged, const Reminder &theirs, const QList<TimePoint> &finished, TimePoint now)
{
    // The server gives the rule back in libical's order of its parts.
    if (!merged.repeats() || !theirs.repeats() || merged.zone() != theirs.zone()
        || (merged.repeat() != theirs.repeat()
            && TaskMapping::canonicalRepeat(merged.repeat())
                != TaskMapping::canonicalRepeat(theirs.repeat())))
        return merged;
    const std::optional<Recurrence> recurrence = Recurrence::parse(merged.repeat(), merged.zone());
    if (!recurrence)
        return merged;
    QSet<qint64> done;
    for (const TimePoint occurrence : finished)
        done.insert(TimePoints::wholeUnixSecond(occurrence));
    // Each finished occurrence is one override: the walk passes each at most once.
    const auto pastFinished = [&](TimePoint from) -> std::optional<TimePoint> {
        for (qsizetype skipped = 0; done.contains(TimePoints::wholeUnixSecond(from)); ++skipped) {
            const std::optional<TimePoint> next = recurrence->nextAfter(from, from);
            if (!next || skipped >= done.size())
                return std::nullopt;
            from = *next;
        }
        return from;
    };
    TimePoint date = merged.date();
    if (TimePoints::wholeUnixSecond(theirs.date()) > TimePoints::wholeUnixSecond(date))
        date = theirs.date();
    std::optional<TimePoint> moved = pastFinished(date);
    if (!moved)
        return merged;
    date = *moved;
    // A series whose occurrence has passed moves on in the store to its first one after `now`
    // (the passed one caught up as missed): where that one is finished, it moves on past it.
    if (!(date > now)) {
        const std::optional<TimePoint> next = recurrence->nextAfter(date, now);
        if (next && done.contains(TimePoints::wholeUnixSecond(*next))) {
            moved = pastFinished(*next);
            if (!moved)
                return merged;
            date = *moved;
        }
    }
    return date == merged.date() ? merged : merged.movedTo(date);
}

} // namespace SeriesCatchUp
