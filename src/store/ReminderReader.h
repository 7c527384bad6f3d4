#pragma once

#include "store/Reminder.h"

#include <QByteArray>
#include <QByteArrayView>
#include <optional>
#include <variant>

/// Reads the store file's format: a strict JSON reader that returns the whole list or why there
/// is none. Logs nothing.
class ReminderReader
{
public:
    /// Why bytes are not a store document.
    struct Rejection
    {
        enum class Reason {
            NotJson,
            NotAnArray,
            NotAnObject,
            MissingMember,
            DuplicateMember,
            WrongType,
            BadId,
            DateOutOfRange,
            TooDeep,
        };
        Reason reason;
        /// Byte offset of the opening quote of the repeated name for DuplicateMember, else -1.
        qsizetype offset = -1;
    };

    /// Decodes a whole document: an RFC 8259 JSON text (a leading byte order mark skipped) that
    /// is an array of objects, each with exactly one "id" (RFC 4122 text, either case, no
    /// braces), "text" (string) and "date" (number within a double's range; 1e-400 reads as 0).
    /// A repeating reminder also has "repeat" (a recurrence rule) and "zone" (an IANA zone name),
    /// both strings; where either is missing, empty, repeated or not a string the reminder is
    /// read one-shot (and logged), never the file rejected. Other members are ignored whatever
    /// they hold, within a nesting depth of 1024. Nothing partial is returned.
    static std::variant<ReminderList, Rejection> parse(QByteArrayView bytes);

    /// `parse()` without the reason.
    static std::optional<ReminderList> decode(QByteArrayView bytes);

    /// After a rejection, the entries that are whole: each element of the top-level array that
    /// `parse()` reads as a reminder when it stands alone, in the file's order. Entries before a
    /// cut end, and those beside an entry that is not a reminder or not JSON, come back; what
    /// follows the array's end, and a document that does not begin as an array, give none. For
    /// a document that `parse()` reads, the same list.
    static ReminderList recover(QByteArrayView bytes);

    /// `parse()` of `bytes` in place: reserves the padding the reader reads past the end
    /// instead of making a padded copy.
    static std::variant<ReminderList, Rejection> parseInPlace(QByteArray &bytes);
};
