#pragma once

#include "store/Reminder.h"
#include "time/TimePoint.h"

#include <optional>

/// The three-way merge of one reminder: its last agreed copy (the base), this machine's copy and
/// the server's, each side absent where it was deleted.
namespace SyncMerge {

struct Side
{
    /// None where this side deleted it (or never had it).
    std::optional<Reminder> reminder;
    /// When this side changed it: the server's LAST-MODIFIED, or when this machine saw its
    /// change. None where unknown (the other side wins a tie-break then).
    std::optional<TimePoint> modified;
};

struct Outcome
{
    /// What both sides hold afterwards; none where it is deleted on both.
    std::optional<Reminder> merged;
    /// This machine's copy has to become `merged`.
    bool changesLocal = false;
    /// The server's copy has to become `merged`.
    bool changesRemote = false;
};

/// Whether two copies agree on the synced fields: text, time (to the whole second; for a series,
/// any occurrence of the same rule counts as the same time, since each side keeps its own next
/// one), repeat rule with its zone, and acknowledgement (to the whole second).
bool sameFields(const Reminder &a, const Reminder &b);

/// A side that kept the base takes the other's copy. Changed on both: each field from the side
/// that changed it; a field both changed from the later change (the server's on a tie or where
/// this machine's time is unknown). An edit against a delete keeps the edit. The merged copy
/// keeps the id of either side (they are the same). The acknowledgement is the later of the
/// two sides'.
Outcome merge(const std::optional<Reminder> &base, const Side &local, const Side &remote);

} // namespace SyncMerge
