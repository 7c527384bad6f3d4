#pragma once

#include "store/Reminder.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <variant>

/// Reads the tasks (VTODO) and events (VEVENT) of an iCalendar file that another program wrote
/// into reminders, each as sync reads a task (`TaskMapping`): the due time, an event's start,
/// absolute and relative alarms, RRULE, any UID. A file with anything libical cannot read, or a
/// control character, is refused whole, so that nothing of it is half imported.
namespace CalendarImport {

/// The largest file read; a larger one is refused unread.
inline constexpr qint64 kMaxBytes = 16 * 1024 * 1024;

/// Why an entry of a readable file gives no reminder.
enum class Reason {
    /// Completed or cancelled.
    Finished,
    /// No due time, start or alarm.
    NoTime,
    /// Neither a SUMMARY nor a DESCRIPTION.
    NoText,
    /// No UID, or several in one entry.
    NoUid,
    /// A repeat rule Tollo does not follow (COUNT, more often than hourly, an unknown zone).
    RuleNotFollowed,
};

struct LeftOut
{
    /// The entry's SUMMARY, else its UID.
    QString what;
    Reason reason;
};

struct Entries
{
    ReminderList reminders;
    QList<LeftOut> leftOut;
};

/// Why a whole file was refused.
enum class FileError {
    /// It cannot be opened or read, or is no regular file.
    Unreadable,
    /// Larger than `kMaxBytes`.
    TooLarge,
    /// No VCALENDAR.
    NotCalendar,
    /// A line or value libical cannot read (it says which).
    Malformed,
    /// A control character (iCalendar allows none but the tab, line breaks aside).
    ControlCharacter,
};

struct Refusal
{
    FileError error;
    /// What libical said or the system said, or the line number of a control character.
    QString detail;
};

/// Reads the bytes of one file.
std::variant<Entries, Refusal> read(const QByteArray &bytes);

/// Reads the file at `path`: no more than `kMaxBytes`, regular files only.
std::variant<Entries, Refusal> readFile(const QString &path);

} // namespace CalendarImport
