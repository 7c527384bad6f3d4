/*
 * Decides whether a task becomes a reminder; whitespace-only text counts as no text.
 */
#include "sync/RemoteTask.h"

bool RemoteTask::becomesReminder() const
{
    return !finished && when.has_value() && !text.trimmed().isEmpty();
}
