// The task reader on arbitrary bytes, and the round trip of what it accepts: a task that becomes a
// reminder, written back over the bytes it came from (as it is, and moved by a day), reads again
// with the same UID, text, time and repeat. Floating times and dates are read in a zone with
// daylight-saving changes.

#include "sync/TaskMapping.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

void check(bool condition, const char *what)
{
    if (!condition) {
        std::fprintf(stderr, "task_fuzzer: %s\n", what);
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    setenv("TZ", "Europe/Berlin", 1);
    tzset();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray ics(reinterpret_cast<const char *>(data), qsizetype(size));
    const std::optional<RemoteTask> task = TaskMapping::read(ics);
    if (!task)
        return 0;
    const std::optional<Reminder> reminder = TaskMapping::reminderFor(*task);
    check(reminder.has_value() == task->becomesReminder(),
        "reminderFor disagrees with becomesReminder");
    if (!reminder)
        return 0;

    // 2026-12-17T12:00:00Z
    const TimePoint modified = 819201600;
    const QByteArray written = TaskMapping::write(*reminder, task->uid, modified, ics);
    const std::optional<RemoteTask> back = TaskMapping::read(written);
    check(back.has_value(), "what was written cannot be read");
    check(back->uid == task->uid, "the UID changed");
    check(back->text == reminder->text(), "the text reads back different");
    check(back->when == reminder->date(), "the time reads back different");
    check(!back->finished || task->finished, "writing finished the task");
    // A rule Tollo cannot hold stays in the task but not in the reminder: compare reminders.
    const std::optional<Reminder> again = TaskMapping::reminderFor(*back);
    check(again.has_value(), "what was written is no reminder");
    check(again->repeat() == reminder->repeat() && again->zone() == reminder->zone(),
        "the repeat reads back different");

    // Moved by a day, as a snooze moves it: the task's times and the other clients' alarms move
    // under it, and it reads back at the new time with the same repeat.
    const TimePoint later = reminder->date() + 86400;
    if (TimePoints::toUnixSeconds(later) < 32503680000.0) { // the year 3000
        const Reminder snoozed(
            reminder->id(), reminder->text(), later, reminder->repeat(), reminder->zone());
        const std::optional<RemoteTask> moved
            = TaskMapping::read(TaskMapping::write(snoozed, task->uid, modified, ics));
        check(moved && moved->when == later, "a moved reminder reads back at another time");
        const std::optional<Reminder> movedReminder = TaskMapping::reminderFor(*moved);
        check(movedReminder && movedReminder->repeat() == reminder->repeat()
                && movedReminder->zone() == reminder->zone(),
            "a moved reminder's repeat reads back different");
    }

    // Written afresh, too.
    const std::optional<RemoteTask> fresh
        = TaskMapping::read(TaskMapping::write(*reminder, task->uid, modified));
    check(fresh.has_value(), "a fresh resource cannot be read");
    const std::optional<Reminder> freshReminder = TaskMapping::reminderFor(*fresh);
    check(fresh->uid == task->uid && freshReminder && *freshReminder == *reminder,
        "a fresh resource reads back different");
    return 0;
}
