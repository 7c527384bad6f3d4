#pragma once

#include "store/Reminder.h"
#include "time/TimePoint.h"

#include <QList>

/// Where a series stands here once what another client finished of it is counted: task apps
/// complete one occurrence of a repeating task either by moving the task's times on to the next
/// occurrence, or with an override of that occurrence marked completed.
namespace SeriesCatchUp {

/// `merged` (a series as the merge left it) moved on to the server's occurrence where the
/// server's copy (`theirs`, the same rule in the same zone) stands at a later one, then to its
/// first occurrence after `now` where that has passed, then past each occurrence in `finished`
/// (whole seconds count). `merged` as it is for a one-shot reminder, another rule or zone, or a
/// rule without further occurrences.
Reminder movedOn(const Reminder &merged, const Reminder &theirs, const QList<TimePoint> &finished,
    TimePoint now);

} // namespace SeriesCatchUp
